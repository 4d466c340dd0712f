// Building the selection in the main window: list clicks, composites, the x row,
// remembered factors, colours and the refusals.
#include "SelectionFixture.h"

#include "Control_p.h"
#include "DFTChartFF.h"
#include "Messages.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <functional>

namespace {

class Selection : public SelectionFixture {
protected:
    void SetUp() override {
        Layout(false);
        Load(0, SmallAdf());
    }
};

// The load made "t" the x row, so a right click (right axis, "r") and seven left clicks make nine
// rows. The seven alternate c:b for even i and v:a for odd i, and a variable chosen again gets a
// row of its own. The tenth click beeps at 500 and 100 and adds no row.
TEST_F(Selection, NineRowsTakeThePaletteAndTheTenthClickBeepsWithoutAdding) {
    ASSERT_EQ(f.selection.RowCount(), 1); // the load made "t" the x row
    EXPECT_EQ(Cell(1, 1), "x");
    ClickName("v:a", mbRight);
    for (int i = 0; i < 7; ++i)
        ClickName(i % 2 ? "v:a" : "c:b");
    EXPECT_EQ(Cell(1, 2), "r");
    // TColor holds 0xBBGGRR, so 0xB5F0F0 is the same shade the painting test looks for as
    // QColor(0xF0, 0xF0, 0xB5).
    EXPECT_EQ(f.SelectedGrid.GetColorCell(1, 2), 0xB5F0F0u);
    EXPECT_EQ(Cell(1, 3), "");
    ASSERT_EQ(f.selection.RowCount(), 9);
    EXPECT_EQ(kit.beeps, 0);
    ClickName("v:a");
    EXPECT_EQ(f.selection.RowCount(), 9);
    EXPECT_EQ(kit.beeps, 1);
    EXPECT_EQ(kit.lastBeep, (std::pair<unsigned, unsigned>{500, 100}));

    Plot();
    ASSERT_TRUE(win.Shown);
    // The palette is in TColor's 0xBBGGRR order, so 0x0000FF is red and 0x008000 green. The eight
    // curve rows take its entries in row order.
    const std::uint32_t palette[] = {0x0000FF, 0x008000, 0xFF0000, 0xFF00FF,
                                     0x000080, 0x808080, 0xCCCC00, 0x00CCCC};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(win.Shown->curves[c].color, palette[c]) << c;
        // Only curve 0, the right-clicked v:a, sits on axis 1.
        EXPECT_EQ(win.Shown->curves[c].axis, c == 0 ? 1 : 0) << c;
    }
    // Every palette colour is taken, so a further allocation falls back to black. Freeing
    // 0xFF0000, the third curve's colour, makes it the next one handed out.
    EXPECT_EQ(f.selection.AllocColour(), 0x000000u); // a tenth colour is black
    f.selection.FreeColour(0xFF0000);
    EXPECT_EQ(f.selection.AllocColour(), 0xFF0000u);
}

