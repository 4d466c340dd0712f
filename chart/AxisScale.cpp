/*
 * Scales chart axes: it picks rounded ends, a tick count, spacing, an engineering factor and label
 * decimals for each axis, then the room its labels need. ScaleXY runs ScaleAxis on the x and left
 * y axes, and on the right y axis when a second one is set. Unless exact ends were asked for, it
 * copies the resulting data ends into the displayed rectangle. ScaleAxis runs ScaleAxisEnds first,
 * then AxisLabelWidth, which reads the spacing, decimals and factor that the first step wrote into
 * the same SAxis. Linear ends are rounded through SDigits, a four-digit mantissa split, while
 * other scale types snap to whole decades; problems come back as EScaleMsg codes that ScaleMessage
 * turns into text, caption and icon.
 */
#include "AxisScale.h"

#include "ChartNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using chartnum::ExponentOf;
using chartnum::ReadBack;
using chartnum::SignedExp3;

// Each code gets a text, caption, icon and flag; None, or any value the switch does not list,
// yields a default-constructed message.
SScaleMessage ScaleMessage(EScaleMsg msg) {
    auto logText = [](const char* axis) {
        return std::string("Cannot create a log scale on the ") + axis +
               "\nbecause the range contains null or negative values\n\nPlease change the "
               "variable to be plot, or the " +
               axis + " range or choose a linear scale";
    };
    switch (msg) {
    case EScaleMsg::LogRangeX:
        return {logText("x-axis"), "Invalid Request", EMsgIcon::Warning, false};
    case EScaleMsg::LogRangeY:
        return {logText("y-axis"), "Invalid Request", EMsgIcon::Warning, false};
    case EScaleMsg::NotFinite:
        return {"Cannot scale an axis whose range is not a finite number", "Invalid Request",
                EMsgIcon::Warning, false};
    case EScaleMsg::NoBetterScales:
        return {"Sorry, cannot find better scales for these axes!", "Apologise",
                EMsgIcon::Information, false};
    case EScaleMsg::AxisType:
        return {"Unexpected Error \"AxisType\"\nPlease, contact program maintenance",
                "Unexpected Error", EMsgIcon::Error, true};
    case EScaleMsg::None:
        break;
    }
    return {};
}

namespace {

double Pow10(int e) {
    return std::pow(10.0, e);
}

// Mantissa digits in thousandths: 9.870 -> 9870.
unsigned Thousandths(const SDigits& d) {
    return d.lead * 1000 + d.d1 * 100 + d.d2 * 10 + d.d3;
}

void SetThousandths(SDigits& d, unsigned m) {
    d.lead = m / 1000;
    d.d1 = m / 100 % 10;
    d.d2 = m / 10 % 10;
    d.d3 = m % 10;
}

void Split(SDigits& d, float v) {
    d = SDigits{};
    d.value = d.rounded = v;
    // The SignedExp3 text is read by position: the sign at 0, the lead digit at 1, three decimals
    // at 3 to 5, and the exponent after the 'e' at 6.
    const std::string t = SignedExp3(v);
    if (t.size() < 9 || t[2] != '.' || t[6] != 'e') return; // not finite: callers reject it
    d.sign = t[0];
    d.lead = static_cast<unsigned>(t[1] - '0');
    d.d1 = static_cast<unsigned>(t[3] - '0');
    d.d2 = static_cast<unsigned>(t[4] - '0');
    d.d3 = static_cast<unsigned>(t[5] - '0');
    d.exponent = std::atoi(t.c_str() + 7);
}

// Moves the digits right by n places onto exponent e (zeros enter at the left).
void ShiftTo(SDigits& d, int n, int e) {
    // Each division by ten pushes one digit out on the right, and that digit is lost: 5.430e1
    // moved onto exponent 3 becomes 0.054e3.
    unsigned m = Thousandths(d);
    for (int i = 0; i < n; ++i)
        m /= 10;
    SetThousandths(d, m);
    d.exponent = e;
}

// Rounding step in thousandths of the mantissa; 0 for an invalid request.
unsigned StepOf(unsigned position, unsigned step) {
    // Rows are the digit position and columns the step. Step k rounds to 1/k of a unit at that
    // position: position 1 rounds to 1, 0.5 or 0.2, position 2 to 0.1, 0.05 or 0.02, and position
    // 3 to 0.01 whatever the step.
    static const unsigned table[3][3] = {{1000, 500, 200}, {100, 50, 20}, {10, 10, 10}};
    const int s = step == 1 ? 0 : step == 2 ? 1 : step == 5 ? 2 : -1;
    if (position < 1 || position > 3 || s < 0) return 0;
    return table[position - 1][s];
}

float Compose(const SDigits& d, unsigned m) {
    m -= m % 10; // only the leading digit and two decimals enter
    const int e = d.exponent - 3;
    // Thousandths scaled back: m 9870 on exponent 2 gives 9870 × 10^-1 = 987.
    const double v = e >= 0 ? m * Pow10(e) : m / Pow10(-e);
    return static_cast<float>(d.sign == '-' ? -v : v);
}

} // namespace

