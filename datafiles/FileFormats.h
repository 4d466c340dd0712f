#pragma once
// The data-file formats by file extension: which reader loads a file and which writer
// saves selected variables. One row a format, so the program's load and save choose
// from the same list.

#include "SimOut.h"

#include <string>
#include <string_view>

struct SFileFormat {
    // Lower case, with the dot.
    std::string_view extension;
    // Null: files of this extension are not read.
    std::string (SimOut::*read)(const std::string& fileName) = nullptr;
    // Writes indices[0..nSel) of `file` (indices[0] is the abscissa); null: not written.
    // The ADF header is used by the ADF writer only.
    std::string (*write)(SimOut& file, const std::string& fileName, const std::string& header,
                         int nSel, const int* indices) = nullptr;
};

// The row of a lower-cased extension (with its dot), or null when no format has it.
const SFileFormat* FormatOfExtension(std::string_view lowerExt);