// Pressing Minus starts composite mode: Load, Plot, the grid and Plus are disabled and the grid's
// fixed cells turn clBtnFace. The first operand, c:b, shows as a pending italic row 3.
TEST_F(Selection, CompositeModeEndsWithTheSecondOperandOrTheButtonAndRestoresTheWindow) {
    ClickName("v:a");
    Press(f.MinusBtn);
    for (TControl* c :
         {static_cast<TControl*>(&f.LoadBtn), static_cast<TControl*>(&f.PlotBtn),
          static_cast<TControl*>(&f.SelectedGrid), static_cast<TControl*>(&f.PlusBtn)})
        EXPECT_FALSE(c->Enabled());
    EXPECT_TRUE(f.MinusBtn.Enabled());
    EXPECT_EQ(f.SelectedGrid.FixedColor(), clBtnFace);
    ClickName("c:b");
    EXPECT_EQ(Cell(0, 3), "c:b");
    EXPECT_TRUE(f.SelectedGrid.GetCellFont(0, 3).Style() & fsItalic);
    // A second press cancels the mode. The pending row is dropped, the controls come back and the
    // fixed colour returns to 0xF0F0F0.
    Press(f.MinusBtn); // cancelled: the pending row goes
    EXPECT_FALSE(f.selection.CompositeMode());
    EXPECT_EQ(Cell(0, 3), "");
    EXPECT_EQ(f.selection.RowCount(), 2);
    for (TControl* c :
         {static_cast<TControl*>(&f.LoadBtn), static_cast<TControl*>(&f.PlotBtn),
          static_cast<TControl*>(&f.SelectedGrid), static_cast<TControl*>(&f.PlusBtn)})
        EXPECT_TRUE(c->Enabled());
    EXPECT_EQ(f.SelectedGrid.FixedColor(), TColor(0xF0F0F0)); // the design's fixed colour

    // Here the second operand ends the mode by itself and releases the button.
    Composite(f.MinusBtn, "v:a", "c:b");
    EXPECT_FALSE(f.selection.CompositeMode());
    EXPECT_FALSE(f.MinusBtn.Down());
    EXPECT_EQ(f.selection.RowCount(), 3);
    EXPECT_EQ(Cell(0, 3), "v:a-c:b");
    EXPECT_EQ(f.SelectedGrid.GetHintCell(0, 3), "v:a-c:b");
    // second is 2, c:b's index in the list (t, v:a, c:b). operatorPos 4 is the 1-based position of
    // '-' in "v:a-c:b".
    EXPECT_EQ(f.selection.Row(3).second, 2);
    EXPECT_EQ(f.selection.Row(3).operatorPos, 4);
    EXPECT_TRUE(f.selection.OperandsAmong(3, f.VarList.Items().ToVector()));
    EXPECT_TRUE(f.PlotBtn.Enabled());

    // The activation a click on an inactive window brings leaves the mode on: one click
    // is enough.
    Press(f.PlusBtn);
    // Activation followed by UnObscure must leave a pending composite alone.
    f.Activate();
    f.UnObscure(nullptr);
    EXPECT_TRUE(f.selection.CompositeMode());
    EXPECT_TRUE(f.PlusBtn.Down());
    // Coming back from another window ends it.
    ClickName("v:a");
    // Deactivation followed by UnObscure ends the mode. The pending row that the v:a click started
    // never reaches row 4, and loading and dropped files are accepted again.
    f.Deactivate();
    f.UnObscure(nullptr);
    EXPECT_FALSE(f.PlusBtn.Down());
    EXPECT_EQ(Cell(0, 4), "");
    EXPECT_TRUE(f.LoadBtn.Enabled());
    EXPECT_TRUE(f.AcceptsFiles());
}

// The rows are t (x), v:a and the composite "v:a+c:b". Clicking the x row's name asks for its
// removal, and clicking the composite's axis cell asks to make it x. Both are refused with a
// message each, and the rows stay as they were.
TEST_F(Selection, TheXRowRefusesRemovalAndCompositesButTakesAPlainVariable) {
    ClickName("v:a");
    Composite(f.PlusBtn, "v:a", "c:b");
    ClickCell(0, 1);
    ClickCell(1, 3);
    ASSERT_EQ(kit.messages.size(), 2u);
    EXPECT_EQ(kit.messages[0].Line(), "Rejected Request: X-Variable cannot be removed; \nTo remove "
                                      "this variable, first define another variable as X variable");
    EXPECT_EQ(kit.messages[1].title, "Rejected Request"); // a composite cannot be x
    EXPECT_EQ(kit.messages[1].flags, MB_ICONEXCLAMATION);
    EXPECT_EQ(f.selection.RowCount(), 3);
    EXPECT_EQ(f.selection.XRow(), 1);

    kit.messages.clear();
    // With the minutes factor chosen, the x row's factor cell (2, 1) is not editable.
    f.smtimefactor1->Click();
    EXPECT_FALSE(f.SelectedGrid.GetEditCell(2, 1));
    // Making v:a the x row first converts the time factor to "User Defined" and says so. The
    // factor cell then reads "1", becomes editable, and the time-factor popup no longer opens by
    // itself.
    ClickCell(1, 2); // v:a becomes x; the minutes factor is given up first
    EXPECT_EQ(kit.MessageLines(), (std::vector<std::string>{
                                      "Information: Converting time factor to \"User Defined\""}));
    EXPECT_EQ(f.selection.XRow(), 2);
    EXPECT_EQ(Cell(1, 2), "x");
    EXPECT_EQ(Cell(2, 1), "1");
    EXPECT_TRUE(f.SelectedGrid.GetEditCell(2, 1));
    EXPECT_FALSE(f.TimeFactPopup.AutoPopup());
    // After the swap, x holds v:a's values 1 to 4 and curve 0 holds t's values 0 to 1.5, with no
    // time unit and the cursor button disabled.
    Plot();
    ASSERT_TRUE(win.Shown);
    EXPECT_EQ(X(*win.Shown, 0), (Floats{1, 2, 3, 4}));
    EXPECT_EQ(Y(*win.Shown, 0, 0), (Floats{0, 0.5f, 1, 1.5f}));
    EXPECT_EQ(win.Shown->timeUnit, "");
    EXPECT_FALSE(win.CursorBtn.Enabled());

    // This removes the composite, then "t", which is now a plain curve in row 1. The x row moves
    // up to row 1 and is the only row left, so Plot is disabled.
    ClickCell(0, 3); // a row below goes, x stays
    ClickCell(0, 1);
    EXPECT_EQ(f.selection.RowCount(), 1);
    EXPECT_EQ(f.selection.XRow(), 1);
    EXPECT_FALSE(f.PlotBtn.Enabled());
}