void BeginRounding(SDigits& lower, SDigits& upper, float a, float b) {
    Split(lower, a);
    Split(upper, b);
    const int diff = upper.exponent - lower.exponent;
    if (diff == 0) return;
    // When the ends are up to three decades apart and the larger-exponent end is nonzero, the
    // other end is shifted onto that exponent. So 54.3 against 1200 becomes 0.054e3.
    if (diff >= 1 && diff <= 3 && upper.lead != 0) {
        ShiftTo(lower, diff, upper.exponent);
    } else if (diff >= -3 && diff <= -1 && lower.lead != 0) {
        ShiftTo(upper, -diff, lower.exponent);
    } else {
        // Otherwise the end of smaller magnitude becomes zero on the other end's exponent: 0.001
        // against 500 turns the lower end into 0.000e2.
        SDigits& small = std::fabs(a) >= std::fabs(b) ? upper : lower;
        const int e = &small == &upper ? lower.exponent : upper.exponent;
        SetThousandths(small, 0);
        small.exponent = e;
    }
}

float Plus(const SDigits& d, unsigned position, unsigned step) {
    const unsigned s = StepOf(position, step);
    if (s == 0) return d.value;
    const unsigned m = Thousandths(d);
    // Rounds the mantissa magnitude up to a multiple of the step: 9870 with step 1000 becomes
    // 10000, i.e. 10.00 on the same exponent. Because it works on magnitudes, a negative value
    // moves down.
    return Compose(d, (m + s - 1) / s * s);
}

float Minus(const SDigits& d, unsigned position, unsigned step) {
    const unsigned s = StepOf(position, step);
    if (s == 0) return d.value;
    // Rounds the magnitude down, e.g. 1300 with step 1000 to 1000; a negative value therefore
    // moves up.
    return Compose(d, Thousandths(d) / s * s);
}

bool AllowsZero(float lower, float upper, int ticks) {
    for (int k = 0; k < ticks; ++k) {
        // The range is split into ticks + 1 intervals, and the tick positions k = 0 to ticks - 1
        // from the lower end are tested against an absolute 0.001.
        const double spacing = (double(upper) - lower) / (ticks + 1);
        if (std::fabs(lower + k * spacing) < 0.001) return true;
    }
    return false;
}

