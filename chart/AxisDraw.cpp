// Ticks, tick labels, unit labels and grid of the chart's axes. Positions
// and texts come from the computing half (AxisLabels); this file only draws.
#include "LineChart.h"

#include "CanvasMeasure.h"
#include "PixelMath.h"

#include "Canvas.h"

#include <cmath>
#include <vector>

namespace {

// Leaves the canvas's current position at (x2, y2).
void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Pen changes for a stretch of drawing, undone on leaving.
class PenScope {
public:
    // Keeps a copy of the pen as it is on entry, and the destructor assigns it back. Any AxisPen,
    // GridPen, width or style change made inside the scope ends with it, and nested scopes unwind
    // in reverse order.
    explicit PenScope(TCanvas& c) : c_(c), saved_(c.Pen()) {}
    ~PenScope() { c_.Pen() = saved_; }

private:
    TCanvas& c_;
    TPen saved_;
};

} // namespace

int TLineChart::TextOut2(int x, int y, AdjustType horizontal, AdjustType vertical,
                         const std::string& text, const std::string& raised, bool measureOnly) {
    TCanvas& c = *canvas_;
    CanvasMeasure measure(c);
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    // This is the raised part's width at the exponent size. An empty raised text adds nothing.
    const int raisedW = raised.empty() ? 0 : measure.TextWidth(raised, ExponentFontSizePt);
    int dy = 0;
    if (vertical == 0)
        dy = TruncSat(0.1 * h);
    else if (vertical == 1)
        dy = TruncSat(1.1 * h);
    else
        dy = TruncSat(-0.55 * h);
    int dx = 0;
    if (horizontal == 0) {
        dx = TruncSat(0.3 * c.TextWidth("a"));
    } else if (horizontal == 2) {
        // Centring measures the raised part in the current font, not at the exponent size. The
        // centredWidth lambda in LabelsAndGridLog measures the same way, so its widths agree.
        x -= ((raised.empty() ? 0 : c.TextWidth(raised)) + w + 1) / 2;
    } else {
        dx = TruncSat(-0.3 * c.TextWidth("a"));
        // For right alignment with w = 40, raisedW = 10 and an "a" 10 pixels wide, the text starts
        // 51 + 3 = 54 pixels left of x.
        x -= raisedW + w + 1;
    }
    // Measuring returns the full width before anything is drawn. Drawing returns 0.
    if (measureOnly) return w + raisedW;
    c.TextOut(x + dx, y + dy, text);
    if (!raised.empty()) {
        TFont& f = c.Font();
        const int height = f.Height();
        // The raised part goes 1 pixel after the main text at the same y. The old height is put
        // back afterwards, so later text keeps the label size.
        f.SetSize(ExponentFontSizePt);
        c.TextOut(x + dx + w + 1, y + dy, raised);
        f.SetHeight(height);
    }
    return 0;
}

// Kind 0 centres the unit below the point, kind 1 ends it at the point and kind 2 starts it there;
// both y kinds are centred vertically. BuildUnitTexts refills that kind's record in Axes, and
// LabelsAndGridLog reads the record after a measuring call. The result is the width plus 1 when
// measuring, else 1.
int TLineChart::WriteLabel(int x, int y, SAxis& axis, bool measureOnly) {
    AdjustType h = 2, v = 0;
    if (axis.kind == 1)
        h = 1, v = 2;
    else if (axis.kind == 2)
        h = 0, v = 2;
    SUnitText& texts =
        axis.kind == 0 ? Axes.xText : (axis.kind == 1 ? Axes.yLeftText : Axes.yRightText);
    CanvasMeasure measure(*canvas_);
    // The copied env's measure points at a local object, which is valid only during this call.
    SLabelEnv env = ScaleSettingsFor().env;
    env.measure = &measure;
    BuildUnitTexts(axis, env, texts);
    canvas_->Font().SetSize(LabelFont());
    return TextOut2(x, y, h, v, texts.unit, texts.exponent, measureOnly) + 1;
}

