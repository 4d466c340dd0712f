/*
 * Unit tests for axis text and tick placement. They cover unit and exponent label texts and their
 * measured width, fixed-point tick labels and legend numbers, and the pixel positions of linear,
 * log and dB ticks and grid lines. They also check where a log x axis puts its unit among the
 * decade labels. Each check feeds an axis and a label environment straight into the label and tick
 * functions, with no chart.
 */
#include "AxisLabels.h"
#include "AxisScale.h"
#include "ChartNumbers.h"
#include "FixedMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The factor always equals 10 to the engineering exponent, so the two never disagree; exponent 3
// gives factor 1000 and exponent -6 gives 1e-6.
SAxis LinearAxis(std::uint8_t kind, int engExponent, EScaleType scale = stLin) {
    SAxis a;
    a.scaleType = scale;
    a.kind = kind;
    a.engExponent = engExponent;
    a.factor = static_cast<float>(std::pow(10.0, engExponent));
    return a;
}

// One row of the unit table: the axis kind and exponent, the curves and x variable the label
// environment gets, the unit and exponent texts expected, and the scale, which is linear unless a
// row names one.
struct UnitCase {
    const char* name;
    std::uint8_t kind;
    int engExponent;
    std::vector<SCurveParam> curves;
    SXVarParam xVar;
    const char* unit;
    const char* exponent;
    EScaleType scale = stLin;
};

} // namespace

TEST(UnitLabel, BracketsPrefixesAndFactors) {
    // Only the kind-2 row expects amperes and the kind-1 rows expect volts, so which curves count
    // toward an axis's unit depends on the axis kind and each curve's second field.
    const std::vector<SCurveParam> volts{{0, 0, 'V'}, {0, 0, 'V'}, {0, 1, 'A'}};
    const std::vector<SCurveParam> mixed{{0, 0, 'V'}, {0, 0, 'A'}};
    const std::vector<SCurveParam> unknown{{0, 0, 'V'}, {0, 0, 0}};
    const std::vector<SCurveParam> degrees{{0, 0, 0xB0}};
    // The two-letter unit 'm','s' reads as "[ms]" at exponent 0 and "[kms]" at exponent 3, so a
    // prefix is put before both letters.
    const SXVarParam seconds{true, 's', 0}, millis{true, 'm', 's'}, notTime{false, 's', 0};
    const SXVarParam hertz{true, 'H', 'z'};
    // Rows with mixed units or a curve with no unit get no bracket. With a factor other than 1
    // they show "*10" with the exponent raised, and so does exponent 15, which is past the last
    // prefix in the table (tera, 12).
    const UnitCase cases[] = {
        {"volts", 1, 0, volts, seconds, "[V]", ""},
        {"kilovolts", 1, 3, volts, seconds, "[kV]", ""},
        {"right axis amperes", 2, -3, volts, seconds, "[mA]", ""},
        {"micro", 1, -6, volts, seconds, "[uV]", ""},
        {"tera", 1, 12, volts, seconds, "[TV]", ""},
        {"mixed units, factor 1", 1, 0, mixed, seconds, "", ""},
        {"mixed units, factor", 1, 3, mixed, seconds, "*10", "3"},
        {"a curve without unit", 1, 0, unknown, seconds, "", ""},
        {"exponent beyond SI prefixes", 1, 15, volts, seconds, "*10", "15"},
        {"degree sign", 1, 0, degrees, seconds, "[\xB0]", ""},
        {"x seconds", 0, 0, volts, seconds, "[s]", ""},
        {"x milliseconds", 0, -3, volts, seconds, "[ms]", ""},
        {"x two-letter unit", 0, 0, volts, millis, "[ms]", ""},
        {"x two-letter unit, thousands", 0, 3, volts, millis, "[kms]", ""},
        {"x not time", 0, 3, volts, notTime, "*10", "3"},
        // A log axis reads its decades in the base unit, whatever the linear scale had.
        {"log y after 100-200 kV", 1, 3, volts, seconds, "[V]", "", stLog},
        {"log x after 0-10 kHz", 0, 3, volts, hertz, "[Hz]", "", stLog},
        {"log y, exponent beyond prefixes", 1, 15, volts, seconds, "[V]", "", stLog},
        {"log x not time", 0, 3, volts, notTime, "", "", stLog},
    };
    for (const UnitCase& c : cases) {
        SLabelEnv env;
        env.autoLabel = true;
        env.curves = c.curves;
        env.xVar = c.xVar;
        // Both texts start as "old", so a row that expects "" shows the old text is replaced and
        // not kept.
        SUnitText t{"old", "old"};
        BuildUnitTexts(LinearAxis(c.kind, c.engExponent, c.scale), env, t);
        EXPECT_EQ(t.unit, c.unit) << c.name;
        EXPECT_EQ(t.exponent, c.exponent) << c.name;
    }
}

