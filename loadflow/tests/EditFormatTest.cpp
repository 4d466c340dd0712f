/*
 * Tests fixed-column conversion both ways: writing fields with exact widths and padding, wide
 * variants for machine-read files, text widths counted in characters, and reading records through
 * readF and column. Each expected string fixes the exact field width as well as the value.
 */
#include "EditFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lf;

TEST(EditFormatWrite, FixedPointIsRightAlignedAndRounded) {
    EXPECT_EQ(F(1.0157, 6, 4), "1.0157");
    EXPECT_EQ(F(-1.47287, 9, 4), "  -1.4729");
    EXPECT_EQ(F(0.5, 10, 6), "  0.500000");
    EXPECT_EQ(F(2.0, 6, 2), "  2.00");
    EXPECT_EQ(F(0.00005, 8, 4), "  0.0001");
}

TEST(EditFormatWrite, TooWideNumbersFillTheFieldWithAsterisks) {
    EXPECT_EQ(F(1000.0, 6, 3), "******");
    EXPECT_EQ(F(-100.0, 6, 3), "******");
    EXPECT_EQ(I(1000, 3), "***");
    EXPECT_EQ(I(-10, 2), "**");
    EXPECT_EQ(I(42, 4), "  42");
}

TEST(EditFormatWrite, LeadingZeroIsDroppedOnlyWhenThatMakesItFit) {
    EXPECT_EQ(F(-0.5, 6, 4), "-.5000");
    EXPECT_EQ(F(0.25, 5, 4), ".2500");
    EXPECT_EQ(F(0.25, 6, 4), "0.2500");
}

TEST(EditFormatWrite, NegativeValuesRoundingToZeroKeepTheirSign) {
    EXPECT_EQ(F(-0.00001, 6, 3), "-0.000");
    EXPECT_EQ(F(0.0, 6, 3), " 0.000");
}

TEST(EditFormatWrite, NonFiniteValuesAreSpelledOut) {
    EXPECT_EQ(F(std::nan(""), 10, 6), "       NaN");
    EXPECT_EQ(F(std::numeric_limits<double>::infinity(), 10, 6), "  Infinity");
    EXPECT_EQ(F(-std::numeric_limits<double>::infinity(), 6, 3), "  -Inf");
}

TEST(EditFormatWrite, MachineReadFieldsWidenInsteadOfAsterisks) {
    // Where the ordinary forms give asterisks, these widen and keep one leading blank: -123.25 at
    // six decimals is eleven characters, and the result is twelve.
    EXPECT_EQ(Fwide(0.5, 10, 6), "  0.500000");
    EXPECT_EQ(Fwide(-123.25, 10, 6), " -123.250000");
    EXPECT_EQ(Iwide(1000, 3), " 1000");
    EXPECT_EQ(Iwide(7, 3), "  7");
}

TEST(EditFormatWrite, TextFieldsCutOrPad) {
    EXPECT_EQ(A("BUS", 5), "BUS  ");
    EXPECT_EQ(A("LONGERNAME", 4), "LONG");
    EXPECT_EQ(Aright("BUS", 5), "  BUS");
    EXPECT_EQ(X(3), "   ");
    // Widths count characters: a UTF-8 sequence is one, a stray byte is one.
    EXPECT_EQ(A("PEÑA", 6), "PEÑA  ");
    EXPECT_EQ(A("AÑO", 2), "AÑ");
    EXPECT_EQ(A("AB€", 3), "AB€");
    EXPECT_EQ(Aright("Ñ", 3), "  Ñ");
    EXPECT_EQ(A("\xD1O", 3), "\xD1O "); // one-byte code
    EXPECT_EQ(A("\xC3(", 3), "\xC3( "); // broken sequence
    // Overlong forms, surrogates and values past U+10FFFF are stray bytes, one
    // column each; the first well-formed value past each gap is one column.
    const struct {
        const char* text;
        int columns;
    } rows[] = {
        {"\xC0\x80", 2},         {"\xC1\xBF", 2},         {"\xC2\x80", 1},
        {"\xE0\x9F\xBF", 3},     {"\xE0\xA0\x80", 1},     {"\xED\x9F\xBF", 1},
        {"\xED\xA0\x80", 3},     {"\xED\xBF\xBF", 3},     {"\xEE\x80\x80", 1},
        {"\xF0\x8F\xBF\xBF", 4}, {"\xF0\x90\x80\x80", 1}, {"\xF4\x8F\xBF\xBF", 1},
        {"\xF4\x90\x80\x80", 4}, {"\xF5\x80\x80\x80", 4},
    };
    // Asking for one column more than listed must add exactly one blank, which holds only if the
    // text counts as that many columns.
    for (const auto& row : rows) {
        const std::string text = row.text;
        EXPECT_EQ(A(text, row.columns + 1), text + " ") << testing::PrintToString(text);
    }
}

TEST(EditFormatRead, ImpliedDecimalsApplyOnlyWithoutAPoint) {
    // Without a point the last d digits are decimals: "1060" with 3 is 1.060 and "-39" is -0.039;
    // with a point, or with 0 decimals, the digits stand as written.
    EXPECT_DOUBLE_EQ(*readF("  1060", 3), 1.060);
    EXPECT_DOUBLE_EQ(*readF(" 1.060", 3), 1.060);
    EXPECT_DOUBLE_EQ(*readF("    1.", 0), 1.0);
    EXPECT_DOUBLE_EQ(*readF("       3", 0), 3.0);
    EXPECT_DOUBLE_EQ(*readF("  -39", 3), -0.039);
}

TEST(EditFormatRead, BlanksAreIgnoredAndABlankFieldIsZero) {
    // Blanks are dropped anywhere in the field, so " 1 . 5" reads 1.5 and an all-blank field reads
    // 0.
    EXPECT_DOUBLE_EQ(*readF("      ", 4), 0.0);
    EXPECT_DOUBLE_EQ(*readF(" 1 . 5", 4), 1.5);
}

TEST(EditFormatRead, ExponentsAreAccepted) {
    EXPECT_DOUBLE_EQ(*readF("1.0E-4", 4), 1.0e-4);
    // D works as E, and a sign after the digits starts an exponent: "1.5-2" is 1.5 × 10⁻², i.e.
    // 0.015.
    EXPECT_DOUBLE_EQ(*readF("  2.5D1", 0), 25.0);
    EXPECT_DOUBLE_EQ(*readF(" 1.5-2", 0), 0.015);
}

TEST(EditFormatRead, AnythingElseIsAReadError) {
    // A letter, a lone sign, two points, an exponent without digits, and exponents beyond a
    // double's range all give an empty result.
    EXPECT_FALSE(readF("  1.2A", 3));
    EXPECT_FALSE(readF("   -  ", 3));
    EXPECT_FALSE(readF("1.2.3 ", 3));
    EXPECT_FALSE(readF("1E", 3));
    EXPECT_FALSE(readF("1E999999", 0));
    EXPECT_FALSE(readF("9E400", 0));
}

TEST(EditFormatRead, ColumnsPastTheRecordEndReadAsBlanks) {
    // Columns are 1-based and count characters: from column 5, width 4, "ABCDEF" gives "EF" and
    // two blanks, and in "ÑANDÚ 1.5" column 5 is Ú.
    EXPECT_EQ(column("ABCDEF", 5, 4), "EF  ");
    EXPECT_EQ(column("AB", 10, 3), "   ");
    EXPECT_EQ(column("ÑANDÚ 1.5", 5, 5), "Ú 1.5");
}
