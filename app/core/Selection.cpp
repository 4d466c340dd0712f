/*
 * Keeps the selection grid's rows (1-based, row 1 first), which row is x, the first operand of a
 * composite awaiting its second, the palette entries in use, and factor and offset values
 * remembered by variable name. Adding a row takes a colour and may apply a remembered factor and
 * offset, while removing or clearing frees the colour and may remember the row's values. SavedList
 * and SavedMarks feed BuildSavedSelection; Restored replays saved records through AddVariable,
 * MakeX and SetTimeUnit into a new selection carrying the remembered values. PlotRequestOf joins
 * the rows with the loaded slots into one plot request.
 */
#include "Selection.h"

#include "NumericText.h"
#include "SlotTable.h"

#include <algorithm>

namespace {
// Entries are handed out in this order: AllocColour gives the first one not in use.
constexpr std::array<std::uint32_t, kMaxCurves> kPalette = {
    0x000000, 0x0000FF, 0x008000, 0xFF0000, 0xFF00FF, 0x000080, 0x808080, 0xCCCC00, 0x00CCCC};
// Most names whose factor and offset are remembered.
constexpr std::size_t kMaxDefaultFO = 20;
} // namespace

std::string TimeFactorText(char unit) {
    // Any other unit gives an empty text; callers put "1" in its place.
    return unit == 'm' ? kMinutesFactorText : unit == 'h' ? kHoursFactorText : "";
}

bool IsTimeFactorText(const std::string& text) {
    return text == kMinutesFactorText || text == kHoursFactorText;
}

bool CSelection::XIsFirstVariable() const {
    // An x row outside the rows, or one whose variable is 0, counts as the first variable.
    return xRow_ < 1 || xRow_ > RowCount() || Row(xRow_).variable == 0;
}

bool CSelection::FromOneFile(bool multi) const {
    // In the multi-file layout row 1 is the common x, so rows 2 on must all share row 2's slot:
    // slots 0, 1, 1 give true, 0, 1, 2 false.
    if (!multi) return RowCount() > 1;
    if (RowCount() < 2) return false;
    for (int r = 3; r <= RowCount(); ++r)
        if (Row(r).slot != Row(2).slot) return false;
    return true;
}

int CSelection::CurveSlot(bool multi, int fallback) const {
    // Row 2 in the multi-file layout, since row 1 belongs to no file; a missing row or a slot
    // outside the files gives the fallback.
    const int r = multi && RowCount() >= 2 ? 2 : 1;
    if (r > RowCount()) return fallback;
    const int slot = Row(r).slot;
    return slot >= 0 && slot < kMaxFiles ? slot : fallback;
}

bool CSelection::Scaled(int r) const {
    double k = 0, o = 0;
    const SSelRow& row = Row(r);
    // True only when the factor reads as a number, the offset converts with result 0, and they are
    // not factor 1 with offset 0; text that does not read counts as unscaled.
    return ReadPlotFactor(row.factorText, k) && TextToDouble(o, row.offsetText) == 0 &&
           (k != 1 || o != 0);
}

