/*
 * Turns the saved state into the registry's byte layouts and back, and runs the checks on either
 * side of the store. A save runs CheckSavingFiles on the paths, then EncodeFileRecord per file and
 * BuildSavedSelection plus EncodeSelVarData for the list. A restore hands what was read to
 * CheckStoredState, which decodes each file record, compares its stamp with the file's current one
 * through stampOf, and only then decodes the selection and asks PlanRestore for the plan. Each
 * check stops at the first failure and returns its message.
 */
#include "SavedState.h"

#include <cstring>

namespace {

// Least significant byte first: 0x01020304 is written as 04 03 02 01, matching GetLE32.
void PutLE32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetLE32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

} // namespace

std::string FileRecordName(int k) {
    return "File N. " + std::to_string(k);
}

bool EncodeFileRecord(const SSavedFile& file, TFileRecordBytes& out) {
    // A path of exactly 256 bytes is refused too, so at least one zero byte always follows the
    // path and DecodeFileRecord finds its end.
    if (file.path.size() >= static_cast<std::size_t>(kSavedPathSize)) return false;
    // Zeroing first makes the padding after the path all zero bytes whatever out held before.
    out.fill(0);
    std::memcpy(out.data(), file.path.data(), file.path.size());
    PutLE32(out.data() + kSavedPathSize, file.stamp);
    return true;
}

SSavedFile DecodeFileRecord(const TFileRecordBytes& bytes) {
    SSavedFile file;
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    // The search is bounded to the 256 path bytes, so the stamp bytes never become part of the
    // path.
    const void* zero = std::memchr(begin, 0, kSavedPathSize);
    const std::size_t length =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin)
             : static_cast<std::size_t>(kSavedPathSize);
    file.path.assign(begin, length);
    file.stamp = GetLE32(bytes.data() + kSavedPathSize);
    return file;
}

TSelVarDataBytes EncodeSelVarData(const TSavedSelection& records) {
    TSelVarDataBytes out{};
    for (int k = 0; k < kSelRecordCount; ++k) {
        const SSavedSelRecord& r = records[static_cast<std::size_t>(k)];
        // Record k starts at k × 20 bytes; bytes 1 to 3 stay zero from the value-initialised
        // array.
        std::uint8_t* p = out.data() + k * kSelRecordSize;
        p[0] = r.mark;
        // Signed fields are stored as their two's-complement bits, so a slot of -1 is written as
        // FF FF FF FF and reads back as -1.
        PutLE32(p + 4, static_cast<std::uint32_t>(r.slot));
        PutLE32(p + 8, static_cast<std::uint32_t>(r.variable));
        PutLE32(p + 12, static_cast<std::uint32_t>(r.second));
        PutLE32(p + 16, static_cast<std::uint32_t>(r.operatorPos));
    }
    return out;
}

TSavedSelection DecodeSelVarData(const TSelVarDataBytes& bytes) {
    TSavedSelection records;
    for (int k = 0; k < kSelRecordCount; ++k) {
        const std::uint8_t* p = bytes.data() + k * kSelRecordSize;
        SSavedSelRecord& r = records[static_cast<std::size_t>(k)];
        r.mark = p[0];
        r.slot = static_cast<std::int32_t>(GetLE32(p + 4));
        r.variable = static_cast<std::int32_t>(GetLE32(p + 8));
        r.second = static_cast<std::int32_t>(GetLE32(p + 12));
        r.operatorPos = static_cast<std::int32_t>(GetLE32(p + 16));
    }
    return records;
}

TSavedSelection BuildSavedSelection(const TSavedSelection& list, int rowsInUse,
                                    const std::array<bool, kSelRecordCount>& rightAxis,
                                    bool singleFile, const std::array<int, 8>& rankOfSlot) {
    // Records from rowsInUse on are copied unchanged, except the one that receives the end marker.
    TSavedSelection out = list;
    for (int k = 0; k < kSelRecordCount && k < rowsInUse; ++k) {
        SSavedSelRecord& r = out[static_cast<std::size_t>(k)];
        // The multi-file layout's common-x row belongs to no file: it takes the first
        // rank, never the -1 of a free slot, which would read back as the list's end.
        if (singleFile || k == 0)
            r.slot = 0;
        else
            r.slot = r.slot >= 0 && r.slot < 8 ? rankOfSlot[static_cast<std::size_t>(r.slot)] : -1;
        // Record 0 keeps the mark it has in list; only records 1 onward take rightAxis.
        if (k > 0) r.mark = rightAxis[static_cast<std::size_t>(k)] ? 1 : 0;
    }
    // No rows at all: the list ends before record 0, so nothing stale is read back.
    if (rowsInUse < kSelRecordCount)
        out[static_cast<std::size_t>(rowsInUse < 0 ? 0 : rowsInUse)].slot = -1;
    return out;
}

std::uint8_t TimeUnitByte(const std::string& xFactorText) {
    // "s->h" gives 'h'; a plain "1" gives 0.
    return xFactorText.size() > 3 ? static_cast<std::uint8_t>(xFactorText[3]) : 0;
}