int ComputeTic(float lower, float upper, int c) {
    // A negative budget yields 0. An empty, reversed or non-finite range returns the budget
    // unchanged.
    if (c < 0) return 0;
    const double range = double(upper) - lower;
    if (!std::isfinite(range) || range <= 0) return c;
    const std::string r = chartnum::Exp3(range);
    if (r.size() < 4 || r[1] < '0' || r[1] > '9' || r[3] < '0' || r[3] > '9') return c;
    // R joins the digits at positions 1 and 3 of the range's Exp3 text into one two-digit number.
    const int R = 10 * (r[1] - '0') + (r[3] - '0');

    std::string text[4];
    int p[4];
    bool z[4];
    // The candidates are c to c + 3 ticks, which split R into c + 1 to c + 4 intervals. p counts
    // the decimals of each step text, and z marks whether a tick falls on zero.
    for (int i = 0; i < 4; ++i) {
        text[i] = chartnum::Print("%7.4f", double(R) / (c + i + 1));
        p[i] = chartnum::DecimalsOf(text[i]);
        z[i] = AllowsZero(lower, upper, c + i);
    }
    // Set A holds the candidates with the fewest decimals (m, capped at 5); set B holds those with
    // one or two decimals more.
    const int m = std::min(5, *std::min_element(p, p + 4));
    bool inA[4], inB[4];
    for (int i = 0; i < 4; ++i) {
        inA[i] = p[i] == m;
        inB[i] = p[i] == m + 1 || p[i] == m + 2;
    }
    bool inK[4];
    auto pick = [&](const bool* set, bool withZero) {
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            inK[i] = set[i] && (!withZero || z[i]);
            any = any || inK[i];
        }
        return any;
    };
    // When the range crosses zero, a tick on zero is sought first in A and then in B; if neither
    // has one, A is taken without it.
    if (double(lower) * upper < 0) {
        if (!pick(inA, true) && !pick(inB, true)) pick(inA, false);
    } else {
        pick(inA, false);
    }
    // Prefer steps ending in 0, then 5, then an even digit, scanning from the most ticks.
    auto charAt = [&](int i) {
        const std::size_t pos = static_cast<std::size_t>(p[i]) + 1;
        return pos < text[i].size() ? text[i][pos] : '\0';
    };
    for (const char* wanted : {"0", "5", "2468"}) {
        for (int i = 3; i >= 0; --i) {
            const char ch = charAt(i);
            if (inK[i] && ch != '\0' && std::strchr(wanted, ch)) return c + i;
        }
    }
    // When no candidate has a preferred digit, the largest one left in K is taken. If K is empty,
    // which happens when every p is above 5, the budget itself is returned.
    for (int i = 3; i >= 0; --i)
        if (inK[i]) return c + i;
    return c;
}

int ComputeDecimals(float lower, float spacing, bool everyOther) {
    // Only drawn labels are checked: those m and 2m spacings above lower, with m equal to 2 under
    // every-other labelling.
    const int m = everyOther ? 2 : 1;
    int result = 0;
    for (int k : {m, 2 * m}) {
        const std::string s =
            chartnum::StripTrailingZeros(chartnum::Print("%+.4f", lower + double(k) * spacing));
        const auto point = s.find('.');
        int decimals = point == std::string::npos ? 0 : static_cast<int>(s.size() - point - 1);
        // A text longer than 7 characters, sign included, is capped at 2 decimals. Example: lower
        // 0 and spacing 0.25 check 0.25 and 0.5, giving 2.
        if (static_cast<int>(s.size()) - 1 > 6 && decimals >= 2) decimals = 2;
        result = std::max(result, decimals);
    }
    return result;
}

int EngineeringExponent(int e) {
    // Exponents -1 to 3 keep a factor of 1; others step to a multiple of 3: 4 and 5 give 3, 6
    // gives 6, -2 to -4 give -3, and -5 gives -6.
    if (e > -2 && e < 4) return 0;
    return ((e < 0 ? e - 1 : e) / 3) * 3;
}

namespace {

SAxisResult ScaleDecades(SAxis& axis, float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return {1, EScaleMsg::NotFinite};
    if (!(a > 0 && b > 0)) return {1, axis.kind == 0 ? EScaleMsg::LogRangeX : EScaleMsg::LogRangeY};
    const std::string tb = SignedExp3(b);
    axis.lowDecade = ExponentOf(a);
    // The top decade is one above b's exponent unless b's four-digit text starts "+1.000", that
    // is, b is a power of ten to four digits.
    axis.highDecade = ExponentOf(b) + (tb.compare(0, 6, "+1.000") == 0 ? 0 : 1);
    // Ends within one decade (a constant 1.0) still span a whole decade.
    axis.highDecade = std::max(axis.highDecade, axis.lowDecade + 1);
    axis.everyOther = false;
    axis.tickMode = 1;
    axis.factor = 1;
    axis.spacing = 1; // one decade
    axis.lower = axis.lowerData = static_cast<float>(Pow10(axis.lowDecade));
    axis.upper = axis.upperData = static_cast<float>(Pow10(axis.highDecade));
    return {};
}

} // namespace

