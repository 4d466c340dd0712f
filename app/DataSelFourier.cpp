// The Four button: plot the selection, then the harmonics of its first curve.
#include "DataSelFF.h"

#include "DFTChartFF.h"
#include "DFTOptionsFF.h"
#include "FourierEngine.h"
#include "MessageBox.h"
#include "NumericText.h"

void TDataSelForm::DFTBtnClick(TObject*) {
    Four();
}

SPlotOutcome TDataSelForm::Four() {
    EndCellEdits();
    SPlotOutcome out = PlotSelection(false);
    Redraw();
    if (!out.plot || out.plot->nFiles < 1) return out;
    const SPlotSnapshot& plot = *out.plot;
    // The curve's own file gives the name and the base period: in the multi-file layout
    // the current slot may be another file.
    const int slot = plot.slot[0];
    const int n = plot.nPoints[0];
    const float* x = plot.xData[0].data();
    TDFTChartForm& chart = *ctx_.windows.DFTChart;
    TDFTOptions& dialog = *ctx_.windows.DFTOptions;
    chart.SetData(x, plot.yData[0][0], plot.varNames[0], fileSlots.Name(slot), slot,
                  plot.xFromFile[0], n);
    // The slot keeps its base period in the file's own time; the curve's x went through the
    // x factor and offset (minutes from seconds, say), and so does the period.
    const auto xi = static_cast<std::size_t>(plot.totalCurves);
    chart.SetTimeScale(plot.factors[xi], plot.offsets[xi] + plot.xShift[0]);

    const float t0 = chart.PlotTime(globals_.fourierStart[static_cast<std::size_t>(slot)]);
    const float t1 = chart.PlotTime(globals_.timeMax[static_cast<std::size_t>(slot)]);
    // Times that do not rise leave no rate to find the samples with.
    const float rate = SamplesPerSecond(x, n);
    bool found = rate > 0 && !(t0 < x[0] || t1 > x[n - 1] || t0 >= t1);
    // The base period needs three samples.
    if (found) found = PeriodFromTimes(x[0], rate, t0, t1).Count() >= 3;
    if (found) {
        dialog.AskInitialTime = false;
        chart.Show();
        chart.FormShow(&chart);
        return out;
    }
    MessageBox("Unable to determine \"Four\" time-range based on default frequency\nPlease "
               "select at least initial time...",
               "", MB_OK | MB_ICONEXCLAMATION);
    dialog.ShowTimes(std::nullopt, n > 0 ? std::optional<float>(x[n - 1]) : std::nullopt, 4);
    dialog.AskInitialTime = true;
    // An accepted dialog has computed and drawn the period, orders and unit just chosen;
    // FormShow would put the orders and unit back to their defaults.
    if (chart.ChooseOptions())
        chart.Show();
    else
        chart.Close();
    return out;
}