// A user label keeps both texts as they are, even on a linear x axis with factor 1000 that would
// otherwise be relabelled; once userLabel is off the same texts are overwritten.
TEST(UnitLabel, UserTextsStayAndLogAxesDropTheLinearText) {
    SLabelEnv env;
    env.autoLabel = true;
    SUnitText t{"[Hz]", "x"};
    env.userLabel = true;
    BuildUnitTexts(LinearAxis(0, 3), env, t);
    EXPECT_EQ(t.unit, "[Hz]");
    EXPECT_EQ(t.exponent, "x");

    env.userLabel = false;
    SAxis log;
    log.scaleType = stLog;
    BuildUnitTexts(log, env, t); // an x axis that is not time has no unit to show
    EXPECT_EQ(t.unit, "");
    EXPECT_EQ(t.exponent, "");

    SAxis db;
    db.scaleType = stDB;
    EXPECT_TRUE(BuildUnitTexts(db, env, t));
    EXPECT_EQ(t.unit, "dB");
}

// FixedMetrics gives fixed glyph widths: here 5 pixels per character of "*10" and 4 for the raised
// "6", plus one pixel, 3*5 + 4 + 1 = 20.
TEST(UnitLabel, MeasuredWidthIsTextPlusRaisedPlusOne) {
    FixedMetrics m;
    SLabelEnv env = TestEnv(m);
    SUnitText t;
    EXPECT_EQ(MeasureUnitLabel(LinearAxis(1, 6), env, t), 3 * 5 + 1 * 4 + 1); // "*10" "6"
}

// Scaling 0 to 0.005 s picks engineering exponent -3, so the seconds unit takes the milli prefix;
// error 0 is the success result.
TEST(UnitLabel, SecondsAxisScaledToFiveMillisecondsShowsMs) {
    FixedMetrics m;
    SLabelEnv env = TestEnv(m);
    env.autoLabel = true;
    env.xVar = {true, 's', 0};
    SAxis x;
    SUnitText t;
    ASSERT_EQ(ScaleAxis(x, 0, 0.005f, 4, false, env, t).error, 0);
    BuildUnitTexts(x, env, t);
    EXPECT_EQ(x.engExponent, -3);
    EXPECT_EQ(t.unit, "[ms]");
}

TEST(TickLabels, FixedPointWithPrecisionFive) {
    EXPECT_EQ(TickLabel(0.30000001f, 1), "0.3");
    EXPECT_EQ(TickLabel(-1.49e-8f, 1), "0.0"); // accumulated error at zero is not "-0.0"
    EXPECT_EQ(TickLabel(100, 0), "100");
    EXPECT_EQ(TickLabel(12.5f, 2), "12.50");
    EXPECT_EQ(TickLabel(-2.5f, -1), "-3"); // negative decimals count as 0
    EXPECT_EQ(TickLabel(0.1234567f, 6), "0.123460");
}

// Small values switch to exponent form with the digit count as precision: 0.005 gives "5.000E-03".
// Values such as 0.5 and -2.25 keep plain form with no trailing zeros, and 123.456 rounds to four
// digits, "123.5".
TEST(TickLabels, LegendNumbers) {
    EXPECT_EQ(chartnum::MyFloatToStrF(0.0f, 4), "0");
    EXPECT_EQ(chartnum::MyFloatToStrF(0.005f, 4), "5.000E-03");
    EXPECT_EQ(chartnum::MyFloatToStrF(0.5f, 4), "0.5");
    EXPECT_EQ(chartnum::MyFloatToStrF(-2.25f, 4), "-2.25");
    EXPECT_EQ(chartnum::MyFloatToStrF(123.456f, 4), "123.5");
    EXPECT_EQ(chartnum::MyFloatToStrF(1e-7f, 3), "1.00E-07");
}