SAxisResult ScaleAxisEnds(SAxis& axis, float a, float b, int d, bool keep) {
    if (axis.scaleType != stLin) return ScaleDecades(axis, a, b);
    if (!std::isfinite(a) || !std::isfinite(b)) return {1, EScaleMsg::NotFinite};

    axis.everyOther = false;
    // Both ends are rounded to four significant digits before they are compared.
    const float ar = static_cast<float>(ReadBack(SignedExp3(a)));
    const float br = static_cast<float>(ReadBack(SignedExp3(b)));
    int e = 0;
    // Kept ends are flat only when equal: their 4-digit roundings may coincide
    // on a deep zoom (1000 .. 1000.5).
    if (keep ? a == b : ar == br) {
        const double v = keep ? a : ar;
        if (v > 0) {
            // A flat range is widened around its value: 5 gives 0 .. 10 with spacing 5, -5 gives
            // -10 .. 0, and 0 gives -1 .. 1. tickMode 0 marks such a range.
            axis.lower = 0, axis.upper = static_cast<float>(2 * v), axis.spacing = float(v);
        } else if (v < 0) {
            axis.lower = static_cast<float>(2 * v), axis.upper = 0, axis.spacing = float(-v);
        } else {
            axis.lower = -1, axis.upper = 1, axis.spacing = 1;
        }
        axis.tickMode = 0;
        e = ExponentOf(v);
    } else {
        SDigits lo, up;
        BeginRounding(lo, up, ar, br);
        if (keep) {
            // Kept ends are the caller's values, not their 4-digit rounding.
            axis.lower = a;
            axis.upper = b;
            // A zero end gives tickMode 2. Ends differing by less than 0.01 % of b give 1, and all
            // others give 2.
            if (a == b)
                axis.tickMode = 0;
            else if (a == 0 || b == 0)
                axis.tickMode = 2;
            else
                axis.tickMode = std::fabs((double(a) - b) / b) >= 0.0001 ? 2 : 1;
        } else {
            const double mb = br * Pow10(-up.exponent), ma = ar * Pow10(-lo.exponent);
            // A mantissa span of exactly 1.2 whose upper end has two zero final decimals, such as
            // 0 .. 1.2, is kept as it stands.
            if (std::fabs(mb - ma - 1.2) < 0.00001 && up.d2 == 0 && up.d3 == 0) {
                axis.lower = ar;
                axis.upper = br;
                axis.tickMode = 2;
            } else {
                using Round = float (*)(const SDigits&, unsigned, unsigned);
                Round roundUp = Plus, roundLo = Plus;
                // Rounding works on magnitudes, so the direction is chosen to widen the range: for
                // two positive ends lower uses Minus and upper uses Plus, for two negative ends it
                // is the reverse, and across zero both use Plus.
                if (double(ar) * br > 0 && std::fabs(ar) > std::fabs(br))
                    roundUp = Minus;
                else if (double(ar) * br > 0)
                    roundLo = Minus;
                axis.tickMode = 1;
                // Tries coarse to fine rounding, positions 1 to 3 with steps 1, 2 and 5, and keeps
                // the first pair whose span the data fill to at least 80.001 %. For 0.13 .. 0.87
                // the first try gives 0.1 .. 0.9, filled 92.5 %.
                for (unsigned pos = 1; pos <= 3 && axis.tickMode != 2; ++pos) {
                    bool stop = false;
                    for (unsigned step : {1u, 2u, 5u}) {
                        up.rounded = roundUp(up, pos, step);
                        lo.rounded = roundLo(lo, pos, step);
                        const double r = double(up.rounded) - lo.rounded;
                        // If both ends round onto one value the search ends, no finer position is
                        // tried, and the four-digit ends are used.
                        if (r == 0) {
                            stop = true;
                            break;
                        }
                        if ((double(br) - ar) / r >= 0.80001) {
                            axis.lower = lo.rounded;
                            axis.upper = up.rounded;
                            axis.tickMode = 2;
                            break;
                        }
                    }
                    if (stop) break;
                }
                // If no rounding fitted, the four-digit ends stay and tickMode remains 1.
                if (axis.tickMode != 2) {
                    axis.lower = ar;
                    axis.upper = br;
                }
            }
        }
        const float ru = axis.upper, rl = axis.lower;

        int g;
        if (axis.tickMode == 2) {
            g = ComputeTic(axis.lower, axis.upper, d);
            // When ComputeTic returns the budget itself, every-other labelling is turned on and
            // the spacing is halved, which doubles the intervals.
            if (g == d) axis.everyOther = true;
        } else {
            g = std::max(0, d + 1); // a negative budget still gives one interval
        }
        axis.spacing = static_cast<float>((double(axis.upper) - axis.lower) / (g + 1));
        if (axis.everyOther) axis.spacing /= 2;
        // Drop an interval that lies wholly outside the data; never the last
        // one, and never from ends the caller asked to keep.
        if (axis.tickMode == 2 && !axis.everyOther && !keep && g >= 1) {
            bool dropped = false;
            // If the lower end plus one step is still below the data start (within 0.01 %), the
            // lower end moves up; otherwise the same test is made on the upper end. At most one
            // interval is dropped, and spacing is then recomputed from the new ends.
            if (0.9999 * (double(axis.lower) + axis.spacing) < ar) {
                axis.lower += axis.spacing;
                dropped = true;
            } else if (1.0001 * (double(axis.upper) - axis.spacing) > br) {
                axis.upper -= axis.spacing;
                dropped = true;
            }
            if (dropped) {
                --g;
                axis.spacing = static_cast<float>((double(axis.upper) - axis.lower) / (g + 1));
            }
        }
        e = ExponentOf(ru);
        const int eLow = ExponentOf(rl);
        // The exponent follows the upper end, taken before any drop, unless that end is zero or
        // the nonzero lower end has the larger exponent.
        if (ru == 0 || (eLow > e && rl != 0)) e = eLow;
    }

    axis.engExponent = EngineeringExponent(e);
    axis.factor = static_cast<float>(Pow10(axis.engExponent));
    // Ends and spacing are stored divided by the factor, as the labels show them; lowerData and
    // upperData rebuild the data values from them.
    axis.lower /= axis.factor;
    axis.upper /= axis.factor;
    axis.spacing /= axis.factor;
    axis.decimals = ComputeDecimals(axis.lower, axis.spacing, axis.everyOther);
    axis.lowerData = axis.lower * axis.factor;
    axis.upperData = axis.upper * axis.factor;
    return {};
}

