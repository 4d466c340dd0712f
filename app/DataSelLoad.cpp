// File slots: loading by the Load button, the command line and dropped files, reading a
// file again, unloading, and the two layouts of the file table.
#include "DataSelFF.h"

#include "FileFormats.h"
#include "MainGrids.h"
#include "MessageBox.h"
#include "OptionsFF.h"
#include "Screen.h"
#include "SlotTable.h"
#include "services/FileNames.h"

#include <algorithm>
#include <array>

// The list shows the current file's names, without the first in the multi-file layout; it
// is filled again only for another file or another read, so that it keeps its scrolling.
void TDataSelForm::DrawVarList() {
    const int slot = fileSlots.Loaded(fileSlots.Current()) ? fileSlots.Current() : -1;
    const unsigned read = slot >= 0 ? reads_[static_cast<std::size_t>(slot)] : 0;
    if (slot == listSlot_ && read == listRead_ && fileSlots.Multi() == listMulti_) return;
    listSlot_ = slot;
    listRead_ = read;
    listMulti_ = fileSlots.Multi();
    TStrings& items = VarList.Items();
    items.Clear();
    if (slot < 0) return;
    const SimOut& f = files[static_cast<std::size_t>(slot)];
    for (int i = fileSlots.Multi() ? 1 : 0; i < f.nVars; ++i)
        items.Add(f.names[static_cast<std::size_t>(i)]);
    VarList.SetTopIndex(listTop[static_cast<std::size_t>(slot)]);
}

int TDataSelForm::FileRowAt(int y, int firstRow) const {
    int bottom = 0;
    for (int r = 0; r < FileStringGrid.RowCount(); ++r) {
        bottom += FileStringGrid.RowHeights(r) + 1;
        if (r >= firstRow && bottom > y) return r;
    }
    return -1;
}

// A row more or less moves what lies below the table. A file's row that would make the
// window taller than the screen takes its room from the list; the layout's rows do not.
void TDataSelForm::FitTableRows() {
    const int step = FileStringGrid.RowHeights(0) + 1;
    const int before = FileStringGrid.RowCount();
    const int rows = fileSlots.TableRows();
    if (rows == before) return;
    const bool layoutChanged = (before == 2) != (rows == 2);
    FileStringGrid.SetRowCount(rows);
    if (rows < before || layoutChanged) {
        GrowBelowTable((rows - before) * step);
        return;
    }
    for (int r = before; r < rows; ++r) {
        GrowBelowTable(step);
        if (Screen->Height() < Height()) SetHeight(Height() - step);
    }
}

void TDataSelForm::FileCellEdited(int col, int row, const std::string& text) {
    if (col == 6) fileSlots.SetShift(fileSlots.SlotOfRow(row), text);
}

