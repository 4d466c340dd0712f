// Plot and Save from the main window: the arrays the plot window receives for each file
// format, checked point by point against the file's samples, the refusals that leave the
// plot on screen as it was, and the files Save writes.
#include "SelectionFixture.h"

#include "Control_p.h"
#include "Screen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cctype>
#include <cstdlib>

namespace {

using Doubles = std::vector<double>;

// Read picks the loader from the path's last four characters, lower-cased, so "out.MAT" goes to
// the MAT loader and "x.ADF" to the last branch; any extension other than .pl4, .mat or .cfg falls
// to the ADF loader. A non-empty reason is recorded as a test failure naming the path, but the
// object is still returned.
SimOut Read(const std::string& path) {
    SimOut s;
    // The path must be at least four characters long, or substr throws std::out_of_range.
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string reason = ext == ".pl4"   ? s.LoadFromPl4File(path)
                               : ext == ".mat" ? s.LoadFromMatFile(path)
                               : ext == ".cfg" ? s.LoadFromComtradeFile(path)
                                               : s.LoadFromAdfFile(path);
    EXPECT_EQ(reason, "") << path;
    return s;
}

// Copies the nPoints samples of variable v; row 0 is the time column, which every test here uses
// as the x reference.
Doubles Row(const SimOut& s, int v) {
    return Doubles(s.data[v], s.data[v] + s.nPoints);
}

// Applies f pairwise and sizes the result by a, so b must be at least as long; lambdas of one
// operand ignore their second argument.
template <class F> Doubles Map(const Doubles& a, const Doubles& b, F f) {
    Doubles out(a.size());
    for (std::size_t j = 0; j < a.size(); ++j)
        out[j] = f(a[j], b[j]);
    return out;
}

// One format case: the example file, the list items clicked as the two operands, and whether its
// data is a PL4 time run, which decides if Save may also write PL4.
struct SFormat {
    const char* file;
    int a, b; // list items of the two operands
    bool pl4TimeRun;
};
// Lets googletest name a failing parameter by its file instead of dumping the struct's bytes.
void PrintTo(const SFormat& f, std::ostream* os) {
    *os << f.file;
}

// A pixel near the top left corner of a cell as the window last painted it (what the
// screen shows, not a fresh rendering).
QRgb ShownPixel(TStringAlignGrid& grid, int col, int row) {
    // Pending paints are flushed first, so the grab reads what the window has painted, including
    // any colour set just before the message box came up.
    QApplication::processEvents();
    const TRect r = grid.CellRect(col, row);
    // Returns 0 (black) when the grid has no scroll-area inner widget or the cell rectangle is
    // empty, so the grey checks fail rather than grabbing a wrong spot.
    auto* area = dynamic_cast<QAbstractScrollArea*>(InnerOf(grid));
    if (!area || r.IsEmpty()) return 0;
    QWidget* top = area->window();
    // Two pixels inside the cell's top left, mapped from viewport to top-level window coordinates,
    // because grabWindow takes the window's own coordinates.
    const QPoint at = area->viewport()->mapTo(top, QPoint(r.Left + 2, r.Top + 2));
    // A 1×1 grab of the real window on the primary screen, read back as a single pixel.
    return QGuiApplication::primaryScreen()
        ->grabWindow(top->winId(), at.x(), at.y(), 1, 1)
        .toImage()
        .pixel(0, 0);
}

// Runs the same plot-and-save scenario once per SFormat value below.
class PlotEachFormat : public SelectionFixture, public ::testing::WithParamInterface<SFormat> {};

// The .mat case uses item 1 for both operands, so its sum is twice a and its difference zero; each
// test instance is named by the file's three-letter extension, taken by the lambda.
INSTANTIATE_TEST_SUITE_P(Files, PlotEachFormat,
                         ::testing::Values(SFormat{"rl_energisation.pl4", 1, 2, true},
                                           SFormat{"load_harmonics.mat", 1, 1, false},
                                           SFormat{"line_fault.cfg", 1, 2, false},
                                           SFormat{"motor_start.adf", 1, 2, false}),
                         [](const auto& info) {
                             const std::string f = info.param.file;
                             return f.substr(f.size() - 3);
                         });

TEST_P(PlotEachFormat, ScaledShiftedAndCompositeCurvesThenSaveAndLoadBack) {
    const SFormat& c = GetParam();
    const std::string path = Example(c.file);
    const SimOut ref = Read(path);
    Layout(false);
    Load(0, path);
    // Row 1 is the x variable: column 2 is its factor and column 3 its offset, giving t·1000 − 1
    // before the file's shift is added.
    Set(2, 1, "1000");
    Set(3, 1, "-1");
    f.FileStringGrid.SetEditText(6, f.fileSlots.CurrentRow(), "0.5");
    // Operand a becomes the first y row (row 2), scaled by 2 and offset by 3.
    ClickItem(c.a);
    Set(2, 2, "2");
    Set(3, 2, "3");
    // Row 3 is a + b with factor 1.5 and no offset, expected as 1.5·(x + y).
    Composite(f.PlusBtn, c.a, c.b);
    Set(2, 3, "1.5");
    Composite(f.MinusBtn, c.a, c.b);
    Set(2, 4, "1.5");
    Set(3, 4, "-2");
    Composite(f.TimesBtn, c.a, c.b);
    Set(2, 5, "1.5");
    // One x row plus four y rows; the x row is not a curve, hence four curves below.
    ASSERT_EQ(f.selection.RowCount(), 5);
    Plot();
    ASSERT_TRUE(plotted.plot) << testing::PrintToString(kit.MessageLines());
    ASSERT_TRUE(win.Shown);
    const SPlotSnapshot& p = *win.Shown;
    ASSERT_EQ(p.nFiles, 1);
    ASSERT_EQ(p.nPoints[0], ref.nPoints);
    ASSERT_EQ(p.nCurves[0], 4);

    // Expected arrays are rebuilt from the reference file's own samples, so each format is checked
    // point by point against what its loader read.
    const Doubles t = Row(ref, 0), a = Row(ref, c.a), b = Row(ref, c.b);
    ExpectClose(X(p, 0), Map(t, t, [](double x, double) { return x * 1000 - 1 + 0.5; }));
    ExpectClose(Y(p, 0, 0), Map(a, b, [](double x, double) { return 2 * x + 3; }));
    ExpectClose(Y(p, 0, 1), Map(a, b, [](double x, double y) { return 1.5 * (x + y); }));
    ExpectClose(Y(p, 0, 2), Map(a, b, [](double x, double y) { return 1.5 * (x - y) - 2; }));
    ExpectClose(Y(p, 0, 3), Map(a, b, [](double x, double y) { return x * y * 1.5; }));
    EXPECT_EQ(p.legendNames[0], c.file);
    // After the four curve names comes the x row's name, which must match cell (0, 1) of the
    // selection.
    EXPECT_EQ(p.varNames[4], Cell(0, 1));
    EXPECT_EQ(p.timeUnit, "s");

    // Save writes the selected columns (a composite as its first operand) and leaves
    // the plot and the loaded names alone.
    const std::vector<std::string> names = f.files[0].names;
    // "out.MAT" in upper case checks that Save and the reader accept the extension in either case.
    std::vector<std::string> outputs = {"out.adf", "out.MAT"};
    if (c.pl4TimeRun) outputs.push_back("out.pl4");
    for (const std::string& out : outputs) {
        SCOPED_TRACE(out);
        kit.messages.clear();
        // The scripted answer to the next file dialog: this path.
        kit.fileScript.push_back(std::vector<std::string>{data.file(out)});
        f.SaveVarBtnClick(&f.SaveVarBtn);
        EXPECT_EQ(kit.MessageLines(),
                  (std::vector<std::string>{"QJ's Curvix: Selected variables successfully saved "
                                            "into file " +
                                            data.file(out)}));
        EXPECT_EQ(f.files[0].names, names);
        // The very same snapshot object is still shown, so saving did not replot.
        EXPECT_EQ(win.Shown.get(), &p);
        EXPECT_EQ(plotted.plot.get(), &p);
        // Five columns come back: the time and, for each composite, its first operand, so every y
        // column equals a.
        const SimOut back = Read(data.file(out));
        ASSERT_EQ(back.nVars, 5);
        ASSERT_EQ(back.nPoints, ref.nPoints);
        EXPECT_EQ(Row(back, 0), t);
        for (int v = 1; v < 5; ++v)
            EXPECT_EQ(Row(back, v), a) << v;
    }
    // PL4 is offered as a save filter only when the selection comes from a PL4 time run.
    const std::string withPl4 = "ADF  (*.ADF)|*.ADF|MATLAB (*.MAT)|*.MAT|PL4 (*.PL4)|*.PL4";
    EXPECT_EQ(kit.fileDialogs.back().filter,
              c.pl4TimeRun ? withPl4 : "ADF  (*.ADF)|*.ADF|MATLAB (*.MAT)|*.MAT");
    EXPECT_TRUE(kit.fileDialogs.back().save);
}

using PlotAndSave = SelectionFixture;

TEST_F(PlotAndSave, CurvesComeInSlotOrderAndEachFileKeepsItsOwnShiftInMinutes) {
    Layout(true);
    LoadByDialog(SmallAdf("one.adf"));
    LoadByDialog(SmallAdf("two.adf"));
    // A third file of three points; loaded last, it is the current slot (2).
    LoadByDialog(Write("three.adf", "// three points\nt v:p v:q\n0 5 -1\n1 6 -2\n2 7 -3\n"));
    ASSERT_EQ(f.fileSlots.Current(), 2);
    // A shift of 100 on three.adf; with minutes as time unit it is added in minutes: t = 2 s gives
    // 100 + 2/60.
    f.FileStringGrid.SetEditText(6, f.fileSlots.CurrentRow(), "100");
    ClickName("v:p");
    ClickName("v:q");
    // Factor 10 on row 3 (v:q), giving −10, −20, −30 from −1, −2, −3.
    Set(2, 3, "10");
    int rowOfOne = 0;
    // Finds the file-table row whose column 1 reads "1"; if none matches, rowOfOne stays 0.
    for (int r = 1; r < f.FileStringGrid.RowCount(); ++r)
        if (f.FileStringGrid.Cells(1, r) == "1") rowOfOne = r;
    f.SelectFileRow(rowOfOne);
    ClickName("v:a");
    // Offset 2 on row 4 (v:a of one.adf): its samples 1 .. 4 become 3 .. 6.
    Set(3, 4, "2");
    // Switches the time unit to minutes: one.adf's 0, 0.5, 1, 1.5 s become 0 .. 1.5/60.
    f.smtimefactor1->Click();
    Plot();
    ASSERT_TRUE(win.Shown) << testing::PrintToString(kit.MessageLines());
    const SPlotSnapshot& p = *win.Shown;
    ASSERT_EQ(p.nFiles, 2);
    // Files come in slot order, 0 then 2, though three.adf's variables were picked first; slot 1
    // (two.adf) has no selected variable and no entry.
    EXPECT_EQ(p.slot[0], 0);
    EXPECT_EQ(p.slot[1], 2);
    EXPECT_EQ(p.legendNames[0], "one.adf");
    EXPECT_EQ(p.legendNames[1], "three.adf");
    EXPECT_EQ(std::vector<std::string>(p.varNames.begin(), p.varNames.begin() + 4),
              (std::vector<std::string>{"v:a", "v:p", "v:q", "t"}));
    ExpectClose(X(p, 0), {0, 0.5 / 60, 1.0 / 60, 1.5 / 60});
    ExpectClose(X(p, 1), {100, 100 + 1.0 / 60, 100 + 2.0 / 60});
    EXPECT_EQ(p.timeUnit, "m");
    EXPECT_EQ(p.xParam.unitChar, 'm');
    EXPECT_EQ(Y(p, 0, 0), (Floats{3, 4, 5, 6}));
    EXPECT_EQ(Y(p, 1, 0), (Floats{5, 6, 7}));
    EXPECT_EQ(Y(p, 1, 1), (Floats{-10, -20, -30}));
    EXPECT_EQ(p.curves[0].unitChar, 'V');
}

TEST_F(PlotAndSave, RefusedPlotsShowTheCellGreyAndLeaveThePlotAsItWas) {
    Layout(false);
    Load(0, SmallAdf());
    ClickName("v:a");
    // The product v:a · c:b becomes curve 1; its unit letter is checked as 'W'.
    Composite(f.TimesBtn, "v:a", "c:b");
    Plot();
    const PlotSnapshotPtr shown = win.Shown;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->curves[1].unitChar, 'W');

