#include "LineInput.h"

namespace lf {

LineRead readLine(std::istream& in) {
    LineRead r;
    const std::istream::sentry ready(in, true);
    if (!ready) return r;
    std::streambuf& buf = *in.rdbuf();
    using Traits = std::istream::traits_type;
    bool any = false;
    // One byte past the bound is kept, as it may be the carriage return before
    // the line end; a second one settles it.
    while (r.text.size() <= kMaxLineBytes + 1) {
        const Traits::int_type c = buf.sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            break;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') break;
        r.text.push_back(Traits::to_char_type(c));
    }
    if (!any) return r;
    if (!r.text.empty() && r.text.back() == '\r') r.text.pop_back();
    if (r.text.size() > kMaxLineBytes) {
        r.text.clear();
        r.status = LineRead::tooLong;
    } else {
        r.status = LineRead::line;
    }
    return r;
}

} // namespace lf
