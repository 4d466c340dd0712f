// Metafiles we write: their byte layout checked by a walk of our own, read by
// libwmf's independent converters, and played back.
#include "Metafile.h"
#include "Bitmap.h"
#include "MissingTool.h"
#include "RecordingCanvas.h"
#include "Scene.h"
#include "ScratchFiles.h"
#include "ShellOutput.h"
#include "Wmf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Reads a little-endian 16-bit word at a byte offset; there is no bounds check, so the caller must
// keep at + 1 inside the data.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Two 16-bit words, the lower first, make the 32-bit little-endian value.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (std::uint32_t{U16(b, at + 2)} << 16);
}

// The canvas lives in its own block, so it is destroyed before MakeScene returns, and callers read
// the metafile only after that.
void MakeScene(TMetafile& mf) {
    mf.SetWidth(200);
    mf.SetHeight(130);
    {
        TMetafileCanvas c(mf);
        DrawScene(c);
    }
}

// Standard error is merged into the captured output, so any warning from the tool shows up in the
// returned text.
std::string RunCommand(const std::string& command, int& status) {
    return testsupport::ShellOutput(command + " 2>&1", &status);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

// The first 22 bytes are the placeable header and the next 18 the standard header, so the records
// start at byte 40; the header's file size counts words from byte 22, which is why it is compared
// with size minus 22.
TEST(MetafileLayout, HeaderSizesChecksumObjectsAndEndRecord) {
    TMetafile mf;
    MakeScene(mf);
    const auto& b = mf.Data();
    ASSERT_GT(b.size(), 40u);
    // Placeable header: key, bounding box, 96 units per inch, XOR checksum.
    EXPECT_EQ(U32(b, 0), 0x9AC6CDD7u);
    EXPECT_EQ(U16(b, 10), 200);
    EXPECT_EQ(U16(b, 12), 130);
    EXPECT_EQ(U16(b, 14), 96);
    std::uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= U16(b, 2 * i);
    EXPECT_EQ(U16(b, 20), sum);
    // Header: the file's size in words, object count, largest record.
    EXPECT_EQ(U16(b, 24), 9);
    EXPECT_EQ(U32(b, 28) * 2, b.size() - 22);
    const std::uint16_t objects = U16(b, 32);
    std::uint32_t largest = 0;
    // Each slot is marked free (0) or alive (1). A created object takes the lowest free slot, as
    // the Python walker also assumes; a select must name a live slot, and a delete frees it.
    std::vector<int> table(objects, 0); // 0 free, 1 alive
    int created = 0, deleted = 0, selects = 0;
    std::size_t at = 40;
    std::uint16_t function = 0xFFFF;
    // Each record starts with a 32-bit size in words and a 16-bit function. A size of at least 3
    // covers those six bytes and rules out an endless loop, and the upper bound keeps the walk
    // inside the data.
    while (at < b.size()) {
        const std::uint32_t words = U32(b, at);
        ASSERT_GE(words, 3u) << "at " << at;
        ASSERT_LE(at + words * 2, b.size());
        function = U16(b, at + 4);
        largest = std::max(largest, words);
        if (function == 0x02FA || function == 0x02FB || function == 0x02FC) {
            const auto slot = std::find(table.begin(), table.end(), 0);
            ASSERT_NE(slot, table.end()) << "more objects than declared";
            *slot = 1;
            ++created;
        } else if (function == 0x012D || function == 0x01F0) {
            const std::uint16_t h = U16(b, at + 6);
            ASSERT_LT(h, table.size());
            ASSERT_EQ(table[h], 1) << "dead object used at " << at;
            if (function == 0x01F0) {
                table[h] = 0;
                ++deleted;
            } else {
                ++selects;
            }
        }
        at += words * 2;
        // Function 0 ends the walk; the position must then equal the data size, so there can be no
        // bytes after the end record.
        if (function == 0) break;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(function, 0) << "the last record is the end record";
    EXPECT_EQ(largest, U32(b, 34));
    EXPECT_GT(created, 4);
    EXPECT_EQ(created, deleted) << "every object is deleted";
    // At least as many selects as creations, and every object is deleted by the end.
    EXPECT_GE(selects, created);

    wmf::File parsed;
    // wmf::Parse signals success with an empty message, so our walk and the parser must both
    // accept the file.
    EXPECT_EQ(wmf::Parse(b, parsed), "");
}

// Each corruption must produce a non-empty reason: flipping a checksum bit names the checksum,
// cutting 6 bytes, giving the first record an impossible size, and every prefix in steps of 7
// bytes, starting from 0, are all refused.
TEST(MetafileLayout, CorruptFilesAreRefusedWithAReason) {
    TMetafile mf;
    MakeScene(mf);
    const auto& good = mf.Data();
    wmf::File parsed;
    auto bad = good;
    bad[20] ^= 1;
    EXPECT_NE(wmf::Parse(bad, parsed).find("checksum"), std::string::npos);
    bad = good;
    bad.resize(bad.size() - 6);
    EXPECT_FALSE(wmf::Parse(bad, parsed).empty());
    bad = good;
    bad[40] = 0xFF; // first record's size beyond the file
    bad[41] = 0xFF;
    EXPECT_FALSE(wmf::Parse(bad, parsed).empty());
    for (std::size_t n = 0; n < good.size(); n += 7)
        EXPECT_FALSE(wmf::Parse(std::span(good.data(), n), parsed).empty()) << n;
}

// Coordinates of minus and plus 100000 are clamped to the 16-bit range when written, and playback
// yields one call carrying the clamped values.
TEST(MetafileLayout, CoordinatesBeyondSixteenBitsAreHeldAtTheLimits) {
    TMetafile mf;
    mf.SetWidth(10);
    mf.SetHeight(10);
    {
        TMetafileCanvas c(mf);
        c.MoveTo(-100000, 5);
        c.LineTo(100000, 5);
    }
    wmf::File f;
    ASSERT_EQ(wmf::Parse(mf.Data(), f), "");
    TRecordingCanvas replay;
    wmf::Play(f, replay);
    ASSERT_EQ(replay.Calls.size(), 1u);
    EXPECT_EQ(replay.Calls[0].args, (std::vector<int>{-32768, 5, 32767, 5}));
}

// A fixed seed makes the 300 rounds the same on every run. Each round overwrites four bytes past
// the placeable header, so the checksum still matches and Parse reaches the records; the test
// expects nothing beyond Parse, and Play on anything it accepts, finishing without a crash.
TEST(MetafileLayout, MangledBytesAreRefusedOrPlayedWithoutHarm) {
    TMetafile mf;
    MakeScene(mf);
    unsigned seed = 7;
    for (int round = 0; round < 300; ++round) {
        auto bytes = mf.Data();
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The offset falls in [22, size).
            const std::size_t at = 22 + (seed >> 8) % (bytes.size() - 22);
            bytes[at] = static_cast<std::uint8_t>(seed >> 24);
        }
        wmf::File f;
        if (wmf::Parse(bytes, f).empty()) {
            TRecordingCanvas replay;
            wmf::Play(f, replay);
        }
    }
}

// SaveToFile returns an empty string on success and a message on failure. The save to /dev/full
// must fail and must leave the character device in place, and an empty metafile must refuse to
// save without creating the file removed just before.
TEST(MetafileSave, ReportsFailureInsteadOfSuccess) {
    TMetafile mf;
    MakeScene(mf);
    const testsupport::ScratchDir scratch;
    const fs::path good = scratch.file("save.wmf");
    EXPECT_EQ(mf.SaveToFile(good.string()), "");
    EXPECT_EQ(fs::file_size(good), mf.Data().size());
    fs::remove(good);
    EXPECT_NE(mf.SaveToFile("/nonexistent-dir/x.wmf"), "");
    // A failed write to a device reports the failure and leaves the device in place.
    ASSERT_TRUE(fs::is_character_file("/dev/full")) << "/dev/full is missing on this machine";
    EXPECT_NE(mf.SaveToFile("/dev/full"), "");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_NE(TMetafile().SaveToFile(good.string()), "");
    EXPECT_FALSE(fs::exists(good));
}

TEST(MetafileReaders, Wmf2svgConvertsWithoutComplaintAndHoldsLinesAndTexts) {
    // The tool is looked for at a fixed path; CURVIX_SKIP_OR_FAIL decides between skipping and
    // failing when it is absent.
    if (!fs::exists("/usr/bin/wmf2svg")) CURVIX_SKIP_OR_FAIL() << "wmf2svg: install libwmf-bin";
    TMetafile mf;
    MakeScene(mf);
    const testsupport::ScratchDir scratch;
    const fs::path wmfFile = scratch.file("scene.wmf"), svgFile = scratch.file("scene.svg");
    ASSERT_EQ(mf.SaveToFile(wmfFile.string()), "");
    int status = 0;
    const std::string messages =
        RunCommand("/usr/bin/wmf2svg -o " + svgFile.string() + " " + wmfFile.string(), status);
    EXPECT_EQ(status, 0);
    // wmf2svg must exit with 0 and print nothing, and the SVG must keep the scene's texts and all
    // four kinds of shape.
    EXPECT_EQ(messages, "");
    const std::string svg = ReadFile(svgFile);
    EXPECT_NE(svg.find("Time [ms]"), std::string::npos);
    EXPECT_NE(svg.find("45"), std::string::npos);
    EXPECT_NE(svg.find("<line"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("<rect"), std::string::npos);
    EXPECT_NE(svg.find("<ellipse"), std::string::npos);
}

// Metafile text is in the font's Windows-1252 set: a name read as UTF-8 is written in it,
// and another program reads the same letters either way (wmf2svg copies the bytes).
TEST(MetafileReaders, Wmf2svgReadsNamesInEitherEncodingAsTheSameLetters) {
    if (!fs::exists("/usr/bin/wmf2svg")) CURVIX_SKIP_OR_FAIL() << "wmf2svg: install libwmf-bin";
    const testsupport::ScratchDir scratch;
    for (const char* name : {"d\xC3\xA9j\xC3\xA0", "d\xE9j\xE0"}) {
        SCOPED_TRACE(name);
        TMetafile mf;
        mf.SetWidth(100);
        mf.SetHeight(40);
        {
            TMetafileCanvas c(mf);
            c.TextOut(5, 5, name);
        }
        // Each pass reuses the same two file names, overwriting the previous pass's files.
        const fs::path wmfFile = scratch.file("name.wmf"), svgFile = scratch.file("name.svg");
        ASSERT_EQ(mf.SaveToFile(wmfFile.string()), "");
        int status = 0;
        RunCommand("/usr/bin/wmf2svg -o " + svgFile.string() + " " + wmfFile.string(), status);
        EXPECT_EQ(status, 0);
        const std::string svg = ReadFile(svgFile);
        const auto end = svg.find("</text>");
        ASSERT_NE(end, std::string::npos);
        // The text is taken from the last '>' before the first "</text>" up to that tag, and both
        // spellings of the name must come out as the same Windows-1252 bytes.
        const auto begin = svg.rfind('>', end) + 1;
        EXPECT_EQ(svg.substr(begin, end - begin), "d\xE9j\xE0");
    }
}

namespace {
// Walks a placeable metafile on its own: for each text record one line "x y charset
// options text", the text decoded with Python's codec for the charset of the font
// selected then (options -1 for TEXTOUT).
constexpr const char* kTextRecords = R"PY(
import struct, sys
pages = {0: "cp1252", 1: "cp1252", 238: "cp1250", 204: "cp1251", 161: "cp1253",
         162: "cp1254", 177: "cp1255", 178: "cp1256", 186: "cp1257", 163: "cp1258"}
data = open(sys.argv[1], "rb").read()
at = 22 + 18
objects, font, saved = [], None, []
out = sys.stdout.buffer
while at < len(data):
    size, function = struct.unpack_from("<IH", data, at)
    p = at + 6
    if function == 0:
        break
    if function in (0x02FA, 0x02FB, 0x02FC):
        made = ("font", data[p + 13]) if function == 0x02FB else ("other", None)
        if None in objects:
            objects[objects.index(None)] = made
        else:
            objects.append(made)
    elif function == 0x012D:
        kind, charset = objects[struct.unpack_from("<H", data, p)[0]]
        if kind == "font":
            font = charset
    elif function == 0x01F0:
        objects[struct.unpack_from("<H", data, p)[0]] = None
    elif function == 0x001E:
        saved.append(font)
    elif function == 0x0127:
        font = saved.pop()
    elif function == 0x0521:
        n = struct.unpack_from("<H", data, p)[0]
        text = data[p + 2 : p + 2 + n]
        y, x = struct.unpack_from("<hh", data, p + 2 + (n + 1) // 2 * 2)
        out.write(b"%d %d %d -1 " % (x, y, font) + text.decode(pages[font]).encode() + b"\n")
    elif function == 0x0A32:
        y, x, n, options = struct.unpack_from("<hhHH", data, p)
        start = p + 8 + (8 if options & 6 else 0)
        text = data[start : start + n]
        out.write(b"%d %d %d %d " % (x, y, font, options) + text.decode(pages[font]).encode()
                  + b"\n")
    at += 2 * size
)PY";

// As many characters of UTF-8 `text` as `like` holds.
std::string Utf8Prefix(const std::string& text, const std::string& like) {
    // A byte that is not of the form 10xxxxxx begins a UTF-8 character, so counting such bytes in
    // like counts its characters. The loop takes that many characters from text, plus the
    // continuation bytes of the last one. For like "Ω" and text "Ω Ж" it stops at 2, after the two
    // bytes of Ω; an empty like gives "".
    const auto starts = [](char c) { return (c & 0xC0) != 0x80; };
    auto chars = std::count_if(like.begin(), like.end(), starts);
    std::size_t end = 0;
    while (end < text.size() && (chars > 0 || !starts(text[end]))) {
        if (starts(text[end])) --chars;
        ++end;
    }
    return text.substr(0, end);
}

// One output line of the Python walker.
struct TextRecord {
    int x = 0, y = 0, charset = 0, options = 0;
    std::string text;
};
} // namespace

// Text outside Windows-1252 goes in the code page of its font's charset, a text that
// mixes scripts as runs side by side where the screen lays its characters out; only a
// character no single-byte page holds becomes '?'. Windows-1252 text keeps charset 1.
TEST(MetafileReaders, TextsInOtherScriptsComeBackAsTypedWithTheirFontsCharset) {
    if (!fs::exists("/usr/bin/python3")) CURVIX_SKIP_OR_FAIL() << "python3 is missing";
    if (!fs::exists("/usr/bin/wmf2svg")) CURVIX_SKIP_OR_FAIL() << "wmf2svg: install libwmf-bin";
    // Each row's records are matched by its y alone. read is the concatenation of that row's
    // record texts, charsets lists each run's charset in order, and clipped rows are drawn with
    // TextRect.
    struct Row {
        int y;
        const char* typed;
        const char* read; // as the records give it back
        std::vector<int> charsets;
        bool clipped;
    };
    const Row rows[] = {
        {5, "Z = 5 Ω, θ = 30°", "Z = 5 Ω, θ = 30°", {161}, false},
        {30, "Напряжение Ω, déjà 中", "Напряжение Ω, déjà ?", {204, 161, 1}, false},
        {55, "Ω Ж", "Ω Ж", {161, 204}, true},
        {80, "Time déjà", "Time déjà", {1}, false},
    };
    TMetafile mf;
    mf.SetWidth(300);
    mf.SetHeight(110);
    {
        TMetafileCanvas c(mf);
        // With a solid brush the text records carry the opaque option; on the clipped row only the
        // first run also fills the rectangle.
        c.Brush().SetColor(clYellow); // solid: the texts are opaque
        for (const Row& row : rows) {
            if (row.clipped)
                c.TextRect({0, row.y, 300, row.y + 20}, 5, row.y, row.typed);
            else
                c.TextOut(5, row.y, row.typed);
        }
    }
    const testsupport::ScratchDir scratch;
    const fs::path wmfFile = scratch.file("scripts.wmf"), script = scratch.file("texts.py");
    ASSERT_EQ(mf.SaveToFile(wmfFile.string()), "");
    // The walker is written into the scratch directory and run with the metafile as its argument.
    std::ofstream(script) << kTextRecords;
    int status = 0;
    std::istringstream lines(
        RunCommand("/usr/bin/python3 " + script.string() + " " + wmfFile.string(), status));
    ASSERT_EQ(status, 0) << lines.str();
    std::vector<TextRecord> records;
    // After the four numbers, get() drops the single space before the text, and getline reads the
    // rest of the line, spaces included.
    for (TextRecord r; lines >> r.x >> r.y >> r.charset >> r.options;) {
        lines.get();
        std::getline(lines, r.text);
        records.push_back(r);
    }
    // Where the screen draws each run's first character.
    TBitmap screen(10, 10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        std::string read;
        std::vector<int> charsets;
        int run = 0;
        for (const TextRecord& r : records) {
            if (r.y != row.y) continue;
            // The text is streamed with the failure so a wrong run can be seen.
            EXPECT_EQ(r.x, 5 + screen.Canvas().TextWidth(Utf8Prefix(row.typed, read))) << r.text;
            if (row.clipped) { // the rectangle is filled once, with the first run
                EXPECT_EQ(r.options, run == 0 ? 6 : 4);
            }
            read += r.text;
            charsets.push_back(r.charset);
            ++run;
        }
        EXPECT_EQ(read, row.read);
        EXPECT_EQ(charsets, row.charsets);
    }
    // Another reader takes the file as it is.
    const fs::path svgFile = scratch.file("scripts.svg");
    // status is reused from the Python run and overwritten by this command.
    const std::string messages =
        RunCommand("/usr/bin/wmf2svg -o " + svgFile.string() + " " + wmfFile.string(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, "");
}
