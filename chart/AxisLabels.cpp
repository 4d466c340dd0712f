/*
 * Turns a scaled axis record into what the drawing code needs: unit and exponent texts, their
 * pixel width, and the tick positions and label texts of linear, dB and log axes. BuildUnitTexts
 * picks the unit from the scale type, the environment and the curves or x variable, and
 * MeasureUnitLabel runs it and measures the result through the environment's ITextMeasure. Linear
 * ticks step a float pixel position from one plot edge, while dB and log ticks split the span into
 * decades. The log placement helpers read the ticks LogTicks produced to find room for the unit
 * text.
 */
#include "AxisLabels.h"

#include "ChartNumbers.h"
#include "PixelMath.h"

#include <cmath>
#include <cstdlib>

namespace {

// Used by the four linear tick and grid functions: a zero, negative, NaN or infinite spacing
// yields an empty result rather than a loop that never advances.
bool UsableSpacing(float px) {
    return std::isfinite(px) && px > 0;
}

// Unit character shared by every curve of a y axis, 0 when they differ or lack one.
std::uint8_t CommonUnit(std::span<const SCurveParam> curves, std::uint8_t kind) {
    std::uint8_t u = 0;
    bool any = false;
    for (const SCurveParam& c : curves) {
        // A y axis of kind k looks only at the curves whose axis index is k - 1; when no curve
        // matches, the result stays 0.
        if (c.axis + 1 != kind) continue;
        if (c.unitChar == 0) return 0;
        if (any && c.unitChar != u) return 0;
        u = c.unitChar;
        any = true;
    }
    return u;
}

} // namespace

bool BuildUnitTexts(const SAxis& axis, const SLabelEnv& env, SUnitText& texts) {
    // User texts stay untouched and count as no unit found.
    if (env.userLabel) return false;
    if (axis.scaleType == stLog) {
        // Decades read in the base unit: a prefix or factor left from the linear scale
        // would make every decade read a thousand times (or more) too high or low.
        SAxis base = axis;
        base.scaleType = stLin;
        base.factor = 1;
        base.engExponent = 0;
        // The recursion goes one level only, since the copy is linear; with factor 1 it can never
        // produce the "*10" text.
        return BuildUnitTexts(base, env, texts);
    }
    bool found = false;
    if (axis.scaleType == stDB) {
        texts.unit = "dB";
        found = true;
    } else if (axis.scaleType == stLin && axis.kind != 0 && !env.yUnitText.empty()) {
        // No prefix before a ratio: a factor stays a power of ten after the unit.
        texts.unit = "[" + std::string(env.yUnitText) + "]";
        texts.exponent.clear();
        // Example: yUnitText "pu" with a factor of 10^-3 gives "[pu] *10" and exponent "-3". This
        // branch returns before the common tail, so its unit is always reported as found.
        if (axis.factor != 1.0f) {
            texts.unit += " *10";
            texts.exponent = std::to_string(axis.engExponent);
        }
        return true;
    } else if (axis.scaleType == stLin && !env.autoLabel) {
        // Without units a linear axis shows none: not one left from an earlier picture.
        texts.unit.clear();
    } else if (axis.scaleType == stLin && env.autoLabel) {
        std::uint8_t u = 0, u2 = 0;
        // Units are sought only while the exponent stays within the prefix letters' reach of ±12,
        // and on the x axis only when the x variable is time.
        const bool allowed =
            std::abs(axis.engExponent) <= 12 && (axis.kind != 0 || env.xVar.xIsTime);
        if (allowed) {
            if (axis.kind == 0) {
                u = env.xVar.unitChar;
                u2 = env.xVar.unitChar2;
            } else {
                u = CommonUnit(env.curves, axis.kind);
            }
        }
        if (u != 0) {
            std::string s = "[";
            if (axis.factor != 1.0f) {
                static const char prefixes[] = "pnum0kMGT";
                // For an exponent that is a multiple of 3 this picks a prefix letter: -3 gives
                // index 3, 'm'; 3 gives 5, 'k'; -12 and 12 give the two ends of the table.
                const int i = axis.engExponent / 3 + 4;
                if (i >= 0 && i < 9) s += prefixes[i];
            }
            s += static_cast<char>(u);
            // Only the x axis may carry a second unit letter.
            if (axis.kind == 0 && u2 != 0) s += static_cast<char>(u2);
            texts.unit = s + "]";
            found = true;
        } else {
            texts.unit.clear();
        }
    }
    // Common tail: a found unit, or a factor of 1, shows no raised text; otherwise the unit
    // becomes "*10" with the engineering exponent raised, e.g. engExponent 6 gives "*10" and "6".
    if (found || axis.factor == 1.0f) {
        // "*10" is the factor's own text: without its exponent it would stand alone.
        if (!found && texts.unit == "*10") texts.unit.clear();
        texts.exponent.clear();
    } else {
        texts.unit = "*10";
        texts.exponent = std::to_string(axis.engExponent);
    }
    return found;
}

