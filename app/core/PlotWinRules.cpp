/*
 * Arithmetic of the plot window that needs no window state: each function takes plain numbers or a
 * snapshot and returns a result, so the window, its printing and its dialogs can share these
 * rules.
 */
#include "PlotWinRules.h"

#include "NumericText.h"
#include "PlotSnapshot.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

int PenDots(int tenthsOfMm, int dotsPerInch) {
    // dots per tenth of a millimetre: dpi / 25.4 / 10
    const double perTenth = dotsPerInch * 0.03937007874015748 * 0.1;
    return static_cast<int>(tenthsOfMm * perTenth + 0.5);
}

SPrintPens PrintPens(int frameTenths, int curveTenths, int dotTenths, int dotsPerInch,
                     bool linePlot) {
    SPrintPens p;
    p.frame = PenDots(frameTenths, dotsPerInch);
    p.curve = PenDots(curveTenths, dotsPerInch);
    // A dot pen is never 0 dots: the "tiny" choice is fixed at one dot, while other sizes can
    // still round to 0 without making ok false.
    p.dot = dotTenths == 0 ? 1 : PenDots(dotTenths, dotsPerInch);
    p.ok = p.frame >= 1 && (!linePlot || p.curve >= 1);
    return p;
}

SPanelButtons PackPanelButtons(int clientWidth, int printWidth, int copyWidth, int saveWidth,
                               int markWidth) {
    SPanelButtons b;
    // Each left is the one to its right minus 3 and its own width: a 500 wide client with widths
    // 80, 60, 60, 60 gives 420, 357, 294, 231.
    b.print = clientWidth - printWidth;
    b.copy = b.print - 3 - copyWidth;
    b.save = b.copy - 3 - saveWidth;
    b.mark = b.save - 3 - markWidth;
    return b;
}

int KeepWholeOnScreen(int position, int size, int screenSize) {
    // A window larger than the screen goes to 0. Position 1800, size 600, screen 1920 gives 1320.
    return std::max(0, std::min(position, screenSize - size));
}

bool CursorValuesInPanel(int totalCurves, int clientWidth, int initialClientWidth) {
    return totalCurves == 1 && clientWidth >= initialClientWidth;
}

bool FitsFloatScale(double value) {
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

bool ScaleRangeOrdered(double min, double max) {
    // Doubles that differ by less than float precision become equal floats and fail here.
    return static_cast<float>(min) < static_cast<float>(max);
}

bool SnapshotDrawable(const SPlotSnapshot& s) {
    if (s.nFiles < 1 || s.nFiles > kMaxFiles) return false;
    if (s.totalCurves < 0 || s.totalCurves > kMaxCurves) return false;
    int curves = 0;
    for (std::size_t f = 0; f < static_cast<std::size_t>(s.nFiles); ++f) {
        // Only the first nFiles entries are checked; each needs at least one point and x data that
        // long.
        if (s.nCurves[f] < 0 || s.nPoints[f] < 1) return false;
        if (s.xData[f].size() < static_cast<std::size_t>(s.nPoints[f])) return false;
        if (s.nCurves[f] > 0 && !s.yData[f]) return false;
        curves += s.nCurves[f];
    }
    // Counts that pass one by one must still add up to between 1 and kMaxCurves curves.
    return curves >= 1 && curves <= kMaxCurves;
}

std::string ScaleEndText(float value, char decimalSeparator) {
    return FormatGeneral(value, 4, 4, decimalSeparator);
}