// Pixels inside a cell of the grid as it is painted that are of one colour, or (for
// smoothed text) lean clearly towards one primary.
int PixelsIn(const QImage& picture, const TRect& cell, QColor colour) {
    // Counts only exact matches of the given colour.
    int n = 0;
    for (int x = cell.Left; x < cell.Right; ++x)
        for (int y = cell.Top; y < cell.Bottom; ++y)
            n += picture.pixelColor(x, y) == colour;
    return n;
}
enum class ELean { red, green };
// A pixel counts for red when its red exceeds both green and blue by more than 60. It counts for
// green when its green exceeds red and blue by more than 40.
int PixelsLeaning(const QImage& picture, const TRect& cell, ELean lean) {
    int n = 0;
    for (int x = cell.Left; x < cell.Right; ++x)
        for (int y = cell.Top; y < cell.Bottom; ++y) {
            const QColor c = picture.pixelColor(x, y);
            const int r = c.red(), g = c.green(), b = c.blue();
            n += lean == ELean::red ? r > g + 60 && r > b + 60 : g > r + 40 && g > b + 40;
        }
    return n;
}

// motor_start.adf: time, speed_rpm, current_A, torque_Nm.
TEST_F(SelectionFixture, FourFollowsTheRowsLeftAfterARemoval) {
    // Real clicks, as the user gives them: on a list item, on a row's name, on Four.
    auto* list = static_cast<QListWidget*>(InnerOf(f.VarList));
    auto* grid = static_cast<QAbstractScrollArea*>(InnerOf(f.SelectedGrid));
    // Finds exactly one list item by its shown text and clicks the middle of its rectangle through
    // Qt, so the real mouse handlers run.
    const auto clickName = [&](const char* name) {
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    };
    // Clicks the middle of a row's name cell, the click that removes the row.
    const auto clickRowName = [&](int row) {
        const TRect r = f.SelectedGrid.CellRect(0, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    };
    // What pressing Four brings: the Fourier window, or nothing at all.
    TDFTChartForm& fourier = *app.w.DFTChart;
    // Hides the Fourier window and clears the messages first, so that its visibility afterwards
    // reflects only this press.
    const auto pressFour = [&] {
        fourier.Hide();
        kit.messages.clear();
        QTest::mouseClick(InnerOf(f.DFTBtn), Qt::LeftButton);
        return fourier.Visible();
    };

    Layout(false);
    Load(0, Example("motor_start.adf"));
    clickName("speed_rpm");
    EXPECT_TRUE(pressFour()) << testing::PrintToString(kit.MessageLines());
    // Clicking row 2's name removes speed_rpm.
    clickRowName(2); // only x is left
    EXPECT_EQ(f.selection.RowCount(), 1);
    EXPECT_FALSE(f.PlotBtn.Enabled());
    // With only x left, Four opens nothing and shows no message.
    EXPECT_FALSE(pressFour());
    EXPECT_TRUE(kit.messages.empty()) << testing::PrintToString(kit.MessageLines());

    clickName("current_A");
    clickName("torque_Nm");
    // With current_A and torque_Nm as curves, Four opens nothing.
    EXPECT_FALSE(pressFour());
    // Removing current_A moves torque_Nm up into row 2, so one curve is left.
    clickRowName(2); // time and torque_Nm
    EXPECT_EQ(Cell(0, 2), "torque_Nm");
    EXPECT_TRUE(f.PlotBtn.Enabled());
    EXPECT_TRUE(pressFour()) << testing::PrintToString(kit.MessageLines());
}

// Every command draws the window once, whatever it did to the models on the way.
TEST_F(SelectionFixture, ALoadAndEachCommandDrawOnce) {
    // Returns how many times the window was drawn during the command, from the change in
    // f.Redraws().
    const auto draws = [&](const std::function<void()>& command) {
        const int before = f.Redraws();
        command();
        return f.Redraws() - before;
    };
    EXPECT_EQ(draws([&] { f.SetLayout(true); }), 1);
    EXPECT_EQ(draws([&] { f.SetLayout(false); }), 1);
    EXPECT_EQ(draws([&] { LoadByDialog(SmallAdf()); }), 1);
    EXPECT_EQ(draws([&] { ClickName("v:a"); }), 1);
    EXPECT_EQ(draws([&] { Plot(); }), 1);
    EXPECT_EQ(draws([&] { f.RefreshBtnClick(&f.RefreshBtn); }), 1); // reads, plots again
    EXPECT_EQ(draws([&] { ClickCell(0, 2); }), 1);
    EXPECT_EQ(draws([&] { f.ResetBtnClick(&f.ResetBtn); }), 1);
    EXPECT_EQ(draws([&] { Layout(true); }), 1);
    // One dialog that returns two paths loads both files in one command and draws once. Together
    // with the earlier small.adf, three slots are filled.
    EXPECT_EQ(draws([&] {
                  kit.fileScript.push_back(
                      std::vector<std::string>{SmallAdf("one.adf"), SmallAdf("two.adf")});
                  f.LoadBtnClick(&f.LoadBtn);
              }),
              1);
    EXPECT_EQ(f.fileSlots.LoadedCount(), 3);
    ClickName("v:a");
    // Saving the state does not redraw the window; loading it back redraws once and leaves two
    // rows.
    EXPECT_EQ(draws([&] { f.SSSpeedBtnClick(&f.SSSpeedBtn); }), 0);
    EXPECT_EQ(draws([&] { f.LSSpeedBtnClick(&f.LSSpeedBtn); }), 1);
    EXPECT_EQ(f.selection.RowCount(), 2);
    EXPECT_TRUE(win.Shown);
}

TEST_F(Selection, TheGridPaintsTheRightAxisAndTheNameColoursFromTheSelection) {
    ClickName("v:a", mbRight); // red, right axis
    ClickName("c:b");          // green
    const QColor rightAxis(0xF0, 0xF0, 0xB5);
    // Pending events are processed first, so the grab shows the grid as last painted.
    auto picture = [&] {
        QApplication::processEvents();
        return WidgetOf(f.SelectedGrid).grab().toImage();
    };
    QImage p = picture();
    const TRect axisCell = f.SelectedGrid.CellRect(1, 2);
    // More than half of the axis cell's pixels must be exactly the right-axis colour.
    EXPECT_GT(PixelsIn(p, axisCell, rightAxis), axisCell.Width() * axisCell.Height() / 2);
    EXPECT_GT(PixelsLeaning(p, f.SelectedGrid.CellRect(0, 2), ELean::red), 0);
    EXPECT_GT(PixelsLeaning(p, f.SelectedGrid.CellRect(0, 3), ELean::green), 0);

    // Once c:b is the x row, its green goes to "t" in row 1. Row 3's name is no longer green, and
    // row 2's right-axis cell keeps its colour.
    ClickCell(1, 3); // c:b becomes x: its colour goes to "t", which becomes a curve
    p = picture();
    EXPECT_GT(PixelsLeaning(p, f.SelectedGrid.CellRect(0, 1), ELean::green), 0);
    EXPECT_EQ(PixelsLeaning(p, f.SelectedGrid.CellRect(0, 3), ELean::green), 0);
    EXPECT_GT(PixelsIn(p, axisCell, rightAxis), axisCell.Width() * axisCell.Height() / 2);
}

TEST_F(Selection, EveryResetStartsTheColoursAgainInTheGridAndThePlot) {
    // Each round takes two colours. Only if the reset hands them back does every round start again
    // at red for row 2 and green for row 3.
    for (int round = 1; round <= 4; ++round) { // four rounds would use the nine colours up
        SCOPED_TRACE(round);
        ClickName("v:a");
        ClickName("c:b");
        QApplication::processEvents();
        const QImage p = WidgetOf(f.SelectedGrid).grab().toImage();
        EXPECT_GT(PixelsLeaning(p, f.SelectedGrid.CellRect(0, 2), ELean::red), 0);
        EXPECT_GT(PixelsLeaning(p, f.SelectedGrid.CellRect(0, 3), ELean::green), 0);
        // The last plot is cleared, so the assertion below sees this round's plot.
        win.Shown.reset();
        Plot();
        ASSERT_TRUE(win.Shown);
        EXPECT_EQ(win.Shown->curves[0].color, 0x0000FFu); // red: TColor is 0xBBGGRR
        EXPECT_EQ(win.Shown->curves[1].color, 0x008000u);
        f.ResetBtnClick(&f.ResetBtn);
    }
}

// With poAssociateFO set, a number typed in a factor column is remembered for that variable and
// comes back when the variable is added again. The text "abc" is not remembered, so c:b later
// shows the default "1".
TEST_F(Selection, RememberedFactorsComeBackAndABadCellNeverStopsAReset) {
    app.options.SetFlag(poAssociateFO, true);
    ClickName("v:a");
    Set(2, 2, "2");
    ClickName("c:b");
    Set(2, 3, "abc"); // no number: not remembered, and nothing breaks
    ClickCell(0, 2);
    // v:a comes back as row 3, after c:b, with its factor 2.
    ClickName("v:a");
    EXPECT_EQ(Cell(2, 3), "2");
    Set(3, 3, "0.25");
    // The reset keeps the remembered values, so v:a gets back 2 in column 2 and 0.25 in column 3.
    f.ResetBtnClick(&f.ResetBtn);
    EXPECT_EQ(f.selection.RowCount(), 1);
    EXPECT_EQ(Cell(0, 2), "");
    ClickName("v:a");
    ClickName("c:b");
    EXPECT_EQ(Cell(2, 2), "2");
    EXPECT_EQ(Cell(3, 2), "0.25");
    EXPECT_EQ(Cell(2, 3), "1");
}

TEST_F(Selection, EnterInTheGridPlotsAndUsesTheKeySoNoDefaultButtonPlotsAgain) {
    ClickName("v:a");
    // Enter in the grid plots and reports the key as used.
    EXPECT_TRUE(f.SelectedGrid.HandleKey(VK_RETURN, 0, 0).keyConsumed);
    EXPECT_TRUE(win.Shown);
    WORD other = VK_ESCAPE;
    // Keys other than Enter pass through the handler unchanged.
    f.SelectedGridKeyDown(&f.SelectedGrid, other, 0);
    EXPECT_EQ(other, VK_ESCAPE);
}

TEST_F(SelectionFixture, MultiFileModeRefusesXYFirstAndResetsTheCommonXRecord) {
    // In multi-file mode each dialog load takes the lowest free slot, so two.adf is the second
    // file.
    Layout(true);
    LoadByDialog(SmallAdf("one.adf"));
    LoadByDialog(SmallAdf("two.adf"));
    ASSERT_EQ(f.selection.RowCount(), 1);
    EXPECT_EQ(Cell(1, 1), "a");
    ClickName("v:a");
    EXPECT_EQ(Cell(1, 2), "2"); // file number of the current file
    f.smtimefactor1->Click();
    kit.messages.clear();
    // Making a curve x is refused in this mode. The x row and its "s->m" factor stay.
    ClickCell(1, 2);
    EXPECT_EQ(kit.MessageLines(),
              (std::vector<std::string>{
                  "Unavailable Function: X-Y Plots not supported in Multi-File mode (Sorry!)"}));
    EXPECT_EQ(f.selection.XRow(), 1);
    EXPECT_EQ(Cell(2, 1), "s->m");

    // Selecting the first file makes c:b come from it. With rows from two files, Save is disabled
    // until row 3 is removed.
    f.SelectFileRow(1);
    ClickName("c:b");
    EXPECT_FALSE(f.SaveVarBtn.Enabled()); // two files
    ClickCell(0, 3);
    EXPECT_TRUE(f.SaveVarBtn.Enabled());

    // Reset brings the x record back to slot 0, variable 0, no second operand (-1) and no operator
    // (0).
    f.ResetBtnClick(&f.ResetBtn);
    EXPECT_EQ(f.selection.RowCount(), 1);
    EXPECT_EQ(f.selection.Row(1).slot, 0);
    EXPECT_EQ(f.selection.Row(1).variable, 0);
    EXPECT_EQ(f.selection.Row(1).second, -1);
    EXPECT_EQ(f.selection.Row(1).operatorPos, 0);
    EXPECT_EQ(Cell(0, 2), "");
}

} // namespace
