#include "Console.h"

#include "EditFormat.h"
#include "LineInput.h"

namespace lf {

std::optional<std::string> Console::readAnswer() {
    out_.flush();
    const LineRead r = readLine(in_);
    if (r.status == LineRead::tooLong) return std::nullopt;
    return std::string(leftChars(r.text, 80));
}

void Console::pause(const ProgramTraits& traits) {
    ++pauses_;
    for (std::ostream* f : files_)
        f->flush();
    out_ << '\n' << X(18) << "PRESIONE CUALQUIER TECLA PARA PROSEGUIR";
    if (traits.pauseStaysOnLine)
        out_ << ' ';
    else
        out_ << '\n';
    out_.flush();
    // Whatever completes the line is ignored; an overlong one is cut at the
    // bound like any other input.
    readLine(in_);
}

} // namespace lf
