// The plot window's dialogs: plot options, manual scaling with its labels, and printing.
// Every dialog is answered by a script; expected values come from the data range.
#include "PlotWinTestData.h"
#include "ShellOutput.h"

#include "DataSelFF.h"
#include "LabelsFF.h"
#include "MemoPlus.h"
#include "PlotOptFF.h"
#include "PrintFF.h"
#include "ScaleFF.h"
#include "TitleForm.h"
#include "ValuesFF.h"

#include "Shape.h"

#include "Bitmap.h"
#include "Bitmap_p.h"
#include "Clipboard.h"
#include "Control_p.h"
#include "MissingTool.h"
#include "Printer.h"
#include "ScratchFiles.h"
#include "Wmf.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

// The fixture binds references to the program's dialog forms, so a test can set their controls
// before opening them or from inside a modal script.
class PlotDialogs : public PlotWinFixture {
protected:
    TPlotOptForm& opt = *program.w.PlotOpt;
    TScaleForm& scale = *program.w.Scale;
    TLabelForm& labels = *program.w.Label;
    TPrintDataForm& print = *program.w.PrintData;

    // x from 0 to 10, y = x + offset: positive for log scales.
    void ShowRamp(std::uint8_t kind = 0, double offset = 1) {
        // 101 samples from 0 to 10 give steps of 0.1; with the default offset y runs 1 .. 11. kind
        // is passed to Show as the plot kind (0 lines, 1 bars in the tests below).
        SMadeFile f{Samples(101, 0, 10), {}, "ramp.adf"};
        f.y.push_back(Of(f.x, [offset](double v) { return v + offset; }));
        Show(MakeSnapshot({f}, {kRed}), kind);
    }
    // One step of the scaling dialog: the texts, then OK; the dialog's answer.
    TModalResult TypeAndOk(std::vector<std::pair<TEdit*, std::string>> texts) {
        for (auto& [edit, text] : texts)
            edit->SetText(text);
        // OK runs the dialog's checks; ModalResult stays mrNone while the dialog refuses to close.
        scale.OKBtn.Click();
        return scale.ModalResult();
    }
};

std::string Shell(const std::string& command) {
    return testsupport::ShellOutput(command);
}

} // namespace

// ---- plot options