SAxisResult AxisLabelWidth(SAxis& axis, const SLabelEnv& env, SUnitText& texts) {
    auto width = [&](const std::string& t, int size) {
        return env.measure ? env.measure->TextWidth(t, size) : 0;
    };
    if (axis.scaleType == stDB) {
        // dB labels read 20 × decade, so the two end texts bound the width.
        axis.labelWidth = std::max(width(std::to_string(20 * axis.lowDecade), env.labelFontSize),
                                   width(std::to_string(20 * axis.highDecade), env.labelFontSize));
        return {};
    }
    if (axis.scaleType == stLog) {
        // A log label is "10" with the decade raised, and the wider of the two end exponents sets
        // the width.
        const int ten = width("10", env.labelFontSize);
        axis.labelWidth =
            ten + std::max(width(std::to_string(axis.lowDecade), env.exponentFontSize),
                           width(std::to_string(axis.highDecade), env.exponentFontSize));
        // A y axis' unit ends where its decade labels end: it gets their room too.
        if (axis.kind != 0)
            axis.labelWidth = std::max(axis.labelWidth, MeasureUnitLabel(axis, env, texts));
        return {};
    }

    SAxisResult result;
    const int n = std::max(0, axis.decimals);
    int widest = 0;
    const float step = axis.everyOther ? 2 * axis.spacing : axis.spacing;
    const std::string upperText = chartnum::Fixed(axis.upper, n);
    // Flat axes, or a step that cannot advance, measure only the two end labels.
    if (axis.tickMode == 0 || !std::isfinite(step) || step <= 0) {
        widest = std::max(width(upperText, env.labelFontSize),
                          width(chartnum::Fixed(axis.lower, n), env.labelFontSize));
    } else {
        // Labels are compared by reading their texts back, so the walk stops at the upper end's
        // printed value instead of depending on float sums.
        const double upperValue = ReadBack(upperText);
        for (int k = 0;; ++k) {
            const std::string t = chartnum::Fixed(axis.lower + k * step, n);
            if (ReadBack(t) > upperValue) break;
            // A tenth label stops the walk with NoBetterScales as a message, not an error, and the
            // widths of the first nine labels stand.
            if (k == 9) {
                result.message = EScaleMsg::NoBetterScales;
                break;
            }
            widest = std::max(widest, width(t, env.labelFontSize));
        }
    }

    // kind 0 is the x axis: its width is the widest tick label, and its unit texts are not rebuilt
    // here.
    switch (axis.kind) {
    case 0:
        axis.labelWidth = widest;
        break;
    case 1: {
        const int unit = MeasureUnitLabel(axis, env, texts);
        // On kind 1 the unit label may overhang the tick labels by the tick length, except under
        // every-other labelling.
        axis.labelWidth = std::max(widest, unit - (axis.everyOther ? 0 : env.yTickLength));
        break;
    }
    case 2:
        axis.labelWidth = std::max(widest, MeasureUnitLabel(axis, env, texts));
        break;
    default:
        // Any other kind is an error, and labelWidth keeps its old value.
        return {1, EScaleMsg::AxisType};
    }
    return result;
}

