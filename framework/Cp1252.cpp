#include "Cp1252.h"
#include "CodePageTables_p.h"
#include "CodePages.h"
#include "QtText_p.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <array>

namespace {
// 0 marks the five codes that Windows-1252 leaves undefined, which are passed through
// as the C1 control of the same number.
constexpr const std::array<char16_t, 128>& kHigh = kCodePageTables[0].high;
static_assert(kCodePageTables[0].codePage == 1252);
} // namespace

std::u16string Utf16FromCp1252(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && kHigh[b - 0x80] != 0)
            out.push_back(kHigh[b - 0x80]);
        else
            out.push_back(static_cast<char16_t>(b));
    }
    return out;
}

QString QShownText(std::string_view text) {
    // Qt's decoder refuses overlong forms, surrogates and code points past U+10FFFF.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) return decoded;
    const std::u16string u = Utf16FromCp1252(text);
    return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

std::u16string Utf16FromShownText(std::string_view text) {
    return QShownText(text).toStdU16String();
}

std::string Cp1252FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        const int b = CodePageByte(1252, u);
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}