// Decibel and log scales set up their own pens. For linear scales, the PenScope restores the
// caller's pen after DrawLinearX or DrawLinearY leaves GridPen on.
void TLineChart::LabelsAndGrid(SAxis axis) {
    if (axis.scaleType == stDB) return LabelsAndGridDB(axis);
    if (axis.scaleType == stLog) return LabelsAndGridLog(axis);
    PenScope scope(*canvas_);
    canvas_->Pen() = AxisPen;
    canvas_->Font().SetSize(LabelFont());
    if (axis.kind == 0)
        DrawLinearX(axis);
    else
        DrawLinearY(axis);
}

void TLineChart::DrawLinearY(const SAxis& axis) {
    TCanvas& c = *canvas_;
    const SPlotRect& p = PlotRect;
    const bool left = axis.kind == 1;
    const float spacing = TickSpacingPx[axis.kind];
    // Ticks point out of the plot, one pixel off its frame. Left labels end at the tick's tip, and
    // right labels start half a tick length beyond it.
    for (const STick& t : LinearYTicks(axis, p.top, p.bottom, spacing)) {
        if (left)
            Line(c, p.left - 1, t.pos, p.left - YTickLength - 1, t.pos);
        else
            Line(c, p.right + 1, t.pos, p.right + YTickLength + 1, t.pos);
        if (!t.labelled) continue;
        if (left)
            TextOut2(p.left - YTickLength - 1, t.pos, 1, 2, t.text, {}, false);
        else
            TextOut2(TruncSat(1.5 * YTickLength + p.right), t.pos, 0, 2, t.text, {}, false);
    }
    SAxis record = axis;
    // The unit sits 0.9 spacing below the top when labels alternate, else 0.5: with spacing 40
    // that is 36 or 20 pixels. On the left, alternating labels also move it 3 pixels out. The
    // record is a copy because WriteLabel takes a non-const axis.
    const int ux = left ? (axis.everyOther ? p.left - 3 : p.left) : p.right + 2;
    WriteLabel(ux, TruncSat(spacing * (axis.everyOther ? 0.9 : 0.5) + p.top), record, false);
    // Only the left axis draws horizontal grid rows, and they span the x axis' pixel length less
    // 2. The grid pen is set after the ticks and labels, so those keep AxisPen.
    if (left && axis.grid) {
        c.Pen() = GridPen;
        for (int row : LinearYGridRows(p.top, p.bottom, spacing))
            Line(c, p.left, row, p.left + Axes.x.pixelLength - 2, row);
    }
}

void TLineChart::DrawLinearX(const SAxis& axis) {
    TCanvas& c = *canvas_;
    const SPlotRect& p = PlotRect;
    const float spacing = TickSpacingPx[0];
    const std::vector<STick> ticks = LinearXTicks(axis, p.left, p.right, BarMarginPx, spacing);
    for (const STick& t : ticks) {
        // Ticks hang below the plot, and labels are centred under their tips.
        Line(c, t.pos, p.bottom, t.pos, p.bottom + XTickLength);
        if (t.labelled) TextOut2(t.pos, p.bottom + XTickLength, 2, 0, t.text, {}, false);
    }
    SAxis record = axis;
    // The unit's centre sits 0.5 spacing left of the right edge, or 0.7 when labels alternate:
    // with spacing 50 that is 25 or 35 pixels.
    WriteLabel(TruncSat(p.right - (0.2 * axis.everyOther + 0.5) * spacing), p.bottom + XTickLength,
               record, false);
    // Grid columns start from the first tick, so an empty tick list draws no grid instead of
    // reading front().
    if (XGrid && !ticks.empty()) {
        c.Pen() = GridPen;
        for (int col : LinearXGridColumns(ticks.front().pos, axis.pixelLength, spacing))
            Line(c, col, p.top, col, p.bottom);
    }
}