int TextPairWidth(const SLabelEnv& env, std::string_view text, std::string_view raised) {
    // Without a measurer every width is 0.
    if (!env.measure) return 0;
    int w = env.measure->TextWidth(text, env.labelFontSize);
    if (!raised.empty()) w += env.measure->TextWidth(raised, env.exponentFontSize);
    return w;
}

int MeasureUnitLabel(const SAxis& axis, const SLabelEnv& env, SUnitText& texts) {
    // The found flag is dropped, but the rebuild still rewrites the caller's texts each time a
    // width is measured, unless the user set them.
    BuildUnitTexts(axis, env, texts);
    return TextPairWidth(env, texts.unit, texts.exponent) + 1;
}

std::string TickLabel(float value, int decimals) {
    return chartnum::FloatToStrFixed(value, 5, decimals < 0 ? 0 : decimals);
}

std::vector<STick> LinearYTicks(const SAxis& axis, int plotTop, int plotBottom, float spacingPx) {
    std::vector<STick> ticks;
    if (!UsableSpacing(spacingPx)) return ticks;
    // Position and value both accumulate, so tick k lies about k × spacingPx above the bottom row
    // and carries lower + k × spacing.
    float r = static_cast<float>(plotBottom);
    float value = axis.lower;
    for (int k = 0; k < kMaxTicks; ++k) {
        const int row = RoundSat(r);
        // Two pixels of slack let a top tick that rounding pushes just past the plot top still
        // appear.
        if (row < plotTop - 2) break;
        STick t;
        t.pos = row;
        // With every-other labelling, ticks 0, 2, 4 … carry text and the rest keep only their
        // mark.
        t.labelled = !axis.everyOther || k % 2 == 0;
        if (t.labelled) t.text = TickLabel(value, axis.decimals);
        ticks.push_back(std::move(t));
        r -= spacingPx;
        value += axis.spacing;
    }
    return ticks;
}

std::vector<STick> LinearXTicks(const SAxis& axis, int plotLeft, int plotRight, int barMargin,
                                float spacingPx) {
    std::vector<STick> ticks;
    if (!UsableSpacing(spacingPx)) return ticks;
    // Ticks start barMargin pixels in from the left edge and stop barMargin pixels short of the
    // right.
    float c = static_cast<float>(plotLeft + barMargin);
    float value = axis.lower;
    for (int k = 0; k < kMaxTicks; ++k) {
        const int column = RoundSat(c);
        if (column > plotRight - barMargin) break;
        STick t;
        t.pos = column;
        t.labelled = !axis.everyOther || k % 2 == 0;
        if (t.labelled) t.text = TickLabel(value, axis.decimals);
        ticks.push_back(std::move(t));
        c += spacingPx;
        value += axis.spacing;
    }
    return ticks;
}

