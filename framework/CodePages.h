#pragma once
// Text for 8-bit readers that pick the code page by the font's charset (metafiles): each
// character goes in a single-byte Windows code page that holds it. Windows-1252 comes
// first; Central European, Cyrillic, Greek, Turkish, Hebrew, Arabic, Baltic and
// Vietnamese follow in that order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Consecutive characters of a text in one code page.
struct CodePageRun {
    int codePage = 1252;
    std::uint8_t charset = 0; // the font charset that selects the page
    std::size_t begin = 0;    // UTF-16 units of the text, from `begin` up to `end`
    std::size_t end = 0;
    std::string bytes;
};

// The text as few runs as can hold it, each as long as it can be from where it starts:
// one run for a text that one page holds, Windows-1252 whenever that one does. A
// character that no page holds becomes '?' in the run around it.
std::vector<CodePageRun> SplitByCodePage(std::u16string_view text);

// The byte of character `c` in one of the pages above, or -1 when that page lacks it.
int CodePageByte(int codePage, char32_t c);

// The code page a font charset selects among the pages above other than Windows-1252;
// 0 for any other charset.
int CodePageOfCharset(std::uint8_t charset);
// Bytes of one of the pages above; undefined bytes become U+FFFD.
std::u16string Utf16FromCodePage(int codePage, std::string_view bytes);