// The x axis writes a literal dB half a step left of the right edge. The y units go half a decade
// step below the top.
void TLineChart::LabelsAndGridDB(SAxis axis) {
    TCanvas& c = *canvas_;
    PenScope scope(c);
    c.Pen() = AxisPen;
    c.Font().SetSize(LabelFont());
    const SPlotRect& p = PlotRect;
    const bool yAxis = axis.kind != 0;
    // Tick placement depends on the font height, so the label font is set first.
    const SDecadeTicks d = yAxis ? DBTicks(axis, p.top, p.bottom, true, c.Font().Height())
                                 : DBTicks(axis, p.left, p.right, false, c.Font().Height());
    const int last = static_cast<int>(d.ticks.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        const STick& t = d.ticks[k];
        // Left ticks point out of the plot, right-axis ticks point into it, and x ticks go down
        // from one pixel below the frame.
        if (axis.kind == 1) {
            Line(c, p.left, t.pos, p.left - YTickLength, t.pos);
            TextOut2(p.left - YTickLength - 1, t.pos, 1, 2, t.text, {}, false);
        } else if (axis.kind == 2) {
            Line(c, p.right, t.pos, p.right - YTickLength, t.pos);
            TextOut2(p.right + SmallGap, t.pos, 0, 2, t.text, {}, false);
        } else {
            Line(c, t.pos, p.bottom + 1, t.pos, p.bottom + XTickLength);
            TextOut2(t.pos, p.bottom, 2, 0, t.text, {}, false);
        }
    }
    // Only the left y axis, and the x axis when XGrid is set, get grid lines. The first and last
    // ticks get none, so fewer than three ticks draw no grid. The inner scope restores AxisPen
    // before the unit is written.
    const bool grid = axis.kind == 1 ? axis.grid : (axis.kind == 0 && XGrid);
    if (grid) {
        PenScope inner(c);
        c.Pen() = GridPen;
        for (int k = 1; k < last; ++k) {
            if (yAxis)
                Line(c, p.left, d.ticks[k].pos, p.right, d.ticks[k].pos);
            else
                Line(c, d.ticks[k].pos, p.top, d.ticks[k].pos, p.bottom);
        }
    }
    // The right axis' unit stands right of the plot, not over it.
    if (axis.kind == 1)
        WriteLabel(p.left - YTickLength, TruncSat(p.top + d.pixelStep / 2), axis, false);
    else if (axis.kind == 2)
        WriteLabel(p.right + SmallGap, TruncSat(p.top + d.pixelStep / 2), axis, false);
    else
        TextOut2(TruncSat(p.right - d.pixelStep / 2), p.bottom + XTickLength, 2, 0, "dB", {},
                 false);
}