std::vector<int> LinearYGridRows(int plotTop, int plotBottom, float spacingPx) {
    std::vector<int> rows;
    if (!UsableSpacing(spacingPx)) return rows;
    float r = static_cast<float>(plotBottom);
    for (int k = 0; k < kMaxTicks; ++k) {
        const int row = RoundSat(r);
        if (row < plotTop) break;
        // Rows on the plot's top or bottom edge get no grid line; only interior rows are kept.
        if (row != plotBottom && row != plotTop) rows.push_back(row);
        r -= spacingPx;
    }
    return rows;
}

std::vector<int> LinearXGridColumns(int firstColumn, int xPixelLength, float spacingPx) {
    std::vector<int> columns;
    if (!UsableSpacing(spacingPx)) return columns;
    // Starts at k = 1, so the first tick's own column gets no grid line. Each offset is k ×
    // spacingPx rounded afresh rather than summed; spacing 12.4 gives offsets 12, 25, 37.
    for (int k = 1; k < kMaxTicks; ++k) {
        const int offset = RoundSat(static_cast<double>(k) * spacingPx);
        if (offset >= xPixelLength - 1) break;
        columns.push_back(firstColumn + offset);
    }
    return columns;
}

namespace {

int DecadeCount(const SAxis& axis) {
    // Subtracting in long keeps an extreme pair of decades from overflowing int.
    const long n = static_cast<long>(axis.highDecade) - axis.lowDecade;
    return n < 1 ? 1 : static_cast<int>(n); // one decade at least: never a division by zero
}

STick DecadeLabel(int pos, int decade) {
    STick t;
    t.pos = pos;
    t.text = "10";
    t.raised = std::to_string(decade);
    return t;
}

} // namespace

SDecadeTicks DBTicks(const SAxis& axis, int spanStart, int spanEnd, bool yAxis, int fontHeight) {
    SDecadeTicks out;
    const int n = DecadeCount(axis);
    const int L = spanEnd - spanStart;
    if (L <= 0) return out;
    const int fh = std::abs(fontHeight);
    out.density = 2;
    // Density compares pixels per decade with the font height. With L 400, n 4 and font height 10
    // there are 100 pixels per decade, more than 55, so density 3 and 10 dB steps; under 20 pixels
    // only the ends are labelled.
    if (L / n < 2 * fh)
        out.density = 1;
    else if (n <= 8 && L / n > 5.5 * fh)
        out.density = 3;

    std::vector<int> pos{spanStart};
    double stepDB = 20;
    if (out.density == 1) {
        // Ends only: one 20 dB step per decade spanned, so the end label reads 20 × (lowDecade +
        // n).
        stepDB = 20.0 * n;
        out.pixelStep = static_cast<float>(L + 1);
        pos.push_back(spanEnd);
    } else if (out.density == 2) {
        out.pixelStep = static_cast<float>(L + 1) / n;
        // Each position is the previous, already truncated one plus pixelStep.
        for (int k = 1; k <= n; ++k)
            pos.push_back(TruncSat(pos.back() + double(out.pixelStep)));
    } else {
        stepDB = 10;
        out.pixelStep = static_cast<float>(L + 1) / (2 * n);
        for (int k = 1; k <= 2 * n; ++k)
            pos.push_back(TruncSat(spanStart + k * double(out.pixelStep)));
        // These positions are computed from spanStart each time; a last one landing one pixel off
        // the end is snapped onto it.
        if (pos.back() == spanEnd + 1 || pos.back() == spanEnd - 1) pos.back() = spanEnd;
    }
    const int last = static_cast<int>(pos.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        STick t;
        t.pos = yAxis ? pos[last - k] : pos[k]; // y labels count from the bottom
        // Texts rise from 20 × lowDecade in stepDB steps: lowDecade -2 at density 3 gives -40,
        // -30, -20 …
        t.text = chartnum::Print("%.0f", 20.0 * axis.lowDecade + stepDB * k);
        out.ticks.push_back(std::move(t));
    }
    return out;
}