bool CSelection::OperandsAmong(int r, const std::vector<std::string>& names) const {
    if (r < 1 || r > RowCount()) return false;
    const SSelRow& row = Row(r);
    const auto pos = static_cast<std::size_t>(row.operatorPos);
    // operatorPos is the 1-based place of the one operator character: "u*v" has 2, giving operands
    // "u" and "v". 0 or 1 means no first operand.
    if (pos <= 1 || pos > row.name.size()) return false;
    const auto listed = [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    return listed(row.name.substr(0, pos - 1)) && listed(row.name.substr(pos));
}

SGridClick CSelection::ClickOn(int col, int r, bool multi) const {
    SGridClick c;
    const auto refuse = [&](const char* text, const char* title) {
        c.refusal = SPlotMessage{text, title, EPlotIcon::exclamation, {}};
        return c;
    };
    // In the multi-file layout the x row falls through to the next test and the click does
    // nothing.
    if (col == 0 && r == xRow_ && !multi)
        return refuse("X-Variable cannot be removed; \nTo remove this variable, first define "
                      "another variable as X variable",
                      "Rejected Request");
    // The header row, the x row, rows past the end and columns other than 0 and 1 give an empty
    // click.
    if (r <= 0 || r == xRow_ || r > RowCount() || (col != 0 && col != 1)) return c;
    if (col == 0) {
        c.action = SGridClick::remove;
        return c;
    }
    if (multi)
        return refuse("X-Y Plots not supported in Multi-File mode (Sorry!)",
                      "Unavailable Function");
    if (Row(r).operatorPos > 0)
        return refuse("A composite variable cannot be the X variable", "Rejected Request");
    c.action = SGridClick::makeX;
    return c;
}

EAddResult CSelection::AddVariable(int slot, int variable, const std::string& name, bool right,
                                   bool associateFO) {
    // A full grid refuses even the second operand of a composite; the pending first operand stays.
    if (RowCount() >= kMaxRows) return EAddResult::refused;
    // A plain row, or a composite's first operand.
    const auto plain = [&] {
        SSelRow row;
        row.name = name;
        row.slot = slot;
        row.variable = variable;
        row.rightAxis = right;
        row.colour = AllocColour();
        return row;
    };
    // The first operand is held with its colour already taken; the composite row keeps that
    // colour.
    if (compositeMode_ && !pending_) {
        pending_ = plain();
        return EAddResult::pending;
    }
    if (compositeMode_) {
        SSelRow row = *pending_;
        pending_.reset();
        row.second = variable;
        // The operator goes right after the first name, so its 1-based position is that name's
        // length + 1.
        row.operatorPos = static_cast<int>(row.name.size()) + 1;
        row.name += operator_;
        row.name += name;
        row.hint = row.name;
        // a composite row is plotted like any other, so it starts unscaled
        row.factorText = "1";
        row.offsetText = "0";
        rows_.push_back(std::move(row));
    } else {
        rows_.push_back(plain());
        // Remembered values are applied only to plain rows, never to composites.
        if (associateFO) ApplyDefaultFO(RowCount());
    }
    // Keeps the x row on the time factor: with an empty selection and xRow_ 1, the first row added
    // is the x row and gets it here.
    if ((timeUnit_ == 'm' || timeUnit_ == 'h') && xRow_ <= RowCount())
        rows_[static_cast<std::size_t>(xRow_ - 1)].factorText = TimeFactorText(timeUnit_);
    return EAddResult::added;
}

void CSelection::RemoveRow(int r, bool associateFO) {
    if (r < 1 || r > RowCount()) return;
    FreeColour(Row(r).colour);
    // The values are remembered before the erase, since StoreDefaultFO reads the row.
    if (associateFO && Scaled(r)) StoreDefaultFO(r);
    rows_.erase(rows_.begin() + (r - 1));
    // Rows below the removed one move up by one, so an x row below it follows its row.
    if (xRow_ > r) --xRow_;
}

void CSelection::MakeX(int r) {
    if (r < 1 || r > RowCount() || r == xRow_) return;
    SSelRow& now = rows_[static_cast<std::size_t>(r - 1)];
    // The old x row takes the new one's colour, so no palette entry is lost or taken twice.
    if (xRow_ >= 1 && xRow_ <= RowCount())
        rows_[static_cast<std::size_t>(xRow_ - 1)].colour = now.colour;
    now.colour = 0x000000; // the x row is drawn black
    xRow_ = r;
}

void CSelection::Clear(bool associateFO) {
    if (associateFO)
        for (int r = 1; r <= RowCount(); ++r) {
            // The x row's time factor is not remembered as that variable's default.
            if (r == xRow_ && IsTimeFactorText(Row(r).factorText)) continue;
            if (Scaled(r)) StoreDefaultFO(r);
        }
    rows_.clear();
    pending_.reset();
    // With xRow_ back at 1, the next row added becomes the x row.
    xRow_ = 1;
    ResetColours();
}

void CSelection::SetCommonXRow(const std::string& name, bool takeColour) {
    SSelRow row;
    row.name = name;
    // Replaces every row with the common-x row alone, which becomes x.
    row.colour = takeColour ? AllocColour() : 0x000000;
    const std::string timeText = TimeFactorText(timeUnit_);
    row.factorText = timeText.empty() ? std::string("1") : timeText;
    rows_.assign(1, row);
    xRow_ = 1;
}

void CSelection::SetRowName(int r, const std::string& name) {
    if (r >= 1 && r <= RowCount()) rows_[static_cast<std::size_t>(r - 1)].name = name;
}

void CSelection::SetFactorText(int r, const std::string& text) {
    if (r >= 1 && r <= RowCount()) rows_[static_cast<std::size_t>(r - 1)].factorText = text;
}

void CSelection::SetOffsetText(int r, const std::string& text) {
    if (r >= 1 && r <= RowCount()) rows_[static_cast<std::size_t>(r - 1)].offsetText = text;
}

void CSelection::EndComposite() {
    compositeMode_ = false;
    // The held operand's colour goes back to the palette.
    if (pending_) FreeColour(pending_->colour);
    pending_.reset();
}

void CSelection::SetTimeUnit(char unit) {
    // Any other unit becomes 's', and the x row's factor becomes "1".
    timeUnit_ = unit == 'm' || unit == 'h' ? unit : 's';
    // Nothing is written when the x row is not among the rows, as with an empty selection.
    if (xRow_ > RowCount()) return;
    const std::string text = TimeFactorText(timeUnit_);
    rows_[static_cast<std::size_t>(xRow_ - 1)].factorText = text.empty() ? std::string("1") : text;
}

std::uint32_t CSelection::AllocColour() {
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        if (!colourInUse_[i]) {
            colourInUse_[i] = true;
            return kPalette[i];
        }
    // With every entry taken the row gets black, the x row's colour.
    return 0x000000;
}

void CSelection::FreeColour(std::uint32_t colour) {
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == colour) {
            colourInUse_[i] = false;
            return;
        }
}

