// The saved working state: SS writes the loaded files (with their time stamps), the
// selection, the x row and the time unit to the registry; LS checks every saved file and
// every record against its file before it lets go of anything, then puts the files into
// their slots, restores the selection model and plots. The byte layouts are in
// SavedState.h.
#include "DataSelFF.h"

#include "MessageBox.h"
#include "PlotData.h"
#include "RegistryNames.h"
#include "SavedState.h"
#include "SlotTable.h"
#include "Startup.h"
#include "services/FileNames.h"
#include "services/FileStamp.h"
#include "services/Registry.h"

#include <exception>

namespace {

std::string SavedStateKey() {
    return std::string(kProgramKey) + "\\" + kSavedStateKey;
}

// Runs one registry call; false when it raised.
template <class F> bool Attempt(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StampOf(const std::string& path, std::uint32_t& stamp) {
    return GetFileStamp(path, stamp) == 0;
}

// The saved state as one look at the store found it: a save by another instance at the
// same moment gives its state or the earlier one, never a mix of the two.
SStoredState ReadStoredState(TRegistry& registry) {
    SStoredState s;
    try {
        registry.Snapshot([&] {
            if (!registry.OpenKey(SavedStateKey(), false)) return;
            s.opened = true;
            std::int32_t count = 0;
            if (!Attempt([&] { count = registry.ReadInteger(kNumberOfFilesValue); })) return;
            s.count = count;
            if (count < 1 || count > kMaxSavedFiles) return;
            for (int k = 1; k <= count; ++k) {
                TFileRecordBytes record;
                if (!Attempt([&] {
                        registry.ReadBinaryData(FileRecordName(k), record.data(), kFileRecordSize);
                    }))
                    return;
                s.records.push_back(record);
            }
            s.rest = Attempt([&] {
                registry.ReadBinaryData(kSelVarDataValue, s.selVarData.data(), kSelVarDataSize);
                if (registry.ValueExists(kTimeUnitValue)) {
                    std::uint8_t b = 0;
                    registry.ReadBinaryData(kTimeUnitValue, &b, 1);
                    s.timeUnit = b;
                }
                if (count == 1) s.xVarRow = registry.ReadInteger(kXVarRowValue);
            });
        });
    } catch (const ERegistryDamaged&) {
        s.damaged = true;
    } catch (const std::exception&) {
        // A store out of reach: no state to open.
    }
    return s;
}

} // namespace

void TDataSelForm::SSSpeedBtnClick(TObject*) {
    const bool multi = fileSlots.Multi();
    // Everything is checked before the first write, so a refused save keeps the old state
    // whole.
    std::vector<std::string> paths;
    for (int s = 0; s < kMaxFiles; ++s)
        if (fileSlots.Loaded(s) && (multi || s == fileSlots.Current()))
            paths.push_back(fileSlots.Name(s));
    const SSaveCheck check = CheckSavingFiles(paths, StampOf);
    if (Refused(check.refusal)) return;
    const std::vector<SSavedFile>& saved = check.files;

    const TSelVarDataBytes selVarData =
        EncodeSelVarData(BuildSavedSelection(selection.SavedList(), selection.RowCount(),
                                             selection.SavedMarks(), !multi, fileSlots.Ranks()));
    const int xRow = selection.XRow();
    const std::uint8_t timeUnitByte =
        TimeUnitByte(xRow <= selection.RowCount() ? selection.Row(xRow).factorText : "");

    // One update of the store: a save cut short anywhere, by a failure or a kill, leaves
    // the previous state whole, and of saves made at once by several instances the last
    // stands whole. A failure shows its step's message; the store itself is written after
    // the last step, so a failed write of it is the last step's.
    enum EStep { kOpen, kCount, kFiles, kRest };
    static constexpr struct {
        const char* text;
        unsigned flags;
    } kFailures[] = {{"Error opening registry", MB_OK | MB_ICONSTOP},
                     {"Error writing NumOfSelFiles in Registry", MB_OK},
                     {"Error writing registry", MB_OK},
                     {"Error writing registry", MB_OK | MB_ICONSTOP}};
    EStep step = kOpen;
    TRegistry& registry = ctx_.registry;
    const auto save = [&](bool) {
        step = kOpen;
        registry.OpenKey(SavedStateKey(), true);
        step = kCount;
        registry.WriteInteger(kNumberOfFilesValue, static_cast<std::int32_t>(saved.size()));
        step = kFiles;
        for (std::size_t k = 0; k < saved.size(); ++k) {
            TFileRecordBytes record;
            EncodeFileRecord(saved[k], record);
            registry.WriteBinaryData(FileRecordName(static_cast<int>(k) + 1), record.data(),
                                     kFileRecordSize);
        }
        step = kRest;
        registry.WriteBinaryData(kSelVarDataValue, selVarData.data(), kSelVarDataSize);
        registry.WriteBinaryData(kTimeUnitValue, &timeUnitByte, 1);
        registry.WriteInteger(kXVarRowValue, xRow);
    };
    try {
        // A damaged store is set aside: the state goes into a fresh one.
        UpdateStore(registry, save, MessageBox);
    } catch (const std::exception&) {
        MessageBox(kFailures[step].text, "Severe Error", kFailures[step].flags);
        return;
    }
    MessageBox("State Saved", "Info", MB_OK | MB_ICONINFORMATION);
}

void TDataSelForm::LSSpeedBtnClick(TObject*) {
    EndCellEdits();
    const SStoredState stored = ReadStoredState(ctx_.registry);
    if (stored.damaged) {
        ShowRegistryDamaged(MessageBox);
        return;
    }
    const SRestoreCheck check = CheckStoredState(stored, StampOf);
    if (Refused(check.refusal)) return;
    const std::vector<SSavedFile>& saved = check.files;
    const int count = static_cast<int>(saved.size());
    const SRestorePlan& plan = *check.plan;

    // Every file is read and every record checked against its file before anything
    // loaded is let go: a state that does not fit leaves the window as it was.
    std::vector<SimOut> fresh(static_cast<std::size_t>(count));
    std::vector<CSelection::SRestoreFile> reread(static_cast<std::size_t>(count));
    std::vector<std::string> xNames;
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!ReadFile(saved[i].path, false, fresh[i])) continue; // the reader has said why
        reread[i].slot = k;
        reread[i].names.assign(fresh[i].names.begin(), fresh[i].names.begin() + fresh[i].nVars);
        xNames.push_back(reread[i].names.front());
    }
    // Built once, from what the unload below remembers of the factors and offsets.
    const bool associate = options_.Flag(poAssociateFO);
    CSelection unloaded = selection;
    unloaded.Clear(associate);
    std::optional<CSelection> restored =
        unloaded.Restored(DecodeSelVarData(stored.selVarData), count, stored.xVarRow,
                          static_cast<char>(plan.timeUnit), reread, SharedXName(xNames), associate);
    if (!restored) {
        MessageBox("Error reading registry", "Severe Error", MB_OK);
        return;
    }

    EndComposite();
    UnloadAllFiles();
    if (plan.multiFile != fileSlots.Multi()) ChangeLayout(plan.multiFile);
    bool anyReloaded = false;
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (reread[i].names.empty()) continue;
        CommitFile(k, saved[i].path, std::move(fresh[i]), false, false);
        SetCurrentDir(ExtractFileDir(ExpandFileName(saved[i].path)));
        anyReloaded = true;
    }
    if (!anyReloaded || restored->RowCount() == 0) {
        ResetSelection();
        Redraw();
        return;
    }
    selection = std::move(*restored);
    // The file of the last restored row is the current one, as if its row had been chosen.
    const int last = selection.Row(selection.RowCount()).slot;
    if (selection.RowCount() > 1 && last != fileSlots.Current() && fileSlots.Loaded(last))
        ChooseFile(last);
    const std::string& x = selection.Row(selection.XRow()).name;
    xIsTime_ = selection.XIsFirstVariable() && (x.rfind('t', 0) == 0 || x.rfind("%t", 0) == 0);
    TimeFactPopup.SetAutoPopup(xIsTime_);
    if (selection.RowCount() > 1) PlotSelection(false);
    Redraw();
}

void TDataSelForm::UnloadAllFiles() {
    fileSlots.ReleaseAll();
    for (SimOut& f : files)
        f = SimOut{};
    ResetSelection();
}