SDecadeTicks LogTicks(const SAxis& axis, int spanStart, int spanEnd, bool yAxis, int fontHeight) {
    SDecadeTicks out;
    const int n = DecadeCount(axis);
    const int L = spanEnd - spanStart;
    if (L <= 0) return out;
    const int fh = std::abs(fontHeight);
    out.density = 2;
    if (L / n < 2 * fh)
        out.density = 1;
    else if (L / n > 5 * fh && n < 6)
        out.density = 3;
    // L + 1 pixels are shared by n decades: L 299 with n 3 gives 100 pixels per decade.
    out.pixelStep = static_cast<float>(L + 1) / n;

    const double start = yAxis ? spanEnd : spanStart; // the end that holds 10^lo
    const double dir = yAxis ? -1 : 1;
    auto decadePos = [&](int k) {
        // The last decade takes the far end exactly instead of a truncated product.
        if (k == n) return yAxis ? spanStart : spanEnd;
        return TruncSat(start + dir * k * double(out.pixelStep));
    };
    for (int k = 0; k <= n; ++k) {
        const int p = decadePos(k);
        // At density 1 only the first and last decades are labelled.
        if (out.density != 1 || k == 0 || k == n)
            out.ticks.push_back(DecadeLabel(p, axis.lowDecade + k));
        if (out.density == 3 && k < n) {
            for (int j = 1; j <= 4; ++j) {
                STick m;
                // A minor tick lies log10(2j) of a decade's width past its decade. With 100 pixels
                // per decade on an x axis they fall 30, 60, 77 and 90 pixels to the right, and
                // each follows its decade in the tick list.
                m.pos = TruncSat(p + dir * std::log10(2.0 * j) * out.pixelStep);
                m.labelled = false;
                m.minor = true;
                out.ticks.push_back(m);
            }
        }
    }
    return out;
}

int LogYUnitRow(const SDecadeTicks& d, int fallback) {
    std::vector<int> rows;
    // Decade labels only; minor ticks are skipped.
    for (const STick& t : d.ticks)
        if (!t.minor) rows.push_back(t.pos);
    // Example: top two labelled rows of 200 and 100 give row 150. At density 1 these are the
    // plot's two ends.
    if (rows.size() < 2) return fallback;
    // Labels run from the bottom up: the top one is the last.
    return (rows[rows.size() - 2] + rows.back()) / 2;
}

SUnitPlace LogXUnitPlace(const SDecadeTicks& d, std::span<const int> labelWidths, int unitWidth,
                         int gap, int fallback) {
    std::vector<std::size_t> labelled;
    for (std::size_t i = 0; i < d.ticks.size(); ++i)
        if (!d.ticks[i].minor) labelled.push_back(i);
    SUnitPlace place;
    place.pos = fallback;
    if (labelled.size() < 2 || labelWidths.size() != d.ticks.size()) return place;
    // Room between the right edge of label a and the left edge of label b (both centred).
    auto room = [&](std::size_t a, std::size_t b) {
        // Example: labels centred at 300 and 400 with widths 20 and 30 and gap 3 leave room 100 -
        // 25 - 6 = 69. centre then spans 310 to 385 and gives 347.
        return d.ticks[b].pos - d.ticks[a].pos - (labelWidths[a] + labelWidths[b]) / 2 - 2 * gap;
    };
    auto centre = [&](std::size_t a, std::size_t b) {
        const int left = d.ticks[a].pos + labelWidths[a] / 2;
        const int right = d.ticks[b].pos - labelWidths[b] / 2;
        return (left + right) / 2;
    };
    const std::size_t last = labelled.back(), before = labelled[labelled.size() - 2];
    // With only two labelled decades no label can give way, so the unit sits between them even
    // when it does not fit.
    if (room(before, last) >= unitWidth || labelled.size() < 3) {
        place.pos = centre(before, last);
        return place;
    }
    // Too narrow: the decade before the last keeps its tick but gives its label up.
    const std::size_t further = labelled[labelled.size() - 3];
    place.pos = centre(further, last);
    // givesWay is the dropped label's index in d.ticks, not its place among the labelled ones.
    place.givesWay = static_cast<int>(before);
    return place;
}
