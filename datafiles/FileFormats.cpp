/*
 * Binds each data-file extension to the SimOut member that loads it and to a writer that saves
 * selected variables, all in one constant table. The small writers adapt SimOut's save methods to
 * the single signature the table needs. FormatOfExtension searches that table.
 */
#include "FileFormats.h"

#include <array>

namespace {
std::string WriteAdf(SimOut& file, const std::string& name, const std::string& header, int nSel,
                     const int* indices) {
    return file.SaveToAdfFile(name, header, nSel, indices);
}

std::string WriteMat(SimOut& file, const std::string& name, const std::string&, int nSel,
                     const int* indices) {
    return file.SaveToMatFile(name, nSel, indices);
}

// A PL4 file holds a time run only; scans are offered the other formats.
std::string WritePl4(SimOut& file, const std::string& name, const std::string&, int nSel,
                     const int* indices) {
    // Only a file read as a PL4 time run can be written back as PL4; otherwise this message is
    // returned and nothing is written.
    if (!file.pl4TimeRun)
        return "Output type PL4 allowed only for variables selected from a PL4 file\n"
               "containing a time-run (not frequency Scan nor HFS)\n"
               "Please, select ADF or MAT output format.";
    return file.SaveToPl4File(name, nSel, indices);
}

constexpr std::array kFormats{
    SFileFormat{".pl4", &SimOut::LoadFromPl4File, &WritePl4},
    SFileFormat{".adf", &SimOut::LoadFromAdfFile, &WriteAdf},
    // The solvers' voltage histories have the ADF layout.
    SFileFormat{".vol", &SimOut::LoadFromAdfFile, nullptr},
    SFileFormat{".cfg", &SimOut::LoadFromComtradeFile, nullptr},
    SFileFormat{".mat", &SimOut::LoadFromMatFile, &WriteMat},
};
} // namespace

const SFileFormat* FormatOfExtension(std::string_view lowerExt) {
    // A linear scan with exact comparison, so the caller must lower-case the extension and keep
    // its dot: ".PL4" or "pl4" finds nothing.
    for (const SFileFormat& f : kFormats)
        if (f.extension == lowerExt) return &f;
    return nullptr;
}