// Minor ticks become dotted grid lines, or short inward ticks when there is no grid. Each major
// tick gets a decade label, and inner decades may get a line depending on d.density.
void TLineChart::LabelsAndGridLog(SAxis axis) {
    TCanvas& c = *canvas_;
    PenScope scope(c);
    c.Pen() = AxisPen;
    c.Font().SetSize(LabelFont());
    const SPlotRect& p = PlotRect;
    const int kind = axis.kind;
    const bool yAxis = kind != 0;
    const SDecadeTicks d = yAxis ? LogTicks(axis, p.top, p.bottom, true, c.Font().Height())
                                 : LogTicks(axis, p.left, p.right, false, c.Font().Height());
    // A line across the plot at a tick position.
    auto across = [&](int pos) {
        if (yAxis)
            Line(c, p.left, pos, p.right, pos);
        else
            Line(c, pos, p.top, pos, p.bottom);
    };
    // Inner ticks at the plot edges, for finer decades without a grid.
    auto inward = [&](int pos) {
        // The left axis also marks the right edge when there is no second y axis.
        if (kind == 1) {
            Line(c, p.left, pos, p.left + YTickLength, pos);
            if (!SecondYAxis) Line(c, p.right, pos, p.right - YTickLength, pos);
        } else if (kind == 2) {
            Line(c, p.right, pos, p.right - YTickLength, pos);
        } else {
            Line(c, pos, p.top, pos, p.top + XTickLength);
            Line(c, pos, p.bottom, pos, p.bottom - XTickLength);
        }
    };
    // Width that TextOut2 centres on a point: the raised text measured in the label font.
    auto centredWidth = [&](const std::string& text, const std::string& raised) {
        return c.TextWidth(text) + (raised.empty() ? 0 : c.TextWidth(raised)) + 1;
    };
    // The x unit stands between the last two decade labels, never over one.
    SUnitPlace xUnit;
    // The x unit is placed before anything is drawn. First come the major label widths (minor ones
    // stay 0), then a measuring WriteLabel that fills Axes.xText for unitWidth. These calls must
    // keep this order. The label at xUnit.givesWay is later skipped.
    if (!yAxis) {
        std::vector<int> widths(d.ticks.size(), 0);
        for (std::size_t i = 0; i < d.ticks.size(); ++i)
            if (!d.ticks[i].minor) widths[i] = centredWidth(d.ticks[i].text, d.ticks[i].raised);
        WriteLabel(0, 0, axis, true); // builds the unit texts
        const int unitWidth = centredWidth(Axes.xText.unit, Axes.xText.exponent);
        xUnit = LogXUnitPlace(d, widths, unitWidth, SmallGap, (p.left + p.right) / 2);
    }
    // Edge decades get no line, and lastDecade is at least one above lowDecade. For example, low 0
    // and high 3 give 3, and low 2 and high 2 also give 3.
    const int lastDecade = axis.lowDecade + std::max(1, axis.highDecade - axis.lowDecade);
    int decade = axis.lowDecade - 1;
    for (std::size_t i = 0; i < d.ticks.size(); ++i) {
        const STick& t = d.ticks[i];
        if (t.minor) {
            PenScope inner(c);
            if (axis.grid) {
                c.Pen() = GridPen;
                c.Pen().SetStyle(psDot);
                across(t.pos);
            } else {
                c.Pen().SetWidth(1);
                c.Pen().SetStyle(psSolid);
                inward(t.pos);
            }
            continue;
        }
        // Major ticks carry their decade in the raised text. std::stoi throws if that text is not
        // a number.
        decade = std::stoi(t.raised);
        if (kind == 1) {
            Line(c, p.left - YTickLength, t.pos, p.left + 1, t.pos);
            TextOut2(p.left - YTickLength, t.pos, 1, 2, t.text, t.raised, false);
        } else if (kind == 2) {
            Line(c, p.right - YTickLength, t.pos, p.right, t.pos);
            TextOut2(p.right + SmallGap, t.pos, 0, 2, t.text, t.raised, false);
        } else {
            Line(c, t.pos, p.bottom, t.pos, p.bottom + XTickLength);
            if (static_cast<int>(i) != xUnit.givesWay)
                TextOut2(t.pos, p.bottom + XTickLength, 2, 0, t.text, t.raised, false);
        }
        const bool inner = decade != axis.lowDecade && decade != lastDecade;
        // In bar plots, decade 0 on a y axis gets no line.
        const bool barBase = PlotType == ptBar && yAxis && decade == 0;
        if (!inner || barBase) continue;
        PenScope lineScope(c);
        // Density 2 with a grid draws solid lines. Density 3 draws dashed lines with a grid, or
        // inward ticks without one. Other cases draw nothing more.
        if (d.density == 2 && axis.grid) {
            c.Pen() = GridPen;
            across(t.pos);
        } else if (d.density == 3 && axis.grid) {
            c.Pen() = GridPen;
            c.Pen().SetStyle(psDash);
            across(t.pos);
        } else if (d.density == 3) {
            c.Pen().SetWidth(1);
            c.Pen().SetStyle(psSolid);
            inward(t.pos);
        }
    }
    // The y unit's row comes from LogYUnitRow, starting from half a decade step below the top.
    if (yAxis)
        WriteLabel(kind == 1 ? p.left - YTickLength : p.right + SmallGap,
                   LogYUnitRow(d, TruncSat(p.top + d.pixelStep / 2)), axis, false);
    else
        WriteLabel(xUnit.pos, p.bottom + XTickLength, axis, false);
}