void CSelection::ResetColours() {
    colourInUse_.fill(false);
}

void CSelection::StoreDefaultFO(int r) {
    if (r < 1 || r > RowCount()) return;
    const SSelRow& row = Row(r);
    double k = 0, o = 0;
    if (!ReadPlotFactor(row.factorText, k)) return; // no number: left to the plot's check
    if (TextToDouble(o, row.offsetText) != 0) return;
    auto it = std::find_if(defaultFO_.begin(), defaultFO_.end(),
                           [&](const SDefaultFO& e) { return e.name == row.name; });
    if (it == defaultFO_.end()) {
        // Once the table is full, new names are not remembered, but names already in it are still
        // updated.
        if (defaultFO_.size() >= kMaxDefaultFO) return;
        it = defaultFO_.insert(defaultFO_.end(), SDefaultFO{row.name, 1, 0});
    }
    it->factor = static_cast<float>(k);
    it->offset = static_cast<float>(o);
}

void CSelection::ApplyDefaultFO(int r) {
    if (r < 1 || r > RowCount()) return;
    SSelRow& row = rows_[static_cast<std::size_t>(r - 1)];
    const auto it = std::find_if(defaultFO_.begin(), defaultFO_.end(),
                                 [&](const SDefaultFO& e) { return e.name == row.name; });
    if (it == defaultFO_.end()) return;
    // Applying replaces both texts with the remembered floats written through FormatNumber with 4.
    row.factorText = FormatNumber(it->factor, 4);
    row.offsetText = FormatNumber(it->offset, 4);
}

void CSelection::Refind(int slot, const std::vector<std::string>& listed, int indexOffset,
                        bool allRows, bool multi, bool associateFO) {
    // A copy of the rows for RefindSelection, flagging the single-file x row and the multi-file
    // common-x row.
    std::vector<SRefindRow> rows;
    for (int r = 1; r <= RowCount(); ++r) {
        const SSelRow& s = Row(r);
        rows.push_back({s.name, s.slot, s.variable, s.second, s.operatorPos, !multi && r == xRow_,
                        multi && r == 1});
    }
    const std::vector<int> remove = RefindSelection(rows, listed, indexOffset, slot, allRows);
    // RefindSelection updates the copies in place by index; they go back before any removal shifts
    // the rows.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows_[k].variable = rows[k].variable;
        rows_[k].second = rows[k].second;
        rows_[k].name = rows[k].name;
    }
    // The indices returned are 0-based, hence the + 1 for the 1-based RemoveRow.
    for (int k : remove)
        RemoveRow(k + 1, associateFO);
}