    struct Case {
        const char* what;
        int col, row; // the cell to spoil
        const char* text;
        const char* message;
        bool fileTable;
    };
    // Each case spoils one cell; fileTable picks the file table instead of the selection grid.
    // "1e39" is beyond the float range (about 3.4e38).
    const Case cases[] = {
        {"comma", 2, 2, "1,5", "Error: Invalid number in the evidenced Cell", false},
        {"offset", 3, 3, "x", "Error: Invalid number in the evidenced Cell", false},
        {"null x", 2, 1, "0", "Error: Null Factor not allowed on X variable", false},
        {"shift", 6, 1, "abc", "Error: Invalid number in the evidenced Cell", true},
        {"overflow", 2, 2, "1e39", "Error: Invalid number in the evidenced Cell", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TModelGrid& grid = c.fileTable ? f.FileStringGrid : f.SelectedGrid;
        const std::string good = grid.Cells(c.col, c.row);
        const TColor before = grid.GetColorCell(c.col, c.row);
        grid.SetEditText(c.col, c.row, c.text);
        // The user typed in the cell and scrolled back to the first column: the bad cell is
        // current but out of view, and the refusal brings it back.
        grid.SetCol(c.col);
        grid.SetRow(c.row);
        // Scrolls back to the first non-fixed column, so the spoiled cell stays current but may
        // lie out of view.
        grid.SetLeftCol(grid.FixedCols());
        kit.messages.clear();
        TColor during = 0;
        QRgb onScreen = 0;
        // Runs while the message box is up: records the grid's colour for the cell and what the
        // screen shows there at that moment.
        kit.onMessage = [&](const SShownMessage&) {
            during = grid.GetColorCell(c.col, c.row);
            onScreen = ShownPixel(grid, c.col, c.row);
        };
        Plot();
        kit.onMessage = nullptr;
        EXPECT_EQ(kit.MessageLines(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(kit.messages[0].flags, MB_ICONSTOP);
        // Grey 0x808080 while the message is shown, in the model and on screen; afterwards the
        // cell's own colour is back.
        EXPECT_EQ(during, 0x808080u);
        EXPECT_EQ(qRed(onScreen), 0x80);
        EXPECT_EQ(qGreen(onScreen), 0x80);
        EXPECT_EQ(qBlue(onScreen), 0x80);
        EXPECT_EQ(grid.GetColorCell(c.col, c.row), before);
        // The shown snapshot is the one from before, while the plot result is empty and carries
        // the refusal's title and text.
        EXPECT_EQ(win.Shown, shown);
        EXPECT_FALSE(plotted.plot);
        EXPECT_EQ(plotted.message.title + ": " + plotted.message.text, c.message);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // The good text is put back so the next case spoils only its own cell.
        grid.SetEditText(c.col, c.row, good);
    }

    // A plot that works again after the refusals.
    Plot();
    EXPECT_TRUE(plotted.plot);
    EXPECT_NE(win.Shown, shown);
    // v:a times c:b, 1·10, 2·20, 3·30, 4·40.
    EXPECT_EQ(Y(*shown, 0, 1), (Floats{10, 40, 90, 160})); // the old arrays are intact

    // Reset empties the selection, so Plot has no y variable and refuses with its own message.
    f.ResetBtnClick(&f.ResetBtn);
    kit.messages.clear();
    Plot();
    EXPECT_EQ(kit.MessageLines(),
              (std::vector<std::string>{"Invalid input: No Y variable Selected"}));
}

TEST_F(PlotAndSave, FilesWithOnePointAreRefused) {
    Layout(true);
    LoadByDialog(SmallAdf());
    LoadByDialog(Write("one_point.adf", "// one point\nt v:z\n0 1\n"));
    kit.messages.clear();
    // The one-point file is current (loaded last), so clicking its first item is refused and the
    // selection keeps only its row.
    ClickItem(0);
    EXPECT_EQ(kit.MessageLines(), (std::vector<std::string>{
                                      "Error: The number of plot points must be greater than 1"}));
    EXPECT_EQ(f.selection.RowCount(), 1);
    // Adding the row directly skips the click's check, so the next Plot must refuse on its own.
    f.AddSelectedVariable(0, false); // as the saved state adds rows
    kit.messages.clear();
    Plot();
    EXPECT_EQ(kit.MessageLines(), (std::vector<std::string>{
                                      "Error: The number of plot points must be greater than 1"}));
    EXPECT_FALSE(win.Shown);
}

TEST_F(PlotAndSave, SaveRefusesWhatItCannotWriteAndUsesTheSelectionsFile) {
    Layout(true);
    LoadByDialog(Example("rl_energisation.pl4"));
    LoadByDialog(SmallAdf());
    ClickName("c:b");
    // Selecting file row 1 makes the PL4 file current while the selection stays the ADF file's;
    // the filter offers no PL4, and x.pl4 is refused.
    f.SelectFileRow(1); // the PL4 file is current, the selection is the ADF file's
    ASSERT_EQ(f.fileSlots.Current(), 0);
    ASSERT_TRUE(f.SaveVarBtn.Enabled());

    struct Case {
        const char* name;
        std::string message;
    };
    const Case cases[] = {
        {"x.pl4", "QJ's Curvix - Error: Output type PL4 allowed only for variables selected from "
                  "a PL4 file\ncontaining a time-run (not frequency Scan nor HFS)\nPlease, "
                  "select ADF or MAT output format."},
        {"x.csv", "QJ's Curvix - Error: File " + data.file("x.csv") +
                      " not saved.\nReason: extension \".csv\" is invalid."},
        // The solvers' voltage histories are read, never written.
        {"x.vol", "QJ's Curvix - Error: File " + data.file("x.vol") +
                      " not saved.\nReason: extension \".vol\" is invalid."},
        {"x.ADF",
         "QJ's Curvix: Selected variables successfully saved into file " + data.file("x.ADF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit.messages.clear();
        // Each case answers the save dialog with its own name in the scratch data folder.
        kit.fileScript.push_back(std::vector<std::string>{data.file(c.name)});
        f.SaveVarBtnClick(&f.SaveVarBtn);
        EXPECT_EQ(kit.MessageLines(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(kit.fileDialogs.back().filter, "ADF  (*.ADF)|*.ADF|MATLAB (*.MAT)|*.MAT");
    }
    // The written file holds the selection's file (the ADF), not the current PL4: time and c:b.
    const SimOut back = Read(data.file("x.ADF"));
    ASSERT_EQ(back.nVars, 2);
    EXPECT_EQ(Row(back, 0), (Doubles{0, 0.5, 1, 1.5}));
    EXPECT_EQ(Row(back, 1), (Doubles{10, 20, 30, 40}));

    // An empty answer stands for a cancelled dialog.
    kit.fileScript.push_back(std::nullopt); // cancelled: nothing written, nothing said
    kit.messages.clear();
    f.SaveVarBtnClick(&f.SaveVarBtn);
    EXPECT_TRUE(kit.messages.empty());
}

TEST_F(PlotAndSave, MatFilesFromSaveLoadInScipy) {
    // Fails rather than skips when python3 with numpy and scipy is missing at that path.
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import numpy, scipy.io' 2>/dev/null"), 0)
        << "python3 with numpy and scipy is needed";
    Layout(false);
    Load(0, SmallAdf());
    ClickName("c:b");
    ClickName("v:a");
    kit.fileScript.push_back(std::vector<std::string>{data.file("sel.mat")});
    f.SaveVarBtnClick(&f.SaveVarBtn);
    ASSERT_EQ(kit.messages.size(), 1u);
    ASSERT_EQ(kit.messages[0].flags, MB_ICONINFORMATION) << kit.messages[0].text;
    // The script checks that ':' in variable names comes back as '_', that names arrive in the
    // order t, c_b, v_a as loadmat returns them, and that each is a 4×1 float32 column with the
    // ADF samples.
    const char* script = R"(
import sys, numpy as np, scipy.io as sio
d = sio.loadmat(sys.argv[1])
names = [k for k in d if not k.startswith('__')]
assert names == ['t', 'c_b', 'v_a'], names
want = {'t': [0, 0.5, 1, 1.5], 'c_b': [10, 20, 30, 40], 'v_a': [1, 2, 3, 4]}
for k in names:
    assert d[k].dtype == np.float32 and d[k].shape == (4, 1), (k, d[k].dtype, d[k].shape)
    assert list(d[k][:, 0]) == want[k], (k, d[k])
)";
    testsupport::writeFile(data.file("check.py"), script);
    const std::string cmd =
        "/usr/bin/python3 " + data.file("check.py") + " " + data.file("sel.mat");
    // std::system returns 0 only if the script exits cleanly; a failed assert makes Python exit
    // non-zero.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

} // namespace