bool TDataSelForm::ReadFile(const std::string& name, bool refresh, SimOut& fresh) {
    THourGlass hourGlass;
    const std::string ext = LowerCase(ExtractFileExt(name));
    const SFileFormat* format = FormatOfExtension(ext);
    if (!format || !format->read) {
        Screen->SetCursor(crDefault);
        MessageBox("Input file \"" + name + "\" has not a valid extension", "Error",
                   MB_OK | MB_ICONSTOP);
        return false;
    }
    fresh.commaSeparators = options_.Flag(poCommaSeparators);
    fresh.warn = [](const std::string& title, const std::string& text) {
        MessageBox(text, title, MB_OK | MB_ICONWARNING);
    };
    std::string reason = (fresh.*format->read)(name);
    if (reason.empty()) reason = AcceptReadRecord(fresh);
    if (!reason.empty()) {
        Screen->SetCursor(crDefault);
        MessageBox(std::string(refresh ? "Unable to re-read file " : "Unable to read file ") +
                       "\"" + name + "\"\nReason: " + reason,
                   "Error", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void TDataSelForm::CommitFile(int slot, const std::string& nameArg, SimOut&& fresh,
                              bool fixedScaleArg, bool refresh) {
    const std::string name = nameArg; // may be the slot's own stored name
    const auto i = static_cast<std::size_t>(slot);
    SimOut& f = files[i];
    f = std::move(fresh);
    ++reads_[i];
    DefaultBasePeriod(slot);
    fileSlots.Occupy(slot, name);
    headerFromSwitch_ = false;
    if (!refresh) fileSlots.SetShift(slot, "0");
    if (!fixedScaleArg) updatable_ = false;
    listTop[i] = 0;
}

bool TDataSelForm::ReadAndCommit(int slot, const std::string& name, bool fixedScaleArg,
                                 bool refresh) {
    if (slot < 0 || slot >= kMaxFiles) return false;
    // The file is read into a record of its own: a failure leaves the slot, the table,
    // the list and the selection describing the file they showed.
    SimOut fresh;
    if (!ReadFile(name, refresh, fresh)) return false;
    CommitFile(slot, name, std::move(fresh), fixedScaleArg, refresh);
    const SimOut& f = files[static_cast<std::size_t>(slot)];
    const bool multi = fileSlots.Multi();
    if (refresh) {
        // The rows of this slot found again by name in the names the list shows.
        const std::vector<std::string> listed(f.names.begin() + (multi ? 1 : 0),
                                              f.names.begin() + f.nVars);
        selection.Refind(slot, listed, multi ? 1 : 0, !multi, multi, options_.Flag(poAssociateFO));
        // Too few points for a plot: the bookkeeping above stands, only the replot waits.
        if (selection.RowCount() > 1 && f.nPoints >= 2) PlotSelection(fixedScaleArg);
    } else if (!multi) {
        ResetSelection();
    }
    if (multi) selection.SetRowName(selection.XRow(), CommonXName());
    return true;
}

int TDataSelForm::LoadFile(int slot, const std::string& name, bool fixedScaleArg, bool refresh) {
    EndCellEdits();
    const bool read = ReadAndCommit(slot, name, fixedScaleArg, refresh);
    if (read) Redraw();
    return read ? 0 : 1;
}

std::vector<int> TDataSelForm::LoadFiles(const std::vector<std::string>& names) {
    EndCellEdits();
    std::vector<int> loaded(names.size(), -1);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        int slot = fileSlots.Current();
        if (fileSlots.Multi()) {
            slot = fileSlots.LowestFree();
            if (slot < 0) break;
            const int in = fileSlots.LoadedSlotOf(name);
            if (in >= 0) {
                MessageBox("Cannot load file " + fileSlots.Name(in) +
                               ".\nReason: file already in memory",
                           "Invalid Operation", MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
        }
        if (ReadAndCommit(slot, name, false, false)) loaded[k] = slot;
    }
    return loaded;
}

void TDataSelForm::LoadBtnClick(TObject*) {
    OpenDialog1.Options = ofFileMustExist | (fileSlots.Multi() ? ofAllowMultiSelect : 0u);
    if (!OpenDialog1.Execute()) return;
    const bool hadFiles = fileSlots.LoadedCount() > 0;
    std::vector<std::string> chosen = OpenDialog1.Files;
    if (chosen.empty() && !OpenDialog1.FileName.empty()) chosen.push_back(OpenDialog1.FileName);
    // The chosen files from the last to the first.
    LoadFiles({chosen.rbegin(), chosen.rend()});
    FinishLoading(hadFiles);
}

void TDataSelForm::FinishLoading(bool hadFiles) {
    selection.SetTimeUnitOnly('s');
    // The common-x row, once a file gives it a name.
    if (fileSlots.Multi() && selection.RowCount() < 2 && fileSlots.LoadedCount() > 0)
        selection.SetCommonXRow(CommonXName(), !hadFiles);
    fixedScale = false;
    listTop.fill(0);
    Redraw();
}

void TDataSelForm::DropFiles(const std::vector<std::string>& names) {
    if (names.empty()) return;
    if (names.size() > 1 && !fileSlots.Multi()) {
        ChangeLayout(true);
        ResetSelection();
    }
    const bool hadFiles = fileSlots.LoadedCount() > 0;
    // The dropped files from the last to the first; the dialog opens where they came from.
    const std::vector<std::string> order(names.rbegin(), names.rend());
    const std::vector<int> loaded = LoadFiles(order);
    for (std::size_t k = 0; k < order.size(); ++k)
        if (loaded[k] >= 0) OpenDialog1.InitialDir = ExtractFileDir(order[k]);
    FinishLoading(hadFiles);
}

void TDataSelForm::RefreshBtnClick(TObject*) {
    EndCellEdits();
    THourGlass hourGlass;
    const int slot = fileSlots.Current();
    if (!fileSlots.Loaded(slot)) return;
    if (!ReadAndCommit(slot, fileSlots.Name(slot), fixedScale, true))
        MessageBox("Error refreshing file", "Error", MB_OK | MB_ICONEXCLAMATION);
    SetXIsTime(selection.RowCount() > 0 && selection.Row(selection.XRow()).name.rfind('t', 0) == 0);
    Redraw();
}

void TDataSelForm::RefUpdBtnClick(TObject*) {
    fixedScale = RefUpdBtn.Down();
}

void TDataSelForm::FileStringGridMouseUp(TObject*, TMouseButton, TShiftState, int, int Y) {
    lastClickChangedRow_ = false;
    if (doubleClickPending) {
        doubleClickPending = false;
        return;
    }
    lastMouseY = Y;
    if (Y < FileStringGrid.RowHeights(0) + 1) return;
    const int row = FileRowAt(Y, 1);
    if (row < 0 || row > kMaxFiles) return;
    const int before = fileSlots.Current();
    SelectFileRow(row);
    lastClickChangedRow_ = fileSlots.Current() != before;
}

void TDataSelForm::SelectFileRow(int row) {
    EndCellEdits();
    if (row < 1 || row >= FileStringGrid.RowCount()) return;
    const int slot = fileSlots.SlotOfRow(row);
    if (!fileSlots.Loaded(slot)) return;
    ChooseFile(slot);
    Redraw();
}

// The list keeps its scrolling per file.
void TDataSelForm::ChooseFile(int slot) {
    if (listSlot_ == fileSlots.Current())
        listTop[static_cast<std::size_t>(listSlot_)] = VarList.TopIndex();
    fileSlots.SetCurrent(slot);
}

// Unloads the file of the row under the double click. Only a data row holding a file
// counts: the header, empty rows and points below the rows do nothing.
void TDataSelForm::FileStringGridDblClick(TObject*) {
    EndCellEdits();
    if (!fileSlots.Multi() || fileSlots.LoadedCount() <= 1) return;
    doubleClickPending = true;
    const int row = FileRowAt(lastMouseY, 0);
    // The first click of the pair may have chosen another file; that choice is undone.
    if (lastClickChangedRow_ && fileSlots.Loaded(fileSlots.Previous()))
        ChooseFile(fileSlots.Previous());
    lastClickChangedRow_ = false;
    const int slot = row >= 1 && row <= kMaxFiles ? fileSlots.SlotOfRow(row) : -1;
    if (fileSlots.Loaded(slot)) UnloadSlot(slot);
    Redraw();
}

// The file's data go at once, not when the slot is used again.
void TDataSelForm::UnloadSlot(int slot) {
    const int row = fileSlots.RowOfSlot(slot);
    const int next = fileSlots.SlotOfRow(row == 1 ? 2 : row - 1);
    if (row == fileSlots.CurrentRow() && fileSlots.Loaded(next)) ChooseFile(next);
    fileSlots.Release(slot);
    headerFromSwitch_ = false;
    files[static_cast<std::size_t>(slot)] = SimOut{};
    for (int r = selection.RowCount(); r >= 2; --r)
        if (selection.Row(r).slot == slot) selection.RemoveRow(r, options_.Flag(poAssociateFO));
    if (fileSlots.LoadedCount() > 0) selection.SetRowName(selection.XRow(), CommonXName());
}

void TDataSelForm::MultiFileBtnClick(TObject*) {
    SetLayout(MultiFileBtn.Down());
}

void TDataSelForm::SetLayout(bool multi) {
    EndCellEdits();
    ChangeLayout(multi);
    ResetSelection();
    Redraw();
}

void TDataSelForm::ChangeLayout(bool multi) {
    fileSlots.SetMulti(multi);
    headerFromSwitch_ = multi;
    listTop[static_cast<std::size_t>(fileSlots.Current())] = 0; // the list is filled again
    MultiFileBtn.SetDown(fileSlots.Multi());
    globals_.multiFileMode = fileSlots.Multi();
}

std::string TDataSelForm::CommonXName() {
    const std::vector<std::string> xNames = XNames(fileSlots, files);
    if (xNames.empty() || xNames.front().empty()) {
        MessageBox("Error \"CommonX\" in DataSelFF.cpp", "Unexpected Error", MB_OK | MB_ICONSTOP);
        return "??";
    }
    return SharedXName(xNames);
}

void TDataSelForm::OptionsBtnClick(TObject*) {
    if (ctx_.windows.Options) ctx_.windows.Options->LoadOptions();
    // Whatever the dialog's result, the default base periods follow the frequency.
    for (int k = 0; k < kMaxFiles; ++k)
        if (fileSlots.Loaded(k)) DefaultBasePeriod(k);
}

// The Fourier window's default base period: the file's last period at the frequency.
void TDataSelForm::DefaultBasePeriod(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    globals_.timeMax[i] = LastX(files[i]);
    globals_.fourierStart[i] = globals_.timeMax[i] - 1.0f / options_.Frequency();
}