// Rows from 200 (the bottom) up to 100 in steps of 20 give six ticks with values 0, 10, ..., 50;
// everyOther labels only 0, 20 and 40 but still returns every tick.
TEST(LinearTicks, EveryOtherTickLabelledAllDrawn) {
    SAxis a;
    a.lower = 0;
    a.spacing = 10;
    a.everyOther = true;
    const auto ticks = LinearYTicks(a, 100, 200, 20);
    ASSERT_EQ(ticks.size(), 6u); // rows 200, 180, ..., 100
    EXPECT_EQ(ticks[0].pos, 200);
    EXPECT_EQ(ticks[5].pos, 100);
    std::vector<std::string> labels;
    for (const STick& t : ticks)
        labels.push_back(t.labelled ? t.text : "-");
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "-", "20", "-", "40", "-"}));
}

// The bar margin of 10 moves the ends to 60 and 440, and 380 pixels over eight gaps is 47.5. Grid
// columns round half up and leave out both ends: 60 + 47.5 = 107.5 becomes 108.
TEST(LinearTicks, XColumnsStayInsideTheBarMargins) {
    SAxis a;
    a.lower = 0.1f;
    a.spacing = 0.1f;
    a.decimals = 1;
    const auto ticks = LinearXTicks(a, 50, 450, 10, 47.5f);
    ASSERT_EQ(ticks.size(), 9u);
    EXPECT_EQ(ticks.front().pos, 60);
    EXPECT_EQ(ticks.back().pos, 440);
    EXPECT_EQ(ticks.back().text, "0.9");
    EXPECT_EQ(LinearXGridColumns(60, 380, 47.5f),
              (std::vector<int>{108, 155, 203, 250, 298, 345, 393}));
    // Grid rows step up from the bottom (200) and leave out both ends: 175, 150, 125.
    EXPECT_EQ(LinearYGridRows(100, 200, 25), (std::vector<int>{175, 150, 125}));
}

// Zero, negative, NaN or infinite pixel spacing gives no ticks or grid lines at all. A spacing of
// 1e-6 over 100 pixels would give about 1e8 ticks and is capped at kMaxTicks.
TEST(LinearTicks, UnusableSpacingDrawsNoTicksAndTinySpacingIsBounded) {
    SAxis a;
    a.spacing = 1;
    for (float px : {0.0f, -3.0f, NAN, INFINITY}) {
        EXPECT_TRUE(LinearYTicks(a, 0, 100, px).empty());
        EXPECT_TRUE(LinearXTicks(a, 0, 100, 0, px).empty());
        EXPECT_TRUE(LinearYGridRows(0, 100, px).empty());
        EXPECT_TRUE(LinearXGridColumns(0, 100, px).empty());
    }
    EXPECT_EQ(LinearYTicks(a, 0, 100, 1e-6f).size(), static_cast<std::size_t>(kMaxTicks));
}

// Decades -3 to 3 read as -60 to 60 dB, 20 dB each. About 100 pixels a decade gives density 3 with
// a tick every 10 dB (13 ticks), about 50 gives one tick per decade (7), and 25 leaves only the
// two ends.
TEST(DecadeTicks, DBDensityFollowsTheRoomPerDecade) {
    SAxis a;
    a.scaleType = stDB;
    a.lowDecade = -3;
    a.highDecade = 3;
    const SDecadeTicks tall = DBTicks(a, 0, 599, true, 14);
    EXPECT_EQ(tall.density, 3);
    ASSERT_EQ(tall.ticks.size(), 13u);
    EXPECT_EQ(tall.ticks.front().text, "-60"); // from the bottom up
    EXPECT_EQ(tall.ticks.front().pos, 599);
    EXPECT_EQ(tall.ticks[1].text, "-50");
    EXPECT_EQ(tall.ticks.back().text, "60");
    EXPECT_EQ(tall.ticks.back().pos, 0);

    const SDecadeTicks mid = DBTicks(a, 0, 299, false, 14);
    EXPECT_EQ(mid.density, 2);
    ASSERT_EQ(mid.ticks.size(), 7u);
    EXPECT_EQ(mid.ticks[1].pos, 50);
    EXPECT_EQ(mid.ticks[1].text, "-40");

    const SDecadeTicks shortAxis = DBTicks(a, 0, 150, true, 14);
    EXPECT_EQ(shortAxis.density, 1);
    ASSERT_EQ(shortAxis.ticks.size(), 2u);
    EXPECT_EQ(shortAxis.ticks[0].text, "-60");
    EXPECT_EQ(shortAxis.ticks[1].text, "60");
}

