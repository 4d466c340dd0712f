#pragma once
// Bounded reading of one text line, for case records and console answers.

#include <cstddef>
#include <istream>
#include <string>

namespace lf {

// No record or answer needs more than 80 characters (at most 4 bytes each in
// UTF-8); anything past this many bytes is not a line of ours, and stopping
// there keeps a file or input without line ends from filling the memory.
constexpr std::size_t kMaxLineBytes = 4096;

struct LineRead {
    enum Status { line, end, tooLong };
    Status status = end;
    // The line without its end (a carriage return before it is dropped);
    // empty unless status is `line`.
    std::string text;
};

// Reads one line of at most kMaxLineBytes bytes. A last line without a line
// end is a line; `end` means nothing was left. On `tooLong` the reading stops
// just past the bound, so the rest of that line is neither stored nor read.
LineRead readLine(std::istream& in);

} // namespace lf