SAxisResult ScaleAxis(SAxis& axis, float a, float b, int tickBudget, bool keep,
                      const SLabelEnv& env, SUnitText& texts) {
    const SAxisResult ends = ScaleAxisEnds(axis, a, b, tickBudget, keep);
    if (ends.error) return ends;
    return AxisLabelWidth(axis, env, texts);
}

SScaleOutcome ScaleXY(SAxisSet& axes, FloatRect2& displayed, FloatRect2 rect, bool exactEnds,
                      const SScaleSettings& s) {
    SScaleOutcome out;
    // Manual settings keep the given ends just as exactEnds does, but only exactEnds stops the
    // displayed rectangle from taking the scaled ends.
    const bool keep = exactEnds || s.manual;
    auto note = [&](const SAxisResult& r) {
        // Errors add up and messages collect across axes; the left y axis is scaled even when the
        // x axis failed.
        out.errors += r.error;
        if (r.message != EScaleMsg::None) out.messages.push_back(r.message);
    };
    note(ScaleAxis(axes.x, rect.xLower, rect.xUpper, s.xBudget, keep, s.env, axes.xText));
    note(ScaleAxis(axes.yLeft, rect.yLeftLower, rect.yLeftUpper, s.yBudget, keep, s.env,
                   axes.yLeftText));
    // A failed scaling leaves the displayed rectangle as it was.
    if (out.errors) return out;
    if (!exactEnds) {
        displayed.xLower = axes.x.lowerData;
        displayed.xUpper = axes.x.upperData;
        displayed.yLeftLower = axes.yLeft.lowerData;
        displayed.yLeftUpper = axes.yLeft.upperData;
    }
    // Without a second y axis, the right axis is not scaled and its label width is set to zero.
    if (!s.secondY) {
        axes.yRight.labelWidth = 0;
        return out;
    }
    note(ScaleAxis(axes.yRight, rect.yRightLower, rect.yRightUpper, s.yBudget, keep, s.env,
                   axes.yRightText));
    // A right-axis error leaves only its own displayed ends alone, because the x and left y ends
    // were already updated.
    if (!out.errors && !exactEnds) {
        displayed.yRightLower = axes.yRight.lowerData;
        displayed.yRightUpper = axes.yRight.upperData;
    }
    return out;
}