// Decades 0 to 2 over rows 100 to 500 put the decade ticks at 100, 300 and 500. Each decade then
// gets minor ticks at 2, 4, 6 and 8, e.g. 100 + log10(2) * 200.5 = 160.
TEST(DecadeTicks, LogMinorTicksAndExactLastDecade) {
    SAxis a;
    a.scaleType = stLog;
    a.lowDecade = 0;
    a.highDecade = 2;
    const SDecadeTicks t = LogTicks(a, 100, 500, false, 12);
    EXPECT_EQ(t.density, 3);
    std::vector<int> decades, minors;
    for (const STick& k : t.ticks)
        (k.minor ? minors : decades).push_back(k.pos);
    EXPECT_EQ(decades, (std::vector<int>{100, 300, 500}));
    // log10(2, 4, 6, 8) x 200.5 pixels per decade
    EXPECT_EQ(minors, (std::vector<int>{160, 220, 256, 281, 360, 420, 456, 481}));
    EXPECT_EQ(t.ticks[0].text, "10");
    EXPECT_EQ(t.ticks[0].raised, "0");

    const SDecadeTicks y = LogTicks(a, 100, 140, true, 12); // 20 px per decade: ends only
    EXPECT_EQ(y.density, 1);
    ASSERT_EQ(y.ticks.size(), 2u);
    EXPECT_EQ(y.ticks[0].pos, 140); // 10^0 at the bottom
    EXPECT_EQ(y.ticks[1].pos, 100);
    EXPECT_EQ(y.ticks[1].raised, "2");
}

// A zero span (100 to 100) or a reversed one (100 to 50) gives no ticks. A single decade over 300
// pixels still gives a tick raised "0", and a font height of 0 still yields ticks.
TEST(DecadeTicks, EmptySpanOrSingleDecadeNeverDivideByZero) {
    SAxis a;
    a.lowDecade = a.highDecade = 0;
    EXPECT_TRUE(LogTicks(a, 100, 100, true, 12).ticks.empty());
    EXPECT_TRUE(DBTicks(a, 100, 50, false, 12).ticks.empty());
    EXPECT_EQ(LogTicks(a, 0, 300, false, 12).ticks.front().raised, "0");
    EXPECT_FALSE(DBTicks(a, 0, 300, false, 0).ticks.empty());
}

TEST(DecadeTicks, LogXUnitStandsBetweenTheLastTwoLabelsOrTheOneBeforeGivesWay) {
    SDecadeTicks d;
    for (int pos : {0, 100, 200})
        d.ticks.push_back({pos, true, "10", "0", false});
    d.ticks.insert(d.ticks.begin() + 2, STick{130, false, "", "", true}); // a minor tick
    const std::vector<int> widths{20, 20, 0, 20};
    // Room 110 .. 190 between the labels: the unit's centre at 150.
    SUnitPlace at = LogXUnitPlace(d, widths, 30, 2, -1);
    EXPECT_EQ(at.pos, 150);
    EXPECT_EQ(at.givesWay, -1);
    // 76 pixels of room (80 less a gap each side) is too little for 80: the label at 100
    // gives way and the unit takes the room 10 .. 190.
    at = LogXUnitPlace(d, widths, 80, 2, -1);
    EXPECT_EQ(at.pos, 100);
    // givesWay is the index in d.ticks of the label that is dropped (1, the tick at 100); -1 means
    // none is dropped.
    EXPECT_EQ(at.givesWay, 1);
    // y: halfway between the top two labelled decades; nothing labelled: the fallback.
    EXPECT_EQ(LogYUnitRow(d, -1), 150);
    EXPECT_EQ(LogXUnitPlace(SDecadeTicks{}, {}, 10, 2, -7).pos, -7);
}
