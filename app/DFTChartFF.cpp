/*
 * Implements the Fourier window. SetData copies one curve and resets the time scale. FormShow, or
 * ChooseOptions after the options dialog, then runs one chain: it takes a base period from the
 * slot's stored times, computes the harmonics, converts them to the chosen unit, computes the THD
 * and hands the rows to the amplitude and phase bar charts. Harmonics.last marks how far a
 * computation reaches, and the chain stops before the charts when it falls short of LastOrder.
 * FormResize splits the client area by Share. Copy and print both go through the FourCopyInfo
 * dialog and then either write the numbers or draw the charts onto a metafile or a printer page.
 */
#include "DFTChartFF.h"

#include "Application.h"
#include "Bitmap.h"
#include "Clipboard.h"
#include "DFTOptionsFF.h"
#include "DateText.h"
#include "FourCopyPrintInfo.h"
#include "FourierOutput.h"
#include "MessageBox.h"
#include "Metafile.h"
#include "NumericText.h"
#include "PlotWinRules.h"
#include "Printer.h"
#include "Screen.h"
#include "services/FileNames.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <new>

namespace {

// The client size in design pixels. The side panel and the view group are placed from these values
// until FormResize lays the window out again.
constexpr int kClientWidth = 640, kClientHeight = 460;
// The panel sits at the right edge and the charts take the client width that is left of it.
constexpr int kPanelWidth = 124;

// Asks the application to end, but only when an application object exists. Each caller returns
// straight after calling this.
void EndProgram() {
    if (Application) Application->Terminate();
}

} // namespace