TEST_F(PlotDialogs, BarsLeaveNeitherLinesNorDotsToChoose) {
    // With bars, the lines and dots choices are disabled before the dialog is even opened.
    ShowRamp(1);
    EXPECT_FALSE(opt.UseLinesBtn.Enabled());
    EXPECT_FALSE(opt.UsePointsBtn.Enabled());
    // The Lines page is made active first, so the script can show the dialog opens on the General
    // page instead.
    opt.PageControl1.SetActivePage(&opt.LinesPage);
    // Each modal script stands in for the user: the next modal dialog runs it, and its return is
    // the dialog's result.
    kit.modalScript.push_back([&](TCustomForm&) {
        EXPECT_EQ(opt.PageControl1.ActivePage(), &opt.GeneralPage);
        EXPECT_FALSE(opt.LineTypeRadioGr.Enabled());
        EXPECT_FALSE(opt.PointTypeRadioGr.Enabled());
        return mrOk;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    // Plot kind 1 maps to the chart's bar plot type.
    EXPECT_EQ(win.PlotKind, 1);
    EXPECT_EQ(win.MyChart.PlotType, ptBar);

    ShowRamp(0);
    EXPECT_TRUE(opt.UseLinesBtn.Enabled());
    EXPECT_TRUE(opt.UsePointsBtn.Enabled());
}

// The size box lies in the blanks of its entry, hiding neither "FIxed" nor "pts", in a
// narrow font and in a wide one.
TEST_F(PlotDialogs, FixedSizeBoxSitsBetweenItsWords) {
    // The application font is saved and restored at the end; 0 pixels means the default font
    // unchanged.
    const QFont before = QApplication::font();
    for (int pixels : {0, 11, 22}) {
        if (pixels > 0) {
            QFont wide(before);
            wide.setPixelSize(pixels);
            QApplication::setFont(wide);
        }
        // A fresh dialog built under the current font, so its layout is measured with that font.
        TPlotOptForm dialog(nullptr, program.ctx);
        const std::string fixed = dialog.AxisSizeGroup.Items()[0];
        ASSERT_EQ(fixed.rfind("FIxed ", 0), 0u) << pixels;
        ASSERT_EQ(fixed.substr(fixed.size() - 4), " pts") << pixels;
        const TComboBox& box = dialog.CBoxFixed;
        const int group = dialog.AxisSizeGroup.Left();
        // The box must start right of the first five characters ("FIxed") and end before the last
        // three ("pts"), i.e. within the blanks between them.
        EXPECT_GE(box.Left(), group + dialog.AxisSizeGroup.ItemTextRight(0, 5)) << pixels;
        EXPECT_LE(box.Left() + box.Width(),
                  group + dialog.AxisSizeGroup.ItemTextRight(0, static_cast<int>(fixed.size()) - 3))
            << pixels;
        // The word itself must also fit inside the group's width.
        EXPECT_LT(dialog.AxisSizeGroup.ItemTextRight(0, 5), dialog.AxisSizeGroup.Width()) << pixels;
    }
    QApplication::setFont(before);
}

TEST_F(PlotDialogs, OkAppliesScalesGridFontsAndDotsAndReplotsZoomed) {
    // Offset 100 puts y at 100 .. 110, positive for a log y.
    ShowRamp(0, 100);
    win.MarkBtn.Click();
    ASSERT_TRUE(win.MyChart.AreThereAnyMarks());
    kit.modalScript.push_back([&](TCustomForm&) {
        EXPECT_TRUE(opt.UseLinesBtn.Checked());
        EXPECT_TRUE(opt.LineTypeRadioGr.Enabled());
        EXPECT_FALSE(opt.PointTypeRadioGr.Enabled());
        // Index 1 of the scale radio group is log, as the chart's YScaleType shows afterwards.
        opt.YScaleTypeRG.SetItemIndex(1);
        opt.GridBox.SetChecked(true);
        opt.AxisSizeGroup.SetItemIndex(0);
        EXPECT_TRUE(opt.CBoxFixed.Enabled());
        opt.CBoxFixed.SetItemIndex(4); // "11"
        opt.LegendSizeGroup.SetItemIndex(0);
        // Checking dots unchecks lines and enables the point types, all inside the dialog before
        // OK.
        opt.UsePointsBtn.SetChecked(true);
        EXPECT_FALSE(opt.UseLinesBtn.Checked());
        EXPECT_TRUE(opt.PointTypeRadioGr.Enabled());
        opt.PointTypeRadioGr.SetItemIndex(0);
        return mrOk;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    TLineChart& c = win.MyChart;
    EXPECT_TRUE(c.Zoomed);
    EXPECT_EQ(c.YScaleType, stLog);
    EXPECT_EQ(win.YScaleChoice, 2);
    EXPECT_EQ(c.XScaleType, stLin);
    EXPECT_TRUE(c.XGrid);
    EXPECT_TRUE(c.YGrid);
    EXPECT_FALSE(c.AutoAxisFont);
    EXPECT_EQ(c.UserFontSize, 11);
    EXPECT_FALSE(c.AutoLegendFont);
    // Plot kind 2 maps to the swarm type; dots disable the interpolation choice.
    EXPECT_EQ(win.PlotKind, 2);
    EXPECT_EQ(c.PlotType, ptSwarm);
    EXPECT_EQ(c.SwarmPointSize, ssPixel);
    EXPECT_FALSE(win.InterpolationBox.Enabled());
    // Replotted over the range shown, 100 to 110 on the decades 10^2 .. 10^3, marks kept.
    EXPECT_TRUE(kit.messages.empty());
    // 100 .. 110 lies between 10^2 and 10^3, hence decades 2 and 3.
    EXPECT_EQ(c.Axes.yLeft.lowDecade, 2);
    EXPECT_EQ(c.Axes.yLeft.highDecade, 3);
    EXPECT_TRUE(c.AreThereAnyMarks());
    // More than 50 red pixels: the curve is drawn after the replot.
    EXPECT_GT(Count(kRed), 50);

    // Cancel changes nothing on the chart.
    kit.modalScript.push_back([&](TCustomForm&) {
        // The scale is set back to linear only inside the dialog; Cancel must not pass it to the
        // chart.
        opt.YScaleTypeRG.SetItemIndex(0);
        return mrCancel;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    EXPECT_EQ(c.YScaleType, stLog);
}

TEST_F(PlotDialogs, RefusedScalesAndCancelLeaveTheChartAndTheOtherWindowsAsTheyWere) {
    ShowRamp(); // x 0 .. 10 holds 0: no log x
    // Turns the cursor on so Label1 and Label2 show read-outs to compare after the refusal.
    win.CursorBtn.SetDown(true);
    win.CursorBtnClick(&win.CursorBtn);
    const std::string x0 = win.Label1.Caption(), y0 = win.Label2.Caption();
    TLineChart& c = win.MyChart;
    kit.modalScript.push_back([&](TCustomForm&) {
        opt.XScaleTypeRG.SetItemIndex(1);
        opt.GridBox.SetChecked(true);
        return mrOk;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    ASSERT_EQ(kit.messages.size(), 1u);
    // Everything chosen with the refused log x is rolled back, the grid too, in the chart and in
    // the dialog's own controls.
    EXPECT_EQ(kit.messages[0].text.rfind("Cannot create a log scale on the x-axis", 0), 0u);
    EXPECT_EQ(c.XScaleType, stLin);
    EXPECT_EQ(c.Axes.x.scaleType, stLin);
    EXPECT_FALSE(c.XGrid);
    EXPECT_FALSE(c.Zoomed);
    EXPECT_EQ(opt.XScaleTypeRG.ItemIndex(), 0);
    EXPECT_FALSE(opt.GridBox.Checked());
    EXPECT_TRUE(win.MarkBtn.Enabled());
    EXPECT_TRUE(scale.XMinEdit.Enabled());
    // The read-out still tells what lies under the line.
    EXPECT_EQ(win.Label1.Caption(), x0);
    EXPECT_EQ(win.Label2.Caption(), y0);

    // Cancel after both logs were chosen: nothing of it stays.
    kit.modalScript.push_back([&](TCustomForm&) {
        opt.XScaleTypeRG.SetItemIndex(1);
        opt.YScaleTypeRG.SetItemIndex(1);
        // The mark button follows the radio groups live, even before OK or Cancel.
        EXPECT_FALSE(win.MarkBtn.Enabled());
        return mrCancel;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    EXPECT_TRUE(win.MarkBtn.Enabled());
    EXPECT_TRUE(scale.XMinEdit.Enabled());
    EXPECT_TRUE(scale.YLMinEdit.Enabled());
    EXPECT_TRUE(scale.ExactMatchBox.Enabled());
    EXPECT_EQ(scale.YLGB.Font().Color(), clBlack);
    // Reopening shows both scales linear, so Cancel also put the dialog's controls back; no
    // further message was given.
    kit.modalScript.push_back([&](TCustomForm&) {
        EXPECT_EQ(opt.XScaleTypeRG.ItemIndex(), 0);
        EXPECT_EQ(opt.YScaleTypeRG.ItemIndex(), 0);
        return mrCancel;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    EXPECT_EQ(kit.messages.size(), 1u);
}

TEST_F(PlotDialogs, ARefusedLogYLeavesZoomWorking) {
    Show(MakeSnapshot({SineFile("sine.adf", {1})}, {kRed}));
    kit.modalScript.push_back([&](TCustomForm&) {
        opt.YScaleTypeRG.SetItemIndex(1);
        return mrOk;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    ASSERT_EQ(kit.messages.size(), 1u);
    EXPECT_EQ(kit.messages[0].text.rfind("Cannot create a log scale on the y-axis", 0), 0u);
    EXPECT_EQ(win.MyChart.YScaleType, stLin);
    const SPlotRect p = win.MyChart.PlotRect;
    TImage& picture = win.MyChart.Image();
    // A drag from near the top left to near the bottom zooms in: the upper x and y limits shrink,
    // with no new message.
    picture.HandleMouseDown(mbLeft, 0, p.left + 20, p.top + 20);
    picture.HandleMouseMove(0, p.left + 150, p.bottom - 20);
    picture.HandleMouseUp(mbLeft, 0, p.left + 150, p.bottom - 20);
    EXPECT_EQ(kit.messages.size(), 1u);
    EXPECT_LT(win.MyChart.Axes.x.upperData, 0.1f);
    EXPECT_LT(win.MyChart.Axes.yLeft.upperData, 1.0f);
}

TEST_F(PlotDialogs, LogYOverPositiveDataWhoseRoundedRangeStartsAtZero) {
    // 23.3 .. 523.3 shows from 0 on a linear axis.
    SMadeFile f{Samples(101, 0, 10), {}, "current.adf"};
    f.y.push_back(Of(f.x, [](double v) { return 23.3 + 50 * v; }));
    Show(MakeSnapshot({f}, {kRed}));
    // The linear axis rounds its lower end down to 0, which a log scale cannot take.
    ASSERT_EQ(win.MyChart.DispRect.yLeftLower, 0);
    kit.modalScript.push_back([&](TCustomForm&) {
        opt.YScaleTypeRG.SetItemIndex(1);
        return mrOk;
    });
    win.PlotOptBtnClick(&win.PlotOptBtn);
    EXPECT_TRUE(kit.messages.empty());
    EXPECT_EQ(win.MyChart.YScaleType, stLog);
    // The log scale follows the data: 23.3 is above 10^1 and 523.3 below 10^3, hence decades 1 to
    // 3.
    EXPECT_EQ(win.MyChart.Axes.yLeft.lowDecade, 1);
    EXPECT_EQ(win.MyChart.Axes.yLeft.highDecade, 3);
    EXPECT_GT(Count(kRed), 50);
}

TEST_F(PlotDialogs, BothInterpolationBoxesShowTheChartsState) {
    Show(MakeSnapshot({SineFile("two.adf", {1, 2})}, {kRed, kBlue}));
    TValuesForm& values = *program.w.Values;
    win.CursorBtn.SetDown(true);
    win.CursorBtnClick(&win.CursorBtn);
    // Checking the box in the values window sets the chart and the plot window's box as well.
    values.InterpolationBox.SetChecked(true);
    EXPECT_TRUE(win.MyChart.LinearInterpolation);
    EXPECT_TRUE(win.InterpolationBox.Checked());
    // The arrows still move the cursor after a click in the values window.
    TShape& line = win.MyChart.CursorLine();
    const int start = line.Left();
    // A key sent to the values window's box still moves the plot cursor by one pixel.
    values.InterpolationBox.HandleKey(39, 0, 0);
    EXPECT_EQ(line.Left(), start + 1);

    kit.modalScript.push_back([&](TCustomForm&) {
        opt.UsePointsBtn.SetChecked(true);
        return mrOk;
    });
    // Switching to dots turns interpolation off in the chart and in both boxes.
    win.PlotOptBtnClick(&win.PlotOptBtn);
    EXPECT_FALSE(win.MyChart.LinearInterpolation);
    EXPECT_FALSE(win.InterpolationBox.Checked());
    EXPECT_FALSE(values.InterpolationBox.Checked());
}

TEST_F(PlotDialogs, LogOnBothAxesTakesExactMatchAndMarksAway) {
    ShowRamp();
    // One row per scale pair: x and y radio indices (1 is log), then whether exact match, mark,
    // the x group and the y group are expected enabled.
    struct Row {
        int x, y;
        bool exact, mark, xGroup, yGroup;
    };
    const Row rows[] = {
        {1, 0, true, false, false, true},
        {1, 1, false, false, false, false},
        {0, 1, true, false, true, false},
        {0, 0, true, true, true, true},
    };
    for (const Row& r : rows) {
        // The radio groups are set without opening the dialog; the scale dialog and mark button
        // follow at once.
        opt.XScaleTypeRG.SetItemIndex(r.x);
        opt.YScaleTypeRG.SetItemIndex(r.y);
        SCOPED_TRACE(std::to_string(r.x) + std::to_string(r.y));
        EXPECT_EQ(scale.ExactMatchBox.Enabled(), r.exact);
        EXPECT_EQ(win.MarkBtn.Enabled(), r.mark);
        EXPECT_EQ(scale.XGB.Enabled(), r.xGroup);
        EXPECT_EQ(scale.XMinEdit.Enabled(), r.xGroup);
        EXPECT_EQ(scale.YLMinEdit.Enabled(), r.yGroup);
        // A disabled group shows its caption in kInactiveCaption instead of black.
        EXPECT_EQ(scale.YLGB.Font().Color(), r.yGroup ? clBlack : kInactiveCaption);
        EXPECT_EQ(scale.YLMaxLabel.Font().Color(), r.yGroup ? clBlack : kInactiveCaption);
    }
}

// ---- manual scaling

TEST_F(PlotDialogs, ManualScaleShowsTheDisplayedEndsAndDrawsTheTypedOnes) {
    ShowRamp();
    // Disabled first, so the check after the dialog shows that a manual scale enables it.
    program.w.DataSel->UpdateBtn.SetEnabled(false);
    kit.modalScript.push_back([&](TCustomForm& f) {
        EXPECT_EQ(&f, &scale);
        // The full range as drawn: x 0 .. 10, y rounded around 1 .. 11.
        EXPECT_EQ(scale.XMinEdit.Text(), "0");
        EXPECT_EQ(scale.XMaxEdit.Text(), "10");
        // With a single y axis the right-y edits read "inactive" and its captions, here and in the
        // label dialog, are greyed.
        EXPECT_EQ(scale.YRMinEdit.Text(), "inactive");
        EXPECT_EQ(scale.YRMaxEdit.Text(), "inactive");
        EXPECT_EQ(scale.YRGB.Font().Color(), kInactiveCaption);
        EXPECT_EQ(labels.YRGB.Font().Color(), kInactiveCaption);
        EXPECT_FALSE(labels.YRBaseEdit.Enabled());
        EXPECT_EQ(scale.YRMaxLabel.Font().Color(), kInactiveCaption);
        return TypeAndOk({{&scale.XMinEdit, "2"},
                          {&scale.XMaxEdit, "4"},
                          {&scale.YLMinEdit, "3"},
                          {&scale.YLMaxEdit, "5"}});
    });
    win.ScaleBtnClick(&win.ScaleBtn);
    TLineChart& c = win.MyChart;
    EXPECT_TRUE(c.Zoomed);
    EXPECT_TRUE(c.ManualScale);
    EXPECT_TRUE(program.w.DataSel->UpdateBtn.Enabled());
    EXPECT_EQ(c.Axes.x.lowerData, 2);
    EXPECT_EQ(c.Axes.x.upperData, 4);
    EXPECT_EQ(c.Axes.yLeft.lowerData, 3);
    EXPECT_EQ(c.Axes.yLeft.upperData, 5);
    EXPECT_EQ(win.ManualRect.xLower, 2);
    EXPECT_EQ(win.ManualRect.yLeftUpper, 5);
    // y = x + 1 runs corner to corner of the plot: 3 at x = 2, 5 at x = 4.
    const SPlotRect& p = c.PlotRect;
    // True if a red pixel lies within 2 rows of row in that column: with x 2 .. 4 and y 3 .. 5, y
    // = x + 1 runs from the bottom left corner to the top right.
    const auto near = [&](int column, int row) {
        for (int r : RowsIn(column, kRed))
            if (std::abs(r - row) <= 2) return true;
        return false;
    };
    EXPECT_TRUE(near(p.left + 3, p.bottom - 3));
    EXPECT_TRUE(near(p.right - 3, p.top + 3));
    EXPECT_TRUE(kit.messages.empty());
}

TEST_F(PlotDialogs, BadEndsKeepTheDialogOpenWithOneMessageAndTheFieldSelected) {
    // Two y axes, so the right-y pair is checked too.
    SMadeFile f = SineFile("two.adf", {1, 100});
    // The last two arguments put the second curve on a right y axis.
    Show(MakeSnapshot({f}, {kRed, kBlue}, true, {0, 1}));
    ASSERT_TRUE(win.MyChart.SecondYAxis);
    struct Row {
        std::vector<std::pair<TEdit*, std::string>> texts;
        std::string message;
        TEdit* focused;
    };
    const std::string invalid = "Error in the data entered: Invalid number in the evidenced field";
    // Rows run in one opening of the dialog, each building on the texts the previous row left: row
    // 3 puts x max back to 1, row 5 brings y left max to 3. For max ≤ min the min field is
    // selected, for a bad number the bad field. 1.00000001 and 1.00000002 both round to the float
    // 1.0, so the right-y max is not larger.
    const Row rows[] = {
        {{{&scale.XMinEdit, "5"}, {&scale.XMaxEdit, "5"}},
         "Error in data inputted: The X-Axis Max Value must be larger than the min value",
         &scale.XMinEdit},
        {{{&scale.XMinEdit, "0"}, {&scale.XMaxEdit, "1e39"}}, invalid, &scale.XMaxEdit},
        {{{&scale.XMaxEdit, "1"}, {&scale.YLMinEdit, "abc"}}, invalid, &scale.YLMinEdit},
        {{{&scale.YLMinEdit, "2"}, {&scale.YLMaxEdit, "-1"}},
         "Error in data inputted: The Y-Axis Max Value must be larger than the min value",
         &scale.YLMinEdit},
        {{{&scale.YLMaxEdit, "3"},
          {&scale.YRMinEdit, "1.00000001"},
          {&scale.YRMaxEdit, "1.00000002"}},
         "Error in data inputted: The Right-Y Axis Max Value must be larger than the min value",
         &scale.YRMinEdit},
        {{{&scale.YRMinEdit, "-1e40"}}, invalid, &scale.YRMinEdit},
    };
    kit.modalScript.push_back([&](TCustomForm&) {
        EXPECT_EQ(scale.YRGB.Font().Color(), clBlack);
        EXPECT_EQ(scale.YRMaxLabel.Font().Color(), clBlack);
        EXPECT_NE(scale.YRMinEdit.Text(), "inactive");
        for (const Row& r : rows) {
            SCOPED_TRACE(r.message);
            kit.messages.clear();
            EXPECT_EQ(TypeAndOk(r.texts), mrNone) << "the dialog stays open";
            EXPECT_EQ(kit.MessageLines(), std::vector<std::string>{r.message});
            // With a wrong message count, messages[0] may not exist, so the details are skipped.
            if (kit.messages.size() != 1) continue;
            EXPECT_EQ(kit.messages[0].flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
            EXPECT_EQ(r.focused->SelStart(), 0);
            EXPECT_EQ(r.focused->SelLength(), static_cast<int>(r.focused->Text().size()));
        }
        kit.messages.clear();
        // A valid right-y range closes the dialog; ManualRect and the axis take −200 .. 200.
        return TypeAndOk({{&scale.YRMinEdit, "-200"}, {&scale.YRMaxEdit, "200"}});
    });
    win.ScaleBtnClick(&win.ScaleBtn);
    EXPECT_TRUE(kit.messages.empty());
    EXPECT_EQ(win.ManualRect.yRightLower, -200);
    EXPECT_EQ(win.MyChart.Axes.yRight.lowerData, -200);
    EXPECT_EQ(win.MyChart.Axes.yRight.upperData, 200);
}

TEST_F(PlotDialogs, AcceptedLabelsStayAcceptedAcrossOpenings) {
    ShowRamp();
    // First opening: labels typed and accepted.
    kit.modalScript.push_back([&](TCustomForm&) {
        // push_front puts the label dialog's answer ahead of any queued script, since it opens
        // inside the scale dialog.
        kit.modalScript.push_front([&](TCustomForm& f) {
            EXPECT_EQ(&f, &labels);
            labels.YLBaseEdit.SetText("[kV]");
            labels.XBaseEdit.SetText("*10");
            labels.XExpEdit.SetText("-3");
            return mrOk;
        });
        scale.LabelBtn.Click();
        EXPECT_TRUE(scale.LabelsAccepted);
        // OK with no text changed: the typed labels go to the chart.
        return TypeAndOk({});
    });
    win.ScaleBtnClick(&win.ScaleBtn);
    EXPECT_TRUE(win.MyChart.UserLabel);
    EXPECT_EQ(win.MyChart.Axes.yLeftText.unit, "[kV]");
    EXPECT_EQ(win.MyChart.Axes.xText.exponent, "-3");

    // Second opening without the label dialog: the texts shown are the chart's, and they
    // go back to it again.
    kit.modalScript.push_back([&](TCustomForm&) {
        EXPECT_EQ(labels.YLBaseEdit.Text(), "[kV]");
        return TypeAndOk({});
    });
    win.ScaleBtnClick(&win.ScaleBtn);
    EXPECT_TRUE(win.MyChart.UserLabel);

    // Cancelled label dialog: the flag goes, the next plot rebuilds the labels.
    kit.modalScript.push_back([&](TCustomForm&) {
        scale.LabelBtn.Click(); // no step: cancelled
        EXPECT_FALSE(scale.LabelsAccepted);
        return mrCancel;
    });
    win.ScaleBtnClick(&win.ScaleBtn);
    // Replotting rebuilds the labels, since the accepted flag was cleared.
    ShowRamp();
    EXPECT_FALSE(win.MyChart.UserLabel);
}

TEST_F(PlotDialogs, ManualScaleOnALogYScaleKeepsTheTypedXAndTheWholeY) {
    ShowRamp();
    win.MyChart.SetYScaleType(stLog);
    kit.modalScript.push_back([&](TCustomForm&) {
        return TypeAndOk({{&scale.XMinEdit, "2"},
                          {&scale.XMaxEdit, "4"},
                          {&scale.YLMinEdit, "3"},
                          {&scale.YLMaxEdit, "5"}});
    });
    // On the log y scale, x takes the typed ends and y ignores them: the ramp 1 .. 11 spans 10^0
    // to 10^2.
    win.ScaleBtnClick(&win.ScaleBtn);
    TLineChart& c = win.MyChart;
    // x as typed, y the whole ramp 1 .. 11 on the decades 10^0 .. 10^2.
    EXPECT_EQ(c.Axes.x.lowerData, 2);
    EXPECT_EQ(c.Axes.x.upperData, 4);
    EXPECT_EQ(c.Axes.yLeft.lowDecade, 0);
    EXPECT_EQ(c.Axes.yLeft.highDecade, 2);
}

// ---- printing

class PlotPrinting : public PlotDialogs {
protected:
    // Each printing test prints into plot.pdf in its own scratch folder.
    testsupport::ScratchDir dir;
    std::filesystem::path pdf = dir.path() / "plot.pdf";

    void SetUp() override {
        // Needs pdftotext and pdfinfo at these paths; the printer is redirected to write plot.pdf.
        if (!std::filesystem::exists("/usr/bin/pdftotext") ||
            !std::filesystem::exists("/usr/bin/pdfinfo"))
            CURVIX_SKIP_OR_FAIL() << "poppler-utils (pdftotext, pdfinfo) is not installed";
        Printer().SetOutputFileName(pdf.string());
    }
    // Clears the output name so later tests don't print into this folder's file.
    void TearDown() override { Printer().SetOutputFileName(""); }
};

TEST_F(PlotPrinting, PensFromThePrinterResolutionAndTheJobTitle) {
    ShowRamp();
    Printer().SetResolution(300);
    kit.modalScript.push_back([&](TCustomForm& f) {
        EXPECT_EQ(&f, &print);
        // Without marks black-and-white is off and the dot thickness combo is disabled and greyed.
        EXPECT_FALSE(print.BlackWhiteBox.Checked()) << "no marks";
        EXPECT_TRUE(print.CrThicknCombo.Enabled());
        EXPECT_FALSE(print.DotThicknCombo.Enabled());
        EXPECT_EQ(print.DotThicknCombo.Color(), clInactiveBorder);
        EXPECT_EQ(print.CrThicknCombo.Color(), clWindow);
        EXPECT_EQ(print.DotLabel.Font().Color(), kInactiveCaption);
        print.FrThicknCombo.SetItemIndex(0); // 0.2 mm
        print.PrSetupBtn.Click();            // cancelled: the resolution stays
        EXPECT_EQ(kit.printerSetups, 1);
        return mrOk;
    });
    win.PrintBtnClick(&win.PrintBtn);
    EXPECT_TRUE(kit.messages.empty());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // pdftotext with "-" writes the page text to stdout: it must hold the legend's file name and
    // the tick label 10.
    const std::string text = Shell("pdftotext " + pdf.string() + " -");
    EXPECT_NE(text.find("ramp.adf"), std::string::npos) << text;
    EXPECT_NE(text.find("10"), std::string::npos);
    const std::string info = Shell("pdfinfo " + pdf.string());
    // The job title is checked both as the PDF's title and as the printer's.
    EXPECT_NE(info.find("QJ's Curvix - Plot Print"), std::string::npos) << info;
    EXPECT_EQ(Printer().Title(), "QJ's Curvix - Plot Print");
}

TEST_F(PlotPrinting, PensThatRoundToNothingPrintNothing) {
    ShowRamp();
    win.MarkBtn.Click();
    // 0.2 mm is 0.2 / 25.4 · 72 ≈ 0.57 dot at 72 dpi, which rounds to 1; at 50 dpi it is ≈ 0.39
    // and rounds to 0.
    Printer().SetResolution(72);
    // 0.2 mm at 72 dpi is one dot: printed, in black and white since there are marks.
    kit.modalScript.push_back([&](TCustomForm&) {
        EXPECT_TRUE(print.BlackWhiteBox.Checked());
        print.FrThicknCombo.SetItemIndex(0);
        print.CrThicknCombo.SetItemIndex(0);
        return mrOk;
    });
    win.PrintBtnClick(&win.PrintBtn);
    EXPECT_TRUE(kit.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(pdf));
    // Removed so the later existence checks see only what the next prints write.
    std::filesystem::remove(pdf);

    // At 50 dpi it is none.
    Printer().SetResolution(50);
    kit.modalScript.push_back([&](TCustomForm&) { return mrOk; });
    win.PrintBtnClick(&win.PrintBtn);
    ASSERT_EQ(kit.MessageLines(),
              std::vector<std::string>{"QJ's Curvix - Error: Output resolution is too low to use "
                                       "the required pen witdhs\nPlease raise resolution or pen "
                                       "width(s)."});
    EXPECT_EQ(kit.messages[0].flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // Cancel prints nothing either.
    kit.messages.clear();
    Printer().SetResolution(300);
    // No modal script is queued for this opening.
    win.PrintBtnClick(&win.PrintBtn);
    EXPECT_TRUE(kit.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

namespace {

// A word's box in points from the page's top left, with its text.
struct SPdfWord {
    double x0, y0, x1, y1;
    std::string text;
};

// Word boxes of a PDF's first page as poppler reads them, in points from the top left.
std::vector<SPdfWord> PdfWords(const std::filesystem::path& pdf, double& pageWidth,
                               double& pageHeight) {
    // -bbox writes HTML with a page element and one word element per word; without the page
    // element the sizes stay 0.
    const std::string html = Shell("pdftotext -bbox " + pdf.string() + " -");
    std::smatch m;
    pageWidth = pageHeight = 0;
    if (std::regex_search(html, m,
                          std::regex(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re"))) {
        pageWidth = std::stod(m[1]);
        pageHeight = std::stod(m[2]);
    }
    std::vector<SPdfWord> words;
    // Word text is taken as it stands between the tags.
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4]), (*it)[5]});
    return words;
}

} // namespace

// Every printed word lies inside the rectangle the chart was printed into, and no two
// words overlap, on a portrait and on a landscape page: label widths are those of the
// printer's fonts, not the screen's. The x labels hang below the axis by the tick length,
// and the layout keeps that room: on screen and on paper they end above the legend.
TEST_F(PlotPrinting, EveryPrintedWordFitsThePrintRectangleWithoutOverlaps) {
    SMadeFile f{Samples(101, 0, 10), {}, "motor.adf"};
    // Two curves, the second on the right axis with its own unit.
    f.y.push_back(Of(f.x, [](double v) { return 100 * v; }));       // 0 ... 1000
    f.y.push_back(Of(f.x, [](double v) { return 5000 * v - 50; })); // kV on the right
    Show(MakeSnapshot({f}, {kRed, kBlue}, true, {0, 1}));
    TLineChart& chart = win.MyChart;
    chart.EnableTitle();
    kit.modalScript.push_back([&chart](TCustomForm&) {
        chart.TitleForm().Memo->Lines().SetText("Motor start");
        return TModalResult(mrOk);
    });
    // Double-clicking the title opens its dialog, answered by the script above with the text.
    chart.TitleLabelDblClick(&chart.TitleLabel(0));

    // On screen a white row parts the x labels' row from the legend's first row. The
    // legend alone lives left of the x labels, the labels' row runs on to the right.
    {
        const SPlotRect& p = chart.PlotRect;
        // The first pixel row below the x tick marks.
        const int below = p.bottom + chart.XTickLength + 1;
        // Left of the x labels' widest reach only the legend has ink; the search limits depend on
        // it.
        const int labelsFrom = p.left - chart.Axes.x.labelWidth;
        ASSERT_GT(labelsFrom, chart.ChartLeft + 10);
        auto inked = [&](int y, int from, int to) {
            for (int x = from; x <= to; ++x)
                if (Pixel(x, y) != clWhite) return true;
            return false;
        };
        int legendTop = below;
        // First inked row left of the labels: the top of the legend.
        while (legendTop < chart.ChartBottom && !inked(legendTop, chart.ChartLeft, labelsFrom - 1))
            ++legendTop;
        // Skips white rows to the labels, then their inked rows, ending at the first blank row
        // below them.
        int labelsEnd = below;
        while (labelsEnd < chart.ChartBottom && !inked(labelsEnd, labelsFrom, chart.ChartRight - 1))
            ++labelsEnd;
        while (labelsEnd < chart.ChartBottom && inked(labelsEnd, labelsFrom, chart.ChartRight - 1))
            ++labelsEnd;
        ASSERT_LT(legendTop, chart.ChartBottom);
        EXPECT_LE(labelsEnd, legendTop) << "the x labels run into the legend";
    }

    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        // Removes the last orientation's file so each pass reads fresh output.
        std::filesystem::remove(pdf);
        Printer().SetResolution(300);
        Printer().SetLandscape(landscape);
        kit.modalScript.push_back([](TCustomForm&) { return mrOk; });
        win.PrintBtnClick(&win.PrintBtn);
        ASSERT_TRUE(kit.messages.empty()) << testing::PrintToString(kit.MessageLines());
        double pageWidth = 0, pageHeight = 0;
        const std::vector<SPdfWord> words = PdfWords(pdf, pageWidth, pageHeight);

        // The print rectangle: 5 % of the page width from the top left, 90 % of the width
        // wide, as high as the screen chart's aspect asks (or 95 % of the page height).
        const TLineChart& c = win.MyChart;
        const double PW = Printer().PageWidth(), PH = Printer().PageHeight();
        const double aspect =
            double(win.MyChart.GiveLegendHeight(true, true) + c.DrawHeight) / c.DrawWidth;
        // E.g. PW = 2400 dots: left = top = 120, right = 2280, and with aspect 0.75 bottom = 2160
        // · 0.75 + 120 = 1740.
        double left = std::trunc(0.05 * PW), top = left, right = std::trunc(0.95 * PW);
        double bottom = std::trunc((right - left) * aspect + top);
        // Too tall: height is clamped to 95 % and the width follows from it, e.g. PH = 1000 with
        // aspect 2 gives bottom 950, left trunc(830 · 0.05 / 2) = 20, right 20 + 415 = 435.
        if (bottom > 0.95 * PH) {
            bottom = std::trunc(0.95 * PH);
            left = std::trunc((bottom - top) * 0.05 / aspect);
            right = std::trunc(left + (bottom - top) / aspect);
        }
        // Dots to points; the printable area lies centred on the PDF's page.
        const double pt = 72.0 / 300;
        // The margins are half of what the page has beyond the printable area.
        const double mx = (pageWidth - PW * pt) / 2, my = (pageHeight - PH * pt) / 2;
        ASSERT_GE(mx, 0);
        ASSERT_GE(my, 0);
        left = left * pt + mx, right = right * pt + mx, top = top * pt + my;
        bottom = bottom * pt + my;
        for (const char* text : {"Motor", "1000", "800", "[V]", "[kV]", "motor.adf;"})
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const SPdfWord& w) {
                return w.text == text;
            })) << text;
        // Half a point absorbs rounding between dots and poppler's boxes.
        const double slack = 0.5;
        // The x labels' row, the x unit's, ends above the legend's first row.
        const auto unit = std::find_if(words.begin(), words.end(),
                                       [](const SPdfWord& w) { return w.text == "[s]"; });
        const auto legend = std::find_if(words.begin(), words.end(),
                                         [](const SPdfWord& w) { return w.text == "(file"; });
        ASSERT_TRUE(unit != words.end() && legend != words.end());
        for (const SPdfWord& w : words) {
            // Words whose top matches the x unit's lie in the x labels' row, and each must end
            // above the top of the legend's "(file" word.
            if (std::fabs(w.y0 - unit->y0) < slack) {
                EXPECT_LE(w.y1, legend->y0 + slack) << w.text << " runs into the legend";
            }
        }
        for (const SPdfWord& w : words) {
            EXPECT_GE(w.x0, left - slack) << w.text;
            EXPECT_LE(w.x1, right + slack) << w.text;
            EXPECT_GE(w.y0, top - slack) << w.text;
            EXPECT_LE(w.y1, bottom + slack) << w.text;
        }
        // Each pair of words is compared once; boxes that only touch within the slack don't count
        // as overlapping.
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const SPdfWord &a = words[i], &b = words[j];
                const bool overlap = a.x0 < b.x1 - slack && b.x0 < a.x1 - slack &&
                                     a.y0 < b.y1 - slack && b.y0 < a.y1 - slack;
                EXPECT_FALSE(overlap) << "\"" << a.text << "\" and \"" << b.text << "\"";
            }
    }
    // Portrait again for later tests.
    Printer().SetLandscape(false);
}

// "R = 5 Ω" typed into the title and "θ" into the y label: the screen, the printed page,
// the clipboard's picture and its metafile show them as typed; the metafile holds them in
// the Greek code page, under a font of the Greek charset.
TEST_F(PlotPrinting, TypedCharactersOutsideWindows1252AreKeptEverywhere) {
    ShowRamp();
    TLineChart& chart = win.MyChart;
    chart.EnableTitle();
    // Keys as the keyboard sends them: each character with its text, Greek ones too.
    auto type = [](TControl& c, const char* utf8) {
        QWidget* w = InnerOf(c);
        for (const QChar ch : QString::fromUtf8(utf8)) {
            const int key = ch.unicode() < 128 ? ch.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    };
    // The title and the left y label, entered in their dialogs by `enter`.
    auto enter = [&](const std::function<void(TMemo&)>& title,
                     const std::function<void(TEdit&)>& label) {
        kit.modalScript.push_back([&](TCustomForm&) {
            chart.TitleForm().Memo->Lines().Clear();
            title(*chart.TitleForm().Memo);
            return TModalResult(mrOk);
        });
        chart.TitleLabelDblClick(&chart.TitleLabel(0));
        kit.modalScript.push_back([&](TCustomForm&) {
            kit.modalScript.push_front([&](TCustomForm&) {
                labels.YLBaseEdit.SetText("");
                label(labels.YLBaseEdit);
                return TModalResult(mrOk);
            });
            scale.LabelBtn.Click();
            return TypeAndOk({});
        });
        win.ScaleBtnClick(&win.ScaleBtn);
        // The label dialog answered OK, so the typed label belongs to the chart.
        ASSERT_TRUE(scale.LabelsAccepted);
    };
    struct SSeen {
        QImage screen, title, copy;
        QByteArray metafile;
    };
    // Grabs the chart and its title as drawn, copies the chart, and reads the clipboard's image
    // and metafile bytes; with no clipboard data the copy stays null.
    auto seen = [&] {
        SSeen s;
        s.screen = WidgetOf(chart).grab().toImage();
        s.title = WidgetOf(chart.TitleLabel(0)).grab().toImage();
        win.CopyBtnClick(&win.CopyBtn);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        if (!copied) return s;
        s.copy = qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32);
        s.metafile = copied->data(kWmfMimeType);
        return s;
    };

    enter([&](TMemo& m) { type(m, "R = 5 Ω"); }, [&](TEdit& e) { type(e, "θ"); });
    EXPECT_EQ(chart.TitleLabel(0).Caption(), "R = 5 \xCE\xA9");
    const SSeen typed = seen();
    ASSERT_FALSE(typed.copy.isNull());
    EXPECT_TRUE(typed.metafile.contains("R = 5 \xD9")); // Ω in Windows-1253
    // The clipboard's picture is the metafile's, drawn with the texts as typed: played
    // with the metafile's own texts, read in their fonts' code pages, it is the same.
    wmf::File file;
    // The metafile must parse without a reason for refusal.
    ASSERT_EQ(wmf::Parse({reinterpret_cast<const std::uint8_t*>(typed.metafile.data()),
                          std::size_t(typed.metafile.size())},
                         file),
              "");
    // A bitmap of the copied image's size, so playing the metafile into it must give the same
    // pixels.
    TBitmap own(typed.copy.width(), typed.copy.height());
    wmf::Play(file, own.Canvas());
    EXPECT_TRUE(ImageOf(own).convertToFormat(QImage::Format_RGB32) == typed.copy);

    kit.modalScript.push_back([](TCustomForm&) { return mrOk; });
    win.PrintBtnClick(&win.PrintBtn);
    // poppler's text without blanks, which it may or may not see between the title's words.
    const std::string page = std::regex_replace(
        Shell("pdftotext -enc UTF-8 " + pdf.string() + " -"), std::regex(" "), "");
    EXPECT_NE(page.find("R=5Ω"), std::string::npos) << page;
    EXPECT_NE(page.find("θ"), std::string::npos) << page;

    // The same texts given as stored bytes look the same; a question mark does not.
    enter([](TMemo& m) { m.Lines().SetText("R = 5 \xCE\xA9"); },
          [](TEdit& e) { e.SetText("\xCE\xB8"); });
    const SSeen stored = seen();
    // Stored bytes must look exactly like typed keys on screen and in the copy.
    EXPECT_TRUE(stored.screen == typed.screen);
    EXPECT_TRUE(stored.copy == typed.copy);
    enter([](TMemo& m) { m.Lines().SetText("R = 5 ?"); }, [](TEdit& e) { e.SetText("?"); });
    // The title drawn with a question mark differs, so the comparisons above can tell characters
    // apart.
    EXPECT_FALSE(seen().title == typed.title);
}
