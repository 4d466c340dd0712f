/*
 * Splits UTF-16 text into runs, each encoded in one single-byte page from kCodePageTables, and
 * turns single page bytes back into UTF-16. Chars first joins surrogate pairs and tags each
 * character with a bit mask of the pages that hold it. SplitByCodePage then grows runs greedily
 * over those masks, and ByteIn supplies each byte.
 */
#include "CodePages.h"

#include "CodePageTables_p.h"

#include <algorithm>

namespace {
constexpr char32_t kNowhere = 0xFFFFFFFF;
// One bit per table, so the number of tables must stay below the bit width of unsigned.
constexpr unsigned kAllPages = (1u << kCodePageTables.size()) - 1;

// The byte of `c` in the page, or -1. Windows-1252's five undefined bytes stand for
// the C1 controls of the same number, as Utf16FromCp1252 reads them.
int ByteIn(const CodePageTable& page, char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (std::size_t i = 0; i < page.high.size(); ++i)
        if (page.high[i] == c) return static_cast<int>(0x80 + i);
    if (page.codePage == 1252 && c < 0xA0 && page.high[c - 0x80] == 0) return static_cast<int>(c);
    return -1;
}

struct Char {
    char32_t c;
    std::size_t begin, end; // UTF-16 units
    unsigned pages;         // bit i: kCodePageTables[i] holds it
};

std::vector<Char> Chars(std::u16string_view text) {
    std::vector<Char> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = text[i];
        std::size_t n = 1;
        // A lone or out-of-order surrogate stays a single unit and is looked up as itself.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            n = 2;
        }
        unsigned pages = 0;
        for (std::size_t p = 0; p < kCodePageTables.size(); ++p)
            if (ByteIn(kCodePageTables[p], c) >= 0) pages |= 1u << p;
        // No page holds it: its '?' fits any run.
        if (pages == 0) {
            c = kNowhere;
            pages = kAllPages;
        }
        out.push_back({c, i, i + n, pages});
        i += n;
    }
    return out;
}
} // namespace

std::vector<CodePageRun> SplitByCodePage(std::u16string_view text) {
    const std::vector<Char> chars = Chars(text);
    std::vector<CodePageRun> runs;
    // Taking the page that reaches furthest at each start gives the fewest runs.
    for (std::size_t at = 0; at < chars.size();) {
        // Every character has at least one page bit, so the page holding chars[at] pushes reach
        // past at and the loop always advances. Only a strictly longer reach replaces best, so on
        // a tie the earlier page (Windows-1252 first) is kept.
        std::size_t best = 0, reach = at;
        for (std::size_t p = 0; p < kCodePageTables.size(); ++p) {
            std::size_t end = at;
            while (end < chars.size() && (chars[end].pages & (1u << p)))
                ++end;
            if (end > reach) {
                reach = end;
                best = p;
            }
        }
        const CodePageTable& page = kCodePageTables[best];
        // begin and end come from the Char entries, so a surrogate pair spans two UTF-16 units of
        // the run.
        CodePageRun run{page.codePage, page.charset, chars[at].begin, chars[reach - 1].end, {}};
        for (std::size_t i = at; i < reach; ++i)
            run.bytes.push_back(
                chars[i].c == kNowhere ? '?' : static_cast<char>(ByteIn(page, chars[i].c)));
        runs.push_back(std::move(run));
        at = reach;
    }
    return runs;
}

int CodePageByte(int codePage, char32_t c) {
    for (const CodePageTable& page : kCodePageTables)
        if (page.codePage == codePage) return ByteIn(page, c);
    return -1;
}

int CodePageOfCharset(std::uint8_t charset) {
    for (const CodePageTable& page : kCodePageTables)
        if (page.codePage != 1252 && page.charset == charset) return page.codePage;
    return 0;
}

std::u16string Utf16FromCodePage(int codePage, std::string_view bytes) {
    const auto page = std::find_if(kCodePageTables.begin(), kCodePageTables.end(),
                                   [&](const CodePageTable& t) { return t.codePage == codePage; });
    std::u16string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // A code page not in the tables passes every byte through as its own code unit.
        if (b < 0x80 || page == kCodePageTables.end())
            out.push_back(b);
        else
            out.push_back(page->high[b - 0x80] ? page->high[b - 0x80] : u'\uFFFD');
    }
    return out;
}