// Only the side panel and its controls are built here. The two charts are made in FormCreate, and
// Ready stays false until they exist.
TDFTChartForm::TDFTChartForm(TComponent* owner, SAppContext& ctx)
    : TForm(owner), Panel1(this), Label1(&Panel1), Label2(&Panel1), OptionsBtn(&Panel1),
      CopyBtn(&Panel1), PrintButton(&Panel1), InfoBtn(&Panel1), ViewGroup(&Panel1),
      ChartTypeLabel(&ViewGroup), HarmNumLabel(&ViewGroup), ValueLabelTxt(&ViewGroup),
      ValueLabel(&ViewGroup), ResolvedLabel(&ViewGroup), ctx_(ctx), globals_(ctx.globals),
      options_(ctx.options) {
    SetCaption("QJ's Curvix - Fourier chart");
    SetClientSize(kClientWidth, kClientHeight);

    Panel1.SetBevelOuter(bvNone);
    Panel1.SetBounds(kClientWidth - kPanelWidth, 0, kPanelWidth, kClientHeight);
    Label1.SetCaption("Initial time: ");
    Label1.SetBounds(4, 8, kPanelWidth - 6, 16);
    Label2.SetCaption("Final time: ");
    Label2.SetBounds(4, 28, kPanelWidth - 6, 16);
    struct SButton {
        TSpeedButton& b;
        const char* caption;
        const char* hint;
        int left, top;
    };
    // Buttons are 54 by 26 pixels, two to a row. A button with an empty hint, such as Info, gets
    // no hint shown.
    for (const SButton& b :
         {SButton{OptionsBtn, "Options", "Options...", 6, 54}, SButton{InfoBtn, "Info", "", 64, 54},
          SButton{PrintButton, "Print", "Print...", 6, 84},
          SButton{CopyBtn, "Copy", "Copy...", 64, 84}}) {
        b.b.SetCaption(b.caption);
        b.b.SetHint(b.hint);
        b.b.SetShowHint(*b.hint != 0);
        b.b.SetBounds(b.left, b.top, 54, 26);
    }
    SetTabOrder({&OptionsBtn, &InfoBtn, &PrintButton, &CopyBtn});
    ViewGroup.SetColor(clWhite);
    ViewGroup.SetBevelOuter(bvLowered);
    ViewGroup.SetBounds(4, kClientHeight - 110, kPanelWidth - 8, 106);
    // Labels are stacked every 20 pixels from 4, at 4, 24, 44, 64 and 84, which fits inside the
    // 106-pixel view group.
    int top = 4;
    for (TLabel* l :
         {&ChartTypeLabel, &HarmNumLabel, &ValueLabelTxt, &ValueLabel, &ResolvedLabel}) {
        l->SetColor(clWhite);
        l->SetBounds(6, top, kPanelWidth - 20, 16);
        top += 20;
    }
    ValueLabel.Font().SetColor(clRed);

    xParam_.xIsTime = true;
    curveParam_.color = 0;
    curveParam_.axis = 0;

    OptionsBtn.OnClick = [this](TObject* s) { OptionsBtnClick(s); };
    CopyBtn.OnClick = [this](TObject* s) { CopyBtnClick(s); };
    PrintButton.OnClick = [this](TObject* s) { PrintButtonClick(s); };
    InfoBtn.OnClick = [this](TObject* s) { InfoBtnClick(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnShow = [this](TObject*) { PlaceWhenShown(ctx_, EWindow::Fourier, *this, LaidOut); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

TDFTChartForm::~TDFTChartForm() = default;

// Measures on a 1 x 1 bitmap whose canvas carries the label font. FitSidePanelFont tries sizes
// through the callback, and the chosen size is applied to every label on the panel.
void TDFTChartForm::FormCreate(TObject*) {
    // The side panel's font: as large as lets a typical time fit the panel.
    TBitmap measure(1, 1);
    TCanvas& c = measure.Canvas();
    c.Font() = Label1.Font();
    const int size = FitSidePanelFont(Label1.Font().Size(), Panel1.Width(), [&c](int s) {
        c.Font().SetSize(s);
        return c.TextWidth("Initial time: 0.1234");
    });
    for (TLabel* l : {&Label1, &Label2, &ChartTypeLabel, &HarmNumLabel, &ValueLabelTxt, &ValueLabel,
                      &ResolvedLabel})
        l->Font().SetSize(size);

    if (globals_.instanceNumber > 1)
        SetCaption(Caption() + " (" + std::to_string(globals_.instanceNumber) + ")");

    // If either chart cannot be allocated, both are released and the program is asked to end. The
    // return leaves Ready false, so every method that checks Ready does nothing.
    try {
        AmplChart = std::make_unique<TLineChart>(this);
        PhaseChart = std::make_unique<TLineChart>(this);
    } catch (const std::bad_alloc&) {
        AmplChart.reset();
        PhaseChart.reset();
        MessageBox("Unable to allocate BarChart", "Unexpected Error!", MB_OK);
        EndProgram();
        return;
    }
    // Both charts are bar plots with a visible data cursor. Each reports cursor moves to
    // ChartValuesChange, which tells them apart by sender.
    for (TLineChart* chart : {AmplChart.get(), PhaseChart.get()}) {
        chart->PlotType = ptBar;
        chart->SetDataCursorVisible(true);
        chart->OnValuesChange = [this](TObject* s, XYValues v) { ChartValuesChange(s, v); };
        chart->SetLeft(0);
        chart->SetTop(0);
    }
    AmplChart->AutoLabel = true;

    // The minimum size keeps the panel, the button rows and the view group visible; the window
    // frame is the height minus the client height.
    const SFourierMinSize min =
        FourierMinTrackSize(Panel1.Width(), Height() - ClientHeight(),
                            CopyBtn.Top() + CopyBtn.Height(), ViewGroup.Height());
    SetMinTrackSize(min.width, min.height);
    // Ready is set only after the charts exist, and the first layout then runs directly.
    Ready = true;
    FormResize(this);
}

// A negative n is treated as 0. The slot is clamped to 0..7 because it indexes the per-slot start
// and end times in the globals.
void TDFTChartForm::SetData(const float* t, const float* x, const std::string& variableName,
                            const std::string& fileName, int slot, bool, int n) {
    n = std::max(n, 0);
    Time.assign(t, t + n);
    Value.assign(x, x + n);
    SampleCount = n;
    Slot = std::clamp(slot, 0, 7);
    VariableName = variableName;
    FileName = fileName;
    SamplesPerSec = SamplesPerSecond(Time.data(), n);
    TimeFactor = 1;
    TimeOffset = 0;
    curveParam_.unitChar = FourierUnitChar(VariableName);
    // Harmonics.last of -1 lies below any LastOrder, so the next ChooseOptions always computes
    // again.
    Harmonics.last = -1; // another curve: nothing computed may be reused
    // The dialog is told the first and last time, the count and the rate, but only when there is
    // at least one sample, since front and back need one.
    if (ctx_.windows.DFTOptions && n > 0)
        ctx_.windows.DFTOptions->SetData(Time.front(), Time.back(), n, SamplesPerSec);
}

// A zero factor would make FileTime divide by zero. A zero or non-finite input is ignored, and the
// previous scale is kept.
void TDFTChartForm::SetTimeScale(float factor, float offset) {
    if (factor == 0 || !std::isfinite(factor) || !std::isfinite(offset)) return;
    TimeFactor = factor;
    TimeOffset = offset;
}

// The inverse of PlotTime. With factor 1000 and offset 5, plot time 25 gives (25 - 5) / 1000 =
// 0.02 in file time.
float TDFTChartForm::FileTime(double plotTime) const {
    return static_cast<float>((plotTime - TimeOffset) / TimeFactor);
}

// The period must lie inside the samples: start at least 0, end below SampleCount, and at least
// one sample. Otherwise the program is asked to end and Harmonics is left as it was.
void TDFTChartForm::ComputeDFT() {
    THourGlass wait;
    if (Period.end >= SampleCount || Period.start < 0 || Period.Count() < 1) {
        MessageBox("Error \"IndexRight\" in DFTChartFF", "Error", MB_OK | MB_ICONSTOP);
        EndProgram();
        return;
    }
    // Orders are computed up to LastOrder. Harmonics.resolved may stop lower, and ShownLast takes
    // the smaller of the two.
    Harmonics = ComputeHarmonics(Value.data(), Period, LastOrder);
}

float TDFTChartForm::ComputeTHD() {
    // Kept in THD for the hint, the copied text and the printout.
    THD = ::ComputeTHD(Harmonics, FirstOrder, LastOrder);
    return THD;
}

void TDFTChartForm::ShowTHDHint(bool show) {
    // The hint text is always updated with 5 digits; show decides only whether it appears.
    ChartTypeLabel.SetHint("THD=" + FormatNumber(THD, 5) + "%");
    ChartTypeLabel.SetShowHint(show);
}

void TDFTChartForm::ShowResolved() {
    // The caption is empty when the period resolves every order asked. With LastOrder 30 and
    // resolved 12 it reads "Resolved up to h. 12".
    ResolvedLabel.SetCaption(ShownLast() < LastOrder
                                 ? "Resolved up to h. " + std::to_string(ShownLast())
                                 : std::string());
}

bool TDFTChartForm::ApplyUnit() {
    // Fills Displayed in the chosen unit. It fails only when the reference amplitude for a
    // relative unit is zero.
    const bool ok = DisplayedAmplitudes(Harmonics, FirstOrder, LastOrder, Unit, Displayed);
    if (!ok) {
        // A zero reference would give infinite bars: the peak values are kept.
        MessageBox(Unit == fuRmsPerHarm0
                       ? "The mean value (harmonic 0) is zero:\nthe amplitudes are shown as peak "
                         "values"
                       : "The amplitude of harmonic 1 is zero:\nthe amplitudes are shown as peak "
                         "values",
                   "Warning", MB_OK | MB_ICONEXCLAMATION);
        Unit = fuPeak;
        // The dialog is set back to peak as well, so the next ChooseOptions reads the unit that is
        // actually shown.
        ctx_.windows.DFTOptions->UnitRadioGroup.SetItemIndex(fuPeak);
    }
    if (AmplChart) {
        // Peak and rms keep the auto label option; the relative units never auto label.
        AmplChart->AutoLabel = Unit <= fuRms && options_.Flag(poAutoLabel);
        // The relative units are ratios: the curve's own unit does not apply.
        AmplChart->YUnitText = Unit <= fuRms ? "" : "pu";
    }
    return ok;
}

// Gives each chart one row of count bars, starting at FirstOrder. With FirstOrder 0 and ShownLast
// 30 that is 31 bars. The x values are the harmonic numbers, and the rows point into Displayed and
// Harmonics.phase rather than copying them.
void TDFTChartForm::HandOver() {
    if (!Ready) return;
    const int count = ShownLast() - FirstOrder + 1;
    const auto first = static_cast<std::size_t>(FirstOrder);
    float* x = Harmonics.number.data() + first;
    amplRow_[0] = Displayed.data() + first;
    phaseRow_[0] = Harmonics.phase.data() + first;
    AmplChart->GetData(false, 1, count, xParam_, &curveParam_, x, amplRow_);
    PhaseChart->GetData(false, 1, count, xParam_, &curveParam_, x, phaseRow_);
}

// The share of the amplitude chart from the dialog; a new share lays the window out again.
void TDFTChartForm::ApplyShare() {
    // AmplitudeOnly takes the share cut to an integer: 0.7 gives 0 and 1 gives 1, so it is 1 only
    // when the amplitude chart fills the window.
    const float share = AmplitudeShare(ctx_.windows.DFTOptions->SizeRadioGroup.ItemIndex());
    ctx_.windows.FourCopyInfo->AmplitudeOnly = static_cast<std::int32_t>(share);
    // An unchanged share needs no new layout.
    if (share == Share) return;
    Share = share;
    FormResize(this);
}

// Full range on both charts: after a layout the charts keep their old ends otherwise.
// The read-out then tells what lies under the amplitude chart's cursor now, not the bar,
// orders or unit of the picture before.
void TDFTChartForm::PlotVisible() {
    if (!Ready) return;
    AmplChart->Plot(true);
    // The phase chart is plotted only when it gets part of the window, that is when Share is below
    // 1.
    if (Share < 1) PhaseChart->Plot(true);
    AmplChart->SetLinearInterpolation(AmplChart->LinearInterpolation);
}

// Every opening starts again from orders 0..30 in peak units, both in the form and in the dialog's
// fields. The period comes from the slot's stored times in plot time, clamped to the curve's first
// and last time.
void TDFTChartForm::FormShow(TObject*) {
    if (!Ready || SampleCount < 1) return;
    TDFTOptions& dlg = *ctx_.windows.DFTOptions;
    const float ts = PlotTime(globals_.fourierStart[static_cast<std::size_t>(Slot)]);
    const float te = PlotTime(globals_.timeMax[static_cast<std::size_t>(Slot)]);
    const float tFirst = Time.front(), tLast = Time.back();
    Period = PeriodFromTimes(tFirst, SamplesPerSec, ClampTime(ts, tFirst, tLast),
                             ClampTime(te, tFirst, tLast));
    Label1.SetCaption("Initial time: " + FormatNumber(ts, 5));
    Label2.SetCaption("Final time: " + FormatNumber(te, 5));
    dlg.ShowTimes(ts, te, 5);
    FirstOrder = 0;
    LastOrder = 30;
    dlg.ArmMinEdit.SetText("0");
    dlg.ArmMaxEdit.SetText("30");
    dlg.UnitRadioGroup.SetItemIndex(fuPeak);
    Unit = fuPeak;
    ComputeDFT();
    // If the computation does not reach LastOrder, the charts keep what they showed before.
    if (Harmonics.last < LastOrder) return;
    ApplyUnit();
    ComputeTHD();
    // THD starts at -1, and a value below -0.5 shows no hint.
    ShowTHDHint(THD >= -0.5f);
    ShowResolved();
    HandOver();
    ApplyShare();
    PlotVisible();
}

void TDFTChartForm::OptionsBtnClick(TObject*) {
    ChooseOptions();
}

// The accepted times are stored back in the slot as file times, so the slot's stored start and end
// follow the dialog. The harmonics are computed again only when more orders are asked or the
// period has changed; otherwise the stored ones are reused.
bool TDFTChartForm::ChooseOptions() {
    if (!Ready || SampleCount < 1) return false;
    TDFTOptions& dlg = *ctx_.windows.DFTOptions;
    const SBasePeriod before = Period;
    if (dlg.ShowModal() != mrOk) return false;
    const SFourierOptionsVerdict& v = dlg.Accepted;

    // Times are held within the data, so an accepted time never reads outside it.
    const float tFirst = Time.front(), tLast = Time.back();
    const auto ti = static_cast<float>(ClampTime(v.initialTime, tFirst, tLast));
    const auto tf = static_cast<float>(ClampTime(v.finalTime, tFirst, tLast));
    globals_.fourierStart[static_cast<std::size_t>(Slot)] = FileTime(ti);
    globals_.timeMax[static_cast<std::size_t>(Slot)] = FileTime(tf);
    Period = PeriodFromDialog(tFirst, tLast, SampleCount, SamplesPerSec, ti, tf);
    Label1.SetCaption("Initial time: " + FormatNumber(ti, 4));
    Label2.SetCaption("Final time: " + FormatNumber(tf, 4));

    FirstOrder = v.firstOrder;
    LastOrder = v.lastOrder;
    // Raising LastOrder from 30 to 40 computes again. Lowering it to 20 with the same period
    // reuses the 30 orders already computed.
    if (LastOrder > Harmonics.last || !(Period == before)) {
        ComputeDFT();
        // The dialog's choices stay stored even when the result falls short, and true is still
        // returned.
        if (Harmonics.last < LastOrder) return true;
    }
    // The unit is read after the possible return, so a short computation leaves Unit unchanged.
    Unit = dlg.UnitRadioGroup.ItemIndex();
    ApplyUnit();
    ComputeTHD();
    // The THD hint is shown only when the orders start at 2 or lower.
    ShowTHDHint(FirstOrder <= 2);
    ShowResolved();
    HandOver();
    ApplyShare();
    PlotVisible();
    return true;
}

void TDFTChartForm::ChartValuesChange(TObject* Sender, XYValues Values) {
    // A report without x or y values leaves the read-out unchanged.
    if (!Values.X || !Values.Y) return;
    if (Sender == AmplChart.get()) {
        static const char* const kUnitTexts[] = {"Value [peak]", "Value [rms]",
                                                 "Value [pu of h. 0]", "Value [pu of h. 1]"};
        ChartTypeLabel.SetCaption("Ampl. Chart");
        // The unit texts cover units 0..3 only; any other unit leaves the value and its caption as
        // they were.
        if (Unit >= 0 && Unit <= 3) {
            ValueLabelTxt.SetCaption(kUnitTexts[Unit]);
            ValueLabel.SetCaption(FormatNumber(Values.Y[0][0], 4));
        }
    } else {
        ChartTypeLabel.SetCaption("Phase Chart");
        ValueLabelTxt.SetCaption("Value [deg]");
        ValueLabel.SetCaption(FormatNumber(Values.Y[0][0], 4));
    }
    HarmNumLabel.SetCaption("Harm. num.: " + FormatNumber(Values.X[0], 4));
}

// The panel keeps its width, stays at the right edge and takes the full height. The view group
// sits 4 pixels above the bottom, but never higher than 4 pixels below the Copy button.
void TDFTChartForm::FormResize(TObject*) {
    if (!Ready) return;
    const int panelWidth = Panel1.Width();
    Panel1.SetBounds(ClientWidth() - panelWidth, 0, panelWidth, ClientHeight());
    ViewGroup.SetTop(
        std::max(CopyBtn.Top() + CopyBtn.Height() + 4, ClientHeight() - ViewGroup.Height() - 4));
    const SFourierChartLayout l =
        FourierChartLayout(ClientWidth(), ClientHeight(), panelWidth, Share);
    // Each chart is kept at least 1 x 1 pixels, even when the window is very small.
    AmplChart->Resize_(std::max(1, l.amplitudeWidth), std::max(1, l.amplitudeHeight));
    if (l.phaseVisible) {
        PhaseChart->SetTop(l.phaseTop);
        PhaseChart->Resize_(std::max(1, l.phaseWidth), std::max(1, l.phaseHeight));
        PhaseChart->Show();
    } else {
        PhaseChart->Hide();
    }
}

void TDFTChartForm::InfoBtnClick(TObject*) {
    MessageBox("File " + FileName + "\n" + "Variable " + VariableName + "\n",
               "Information on Fourier chart", MB_OK | MB_ICONINFORMATION);
}

// Gathers what the copy and print paths write. The times are the slot's stored times in plot time,
// and the last order is the shown one while askedLast keeps the one asked. Displayed and phase are
// pointers to the form's vectors, not copies.
SFourierTable TDFTChartForm::Table() const {
    SFourierTable t;
    t.shortFileName = ExtractFileName(FileName);
    t.variableName = VariableName;
    t.unitText = FourierUnitText(Unit);
    t.startTime = PlotTime(globals_.fourierStart[static_cast<std::size_t>(Slot)]);
    t.endTime = PlotTime(globals_.timeMax[static_cast<std::size_t>(Slot)]);
    t.first = FirstOrder;
    t.last = ShownLast();
    t.askedLast = LastOrder;
    t.samples = Period.Count();
    t.displayed = &Displayed;
    t.phase = &Harmonics.phase;
    return t;
}

bool TDFTChartForm::RunCopyInfo(const std::string& caption, const std::string& go) {
    // Refuses when there is no chart, when the harmonics fall short of LastOrder, or when
    // Displayed holds no value for LastOrder.
    if (!Ready || Harmonics.last < LastOrder || Displayed.size() <= std::size_t(LastOrder))
        return false;
    TFourCopyInfo& info = *ctx_.windows.FourCopyInfo;
    // With charts chosen (item 0), the phase option is offered only when the phase chart is not
    // hidden by a full share.
    if (info.RadioGroup1.ItemIndex() == 0) info.PhaseBox.SetEnabled(Share != 1);
    info.SetCaption(caption);
    info.GoBtn.SetCaption(go);
    return info.ShowModal() == mrOk;
}

void TDFTChartForm::CopyFourier() {
    if (!RunCopyInfo("QJ's Curvix - Fourier chart - Copy...", "Copy")) return;
    const TFourCopyInfo& info = *ctx_.windows.FourCopyInfo;
    // Item 1 of the dialog means the numbers; any other item means the charts.
    if (info.RadioGroup1.ItemIndex() == 1)
        CopyNumbers();
    else
        CopyCharts(info.AmplitudeChosen(), info.PhaseChosen());
}

void TDFTChartForm::CopyNumbers() {
    // The THD is computed again from the current orders before it goes into the text.
    ComputeTHD();
    Clipboard().SetAsText(FourierCopyText(Table(), THD, ShortDateText()));
    MessageBox("Fourier numerical data copied into Win95 Clipboard", "Information",
               MB_OK | MB_ICONINFORMATION);
}

// The metafile is as wide as the amplitude chart. The lines are laid out by height: the title at
// 0, the file line at h1, and the times at h1 + h2. The charts start at h1 + 2 h2 + 1, or one h2
// lower when the left-out line is present. With h1 20 and h2 16, the charts start at 53 or at 69.
void TDFTChartForm::CopyCharts(bool amplitude, bool phase) {
    if (!amplitude && !phase) {
        MessageBox("Nothing copied because nothing to copy was selected!", "Information",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    const SFourierTable t = Table();
    const int width = AmplChart->Width();
    TMetafile mf;
    mf.SetWidth(width);
    {
        TMetafileCanvas mc(mf);
        auto font = [&mc](int size, bool bold) {
            mc.Font().SetName("Arial");
            mc.Font().SetSize(size);
            mc.Font().SetStyle(bold ? TFontStyles(fsBold) : TFontStyles(0));
        };
        const std::string title =
            "QJ's Curvix - Fourier chart(s).  Copying date: " + ShortDateText();
        // The title's bold size is fitted to the width through the callback. The other lines use
        // one size smaller.
        const int s = FitCopyTitleSize(width, [&](int size) {
            font(size, true);
            return mc.TextWidth(title);
        });
        font(s, true);
        const int h1 = mc.TextHeight("W");
        font(s - 1, false);
        const int h2 = mc.TextHeight("W");
        const TSize axis = mc.TextExtent("harmonic order");
        const int hh = axis.cy, wh = axis.cx;
        const std::string leftOut = FourierLeftOutLine(t);
        // The height is set before drawing, from the line heights, the chosen charts' heights and
        // whether the left-out line is shown.
        mf.SetHeight(FourierCopyHeight(h1, h2, hh, amplitude, AmplChart->Height(), phase,
                                       PhaseChart->Height(), !leftOut.empty()));

        font(s, true);
        mc.TextOut(0, 0, title);
        font(s - 1, false);
        mc.TextOut(0, h1,
                   "File " + t.shortFileName + "   Variable " + t.variableName + " [" + t.unitText +
                       "]");
        mc.TextOut(0, h1 + h2,
                   "Initial Time: " + FormatNumber(t.startTime, 4) +
                       "    Final Time: " + FormatNumber(t.endTime, 4));
        int y = h1 + 2 * h2 + 1;
        // The axes may run past the last bar: the picture says why there are no more.
        if (!leftOut.empty()) {
            mc.TextOut(0, h1 + 2 * h2, leftOut);
            y += h2;
        }
        for (TLineChart* chart :
             {amplitude ? AmplChart.get() : nullptr, phase ? PhaseChart.get() : nullptr}) {
            if (!chart) continue;
            chart->Copy(&mc, Rect(0, y, width, y + chart->Height()));
            // Each axis caption overlaps the bottom quarter of its own height into the chart above
            // it.
            y += chart->Height() - hh / 4;
            font(s - 1, false);
            // Centres the caption between the plot area's left margin halved and the right edge.
            // With width 500, PlotRect.left 60 and caption width 100, x is (500 + 30 - 100) / 2 =
            // 215.
            mc.TextOut((width + chart->PlotRect.left / 2 - wh) / 2, y, "harmonic order");
            y += hh;
        }
    }
    Clipboard().Assign(mf);
    MessageBox("Fourier Plot(s) copied into Win95 Clipboard", "Information",
               MB_OK | MB_ICONINFORMATION);
}

void TDFTChartForm::PrintFourier() {
    if (!RunCopyInfo("QJ's Curvix - Fourier chart - Print...", "Print")) return;
    const TFourCopyInfo& info = *ctx_.windows.FourCopyInfo;
    // The hourglass stays until both the layout and the printing are done.
    THourGlass wait;
    if (info.RadioGroup1.ItemIndex() == 1)
        PrintNumbers();
    else
        PrintCharts(info.AmplitudeChosen(), info.PhaseChosen());
}

namespace {
struct SPrintMeasures {
    int h10 = 0, h14 = 0;
};
// Measures the height of "W" in Arial at 10 and 14 points. It returns with the canvas font left at
// 14 points.
SPrintMeasures MeasurePrinter(TCanvas& c) {
    c.Font().SetName("Arial");
    c.Font().SetStyle(0);
    SPrintMeasures m;
    c.Font().SetSize(10);
    m.h10 = c.TextHeight("W");
    c.Font().SetSize(14);
    m.h14 = c.TextHeight("W");
    return m;
}
// An empty reason means the printer call succeeded, and nothing is shown.
void ReportPrinterError(const std::string& reason) {
    if (!reason.empty()) MessageBox(reason, "Error", MB_OK | MB_ICONSTOP);
}
} // namespace

// Every text is placed, with its page number, before the job begins, using the 10-point width for
// measuring. Page starts at 0, so a new page is started whenever a text's page differs from the
// one before, including a first text whose page is not 0.
void TDFTChartForm::PrintNumbers() {
    TPrinter& printer = Printer();
    TCanvas& c = printer.Canvas();
    const SPrintMeasures m = MeasurePrinter(c);
    c.Font().SetSize(10);
    const std::vector<SPrintedText> texts = FourierNumericPrintout(
        Table(), THD, ShortDateText(), printer.PageWidth(), printer.PageHeight(), m.h10, m.h14,
        [&c](const std::string& s) { return c.TextWidth(s); });
    printer.SetTitle("Curvix - Fourier Numerical Data");
    if (std::string reason = printer.BeginDoc(); !reason.empty()) {
        ReportPrinterError(reason);
        return;
    }
    int page = 0;
    for (const SPrintedText& t : texts) {
        if (t.page != page) {
            page = t.page;
            if (std::string reason = printer.NewPage(); !reason.empty()) {
                printer.EndDoc(); // a job left running would refuse every later print
                ReportPrinterError(reason);
                return;
            }
        }
        // The font is set again for each text because each one carries its own size.
        c.Font().SetName("Arial");
        c.Font().SetSize(t.size);
        c.TextOut(t.x, t.y, t.text);
    }
    ReportPrinterError(printer.EndDoc());
}

// The page area is fitted to the shape of the whole picture on screen: the chosen charts' heights
// plus the heading lines, divided by the amplitude chart's width.
void TDFTChartForm::PrintCharts(bool amplitude, bool phase) {
    TPrinter& printer = Printer();
    TCanvas& c = printer.Canvas();
    const SPrintMeasures m = MeasurePrinter(c);
    const int lineStep = m.h10 + m.h14;
    const SFourierTable t = Table();
    const std::string leftOut = FourierLeftOutLine(t);
    const int heads = lineStep + (leftOut.empty() ? 0 : m.h10);
    // Each chart is then printed at the area's width and keeps its own shape.
    const int total =
        (amplitude ? AmplChart->Height() : 0) + heads + (phase ? PhaseChart->Height() : 0);
    const float ratio = static_cast<float>(total) / static_cast<float>(AmplChart->Width());
    const SIntRect a = FourierPrintArea(printer.PageWidth(), printer.PageHeight(), m.h10, ratio);
    printer.SetTitle("Curvix - Fourier Bar Chart");
    if (std::string reason = printer.BeginDoc(); !reason.empty()) {
        ReportPrinterError(reason);
        return;
    }
    c.Font().SetSize(14);
    c.TextOut(a.left, a.top,
              "QJ's Curvix - Fourier bar chart(s).  Printing date: " + ShortDateText());
    c.Font().SetSize(10);
    // The file line is placed so that its 10-point line ends where the title's 14-point line ends,
    // at a.top + lineStep.
    c.TextOut(a.left, a.top + lineStep - m.h10,
              "File " + FileName + "    " + "Variable " + VariableName + "     Initial Time: " +
                  FormatNumber(t.startTime, 4) + "     Final Time: " + FormatNumber(t.endTime, 4));
    // The axes may run past the last bar: the page says why there are no more.
    if (!leftOut.empty()) c.TextOut(a.left, a.top + lineStep, leftOut);
    int y = a.top + heads;
    for (TLineChart* chart :
         {amplitude ? AmplChart.get() : nullptr, phase ? PhaseChart.get() : nullptr}) {
        if (!chart) continue;
        const float r = static_cast<float>(chart->Height()) / static_cast<float>(chart->Width());
        // A 400 x 200 chart in an area 4000 wide prints 2000 high. Each following chart starts one
        // unit below the one before.
        const int y2 = static_cast<int>((a.right - a.left) * r + y);
        chart->Print(2, 4, Rect(a.left, y, a.right, y2));
        y = y2 + 1;
    }
    ReportPrinterError(printer.EndDoc());
}