std::optional<SRestorePlan> PlanRestore(int fileCount, const TSavedSelection& records,
                                        std::optional<std::int32_t> xVarRow,
                                        std::optional<std::uint8_t> timeUnit) {
    if (fileCount < 1 || fileCount > kMaxSavedFiles) return std::nullopt;
    SRestorePlan plan;
    plan.fileCount = fileCount;
    plan.multiFile = fileCount > 1;
    // The multi-file layout's row 1 is the common x row: record 0 never adds a curve there.
    plan.firstRecordUsed = !plan.multiFile && records[0].variable != 0;
    const int lowestVariable = plan.multiFile ? 1 : 0;

    // The first record whose slot is -1 ends the list; with none, all 10 records count.
    int savedRows = kSelRecordCount; // records before the end marker
    for (int k = 0; k < kSelRecordCount; ++k)
        if (records[static_cast<std::size_t>(k)].slot == -1) {
            savedRows = k;
            break;
        }
    const int first = plan.firstRecordUsed ? 0 : 1;
    for (int k = first; k < savedRows; ++k) {
        const SSavedSelRecord& r = records[static_cast<std::size_t>(k)];
        // One bad record refuses the whole plan, including the records before it.
        if (r.slot < 0 || r.slot >= fileCount) return std::nullopt;
        if (r.variable < lowestVariable) return std::nullopt;
        // Rows are still checked past the cap but not kept: at most 8 are pushed, which with the x
        // row fills the grid's 9 rows.
        if (static_cast<int>(plan.rows.size()) + 1 < kMaxSelectionRows)
            plan.rows.push_back({r.slot, r.variable, r.mark != 0});
    }

    if (!plan.multiFile && savedRows > 0) {
        // An x row is needed only when the single-file layout saved rows, and must name one of
        // them.
        if (!xVarRow || *xVarRow < 1 || *xVarRow > savedRows || *xVarRow > kMaxSelectionRows)
            return std::nullopt;
        // When record 0 added a row, the saved row number is one past it: xVarRow 2 becomes row 3,
        // kept when at least 2 rows were pushed, and 0 when the cap dropped that row.
        const int row = *xVarRow + (plan.firstRecordUsed ? 1 : 0);
        plan.xRow = row <= 1 + static_cast<int>(plan.rows.size()) ? row : 0;
    }
    // Any other byte, or none read, leaves the plan's unit at 0.
    if (timeUnit && (*timeUnit == 'm' || *timeUnit == 'h'))
        plan.timeUnit = static_cast<char>(*timeUnit);
    return plan;
}

SRestoreCheck CheckStoredState(const SStoredState& stored, const TStampOf& stampOf) {
    SRestoreCheck c;
    // Each refusal returns a copy of c holding the files checked so far.
    const auto refuse = [&](std::string text, std::string title, EPlotIcon icon) {
        c.refusal = SPlotMessage{std::move(text), std::move(title), icon, {}};
        return c;
    };
    const auto registryError = [&] {
        return refuse("Error reading registry", "Severe Error", EPlotIcon::none);
    };
    if (!stored.opened)
        return refuse("Error: unable to open saved state on registry\nPossible reason: no state "
                      "previously saved",
                      "Error", EPlotIcon::information);
    if (!stored.count)
        return refuse("Error: unable read NumOfSelFiles in Registry", "Severe Error",
                      EPlotIcon::stop);
    const std::int32_t count = *stored.count;
    if (count < 1 || count > kMaxSavedFiles) return registryError();
    for (int k = 1; k <= count; ++k) {
        // A count above the records that could be read counts as a registry error, not as a
        // missing file.
        if (static_cast<std::size_t>(k) > stored.records.size()) return registryError();
        const SSavedFile file = DecodeFileRecord(stored.records[static_cast<std::size_t>(k) - 1]);
        std::uint32_t stamp = 0;
        if (!stampOf(file.path, stamp))
            return refuse("Error accessing file \n\"" + file.path + "\"", "State not restored",
                          EPlotIcon::exclamation);
        // A stamp that differs means the file has changed since the state was saved, and nothing
        // is restored.
        if (stamp != file.stamp)
            return refuse("Error: file \"" + file.path +
                              "\"\nhas time and date stamps that do not correspond to those "
                              "stored when saving state\n",
                          "State not restored", EPlotIcon::exclamation);
        c.files.push_back(file);
    }
    // The selection values are looked at only after every file has passed, so file messages come
    // first.
    if (!stored.rest) return registryError();
    c.plan =
        PlanRestore(count, DecodeSelVarData(stored.selVarData), stored.xVarRow, stored.timeUnit);
    if (!c.plan) return registryError();
    return c;
}

SSaveCheck CheckSavingFiles(const std::vector<std::string>& paths, const TStampOf& stampOf) {
    SSaveCheck c;
    // An empty list is refused; the loop then does not run and no files are returned.
    if (paths.empty())
        c.refusal = SPlotMessage{"No file is loaded: there is no state to save",
                                 "Invalid Operation",
                                 EPlotIcon::exclamation,
                                 {}};
    for (const std::string& path : paths) {
        std::uint32_t stamp = 0;
        // The same 256-byte limit as EncodeFileRecord, so every path passed here can later be
        // encoded.
        if (path.size() >= static_cast<std::size_t>(kSavedPathSize))
            c.refusal = SPlotMessage{"State not saved: the full name of file\n\"" + path +
                                         "\"\nhas 256 characters or more",
                                     "Invalid Operation",
                                     EPlotIcon::exclamation,
                                     {}};
        else if (!stampOf(path, stamp))
            c.refusal =
                SPlotMessage{"Error while accessing file", "Severe Error", EPlotIcon::stop, {}};
        // The first failing path stops the check; the files before it remain in the result beside
        // the refusal.
        if (c.refusal) return c;
        c.files.push_back({path, stamp});
    }
    return c;
}