void CSelection::FillPlotRequest(SPlotRequest& q) const {
    q.rows.clear();
    // At most kMaxCurves rows reach the plot.
    for (int r = 1; r <= RowCount() && r <= kMaxCurves; ++r) {
        const SSelRow& s = Row(r);
        q.rows.push_back({s.slot, s.variable, s.second, s.operatorPos, s.name, s.factorText,
                          s.offsetText, s.rightAxis, s.colour});
    }
    q.xRow = xRow_;
    q.xIsFirstVariable = XIsFirstVariable();
}

TSavedSelection CSelection::SavedList() const {
    TSavedSelection list;
    for (int r = 1; r <= RowCount() && r <= kSelRecordCount; ++r) {
        const SSelRow& s = Row(r);
        // Marks are left 0 here; SavedMarks supplies them and BuildSavedSelection writes them in.
        list[static_cast<std::size_t>(r - 1)] = {0, s.slot, s.variable, s.second, s.operatorPos};
    }
    return list;
}

std::array<bool, kSelRecordCount> CSelection::SavedMarks() const {
    std::array<bool, kSelRecordCount> marks{};
    for (int r = 1; r <= RowCount() && r <= kSelRecordCount; ++r)
        marks[static_cast<std::size_t>(r - 1)] = Row(r).rightAxis;
    return marks;
}

std::optional<CSelection> CSelection::Restored(const TSavedSelection& records, int fileCount,
                                               std::optional<std::int32_t> xVarRow, char timeUnit,
                                               const std::vector<SRestoreFile>& files,
                                               const std::string& commonX, bool associateFO) const {
    // There must be a file entry for every saved rank, since records index files by rank.
    if (fileCount < 1 || fileCount > kMaxSavedFiles || static_cast<int>(files.size()) < fileCount)
        return std::nullopt;
    const bool multi = fileCount > 1;
    int savedRows = kSelRecordCount; // records before the end marker
    for (int k = 0; k < kSelRecordCount; ++k)
        if (records[static_cast<std::size_t>(k)].slot == -1) {
            savedRows = k;
            break;
        }

    CSelection out;
    // The remembered values come along so that AddVariable can apply them to restored rows.
    out.defaultFO_ = defaultFO_;
    if (multi) out.SetCommonXRow(commonX, true);
    const int lowest = multi ? 1 : 0;
    // The multi-file layout's record 0 is the common-x row, rebuilt above.
    for (int k = multi ? 1 : 0; k < savedRows; ++k) {
        const SSavedSelRecord& r = records[static_cast<std::size_t>(k)];
        if (r.slot < 0 || r.slot >= fileCount) return std::nullopt;
        const SRestoreFile& file = files[static_cast<std::size_t>(r.slot)];
        // Rows of a file that did not reload are skipped, not refused.
        if (file.names.empty()) continue; // the file did not reload
        if (r.variable < lowest || r.variable >= static_cast<int>(file.names.size()))
            return std::nullopt;
        if (out.RowCount() >= kMaxRows) break;
        // r.slot is the file's saved rank; the row is added under the slot that file reloaded
        // into.
        out.AddVariable(file.slot, r.variable, file.names[static_cast<std::size_t>(r.variable)],
                        r.mark != 0, associateFO);
    }
    if (!multi && savedRows > 0) {
        if (!xVarRow || *xVarRow < 1 || *xVarRow > savedRows || *xVarRow > kMaxRows)
            return std::nullopt;
        // When skipped rows leave fewer rows than xVarRow, x stays at row 1.
        if (*xVarRow <= out.RowCount()) out.MakeX(*xVarRow);
    }
    if (timeUnit == 'm' || timeUnit == 'h') out.SetTimeUnit(timeUnit);
    return out;
}

SPlotRequest PlotRequestOf(const CSelection& selection, const CSlots& slots,
                           const std::array<SimOut, kMaxFiles>& files) {
    SPlotRequest q;
    selection.FillPlotRequest(q);
    q.multiFile = slots.Multi();
    q.currentSlot = slots.Current();
    for (int s = 0; s < kMaxFiles; ++s) {
        if (!slots.Loaded(s)) continue;
        SPlotFile& f = q.files[static_cast<std::size_t>(s)];
        f.file = &files[static_cast<std::size_t>(s)];
        f.fileName = slots.Name(s);
        // Only a file of the multi-file layout, or the current slot, carries a shift text.
        f.hasShift = slots.Multi() || s == slots.Current();
        if (f.hasShift) f.shiftText = slots.Shift(s);
    }
    return q;
}
