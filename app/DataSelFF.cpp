/*
 * Builds and runs the data-selection window, which is placed as the main window: the file table,
 * the variable list, and the selection grid with its buttons. The constructor places the controls
 * in reference-screen pixels, reads the two grid designs, sets the start values and binds the
 * handlers last. FormCreate then scales the window to the screen, reads the command line, places
 * the window and loads the files given there. Composite mode is ended through activation, while
 * wide names and growth below the table move controls by set amounts and keep designHeight and the
 * track limits in step. Closing stores the window places and writes the state to the registry
 * store.
 */
#include "DataSelFF.h"

#include "Application.h"
#include "DFTChartFF.h"
#include "MainFormGridDesigns.h"
#include "MainGrids.h"
#include "MessageBox.h"
#include "PlotWinFF.h"
#include "PropertyText.h"
#include "RegistryNames.h"
#include "SlotTable.h"
#include "Startup.h"
#include "ValuesFF.h"
#include "services/FileNames.h"
#include "services/Registry.h"

#include <algorithm>
#include <stdexcept>

namespace {
// The window's design, in pixels of the 800 x 600 reference screen.
constexpr int kDesignClientWidth = 568;
constexpr int kDesignClientHeight = 352;
constexpr int kFileColWidths[7] = {12, 18, 220, 60, 70, 64, 64}; // 5 and 6 are computed
constexpr int kSelColWidths[4] = {120, 18, 75, 75};              // 0 takes what is left

// A non-empty reason means the design could not be read. The exception leaves the constructor and
// reaches the handler around window creation in RunCurvix.
void ReadDesign(std::string_view design, TStringAlignGrid& grid) {
    const std::string reason = ReadComponentText(design, grid);
    if (!reason.empty()) throw std::runtime_error("Grid design: " + reason);
}
} // namespace

TDataSelForm::TDataSelForm(TComponent* owner, SAppContext& ctx)
    : TForm(owner), Panel2(this), LoadBtn(this), RefreshBtn(this), OptionsBtn(this),
      SaveVarBtn(&Panel2), PlotBtn(&Panel2), UpdateBtn(&Panel2), DFTBtn(&Panel2), AboutBtn(this),
      ResetBtn(&Panel2), RefUpdBtn(this), MultiFileBtn(this), WidthsBtn(&Panel2), PlusBtn(&Panel2),
      MinusBtn(&Panel2), TimesBtn(&Panel2), SSSpeedBtn(this), LSSpeedBtn(this), Variables(this),
      VarList(this), FileStringGrid(this), SelectedGrid(&Panel2), TimeFactPopup(this),
      OpenDialog1(this), SaveDialog1(this), ctx_(ctx), globals_(ctx.globals),
      options_(ctx.options) {
    SetCaption("QJ's Curvix - Data selection");
    SetBounds(globals_.workArea.Left, globals_.workArea.Top, Width(), Height());
    SetClientSize(kDesignClientWidth, kDesignClientHeight);
    PlaceControls();

    // The designs are read first, so the column widths set just below override the ones in the
    // designs. The design colours are kept as read.
    ReadDesign(FileStringGridDesign(), FileStringGrid);
    ReadDesign(SelectedGridDesign(), SelectedGrid);
    designColour_ = SelectedGrid.Color();
    designFixedColour_ = SelectedGrid.FixedColor();
    for (int c = 0; c < 7; ++c)
        FileStringGrid.SetColWidths(c, kFileColWidths[c]);
    // Rows in the selection grid are 17 pixels high.
    SelectedGrid.SetDefaultRowHeight(17);
    for (int c = 0; c < 4; ++c)
        SelectedGrid.SetColWidths(c, kSelColWidths[c]);
    // The header font exists before scaling, so that it is scaled once, by its own rule.
    SelectedGrid.GetFontFixedRow(0);
    SelectedGrid.SetPopupMenu(&TimeFactPopup);
    // The popup items exist before BindHandlers runs, which attaches their click handlers.
    User1 = TimeFactPopup.Add("User defined time factor");
    smtimefactor1 = TimeFactPopup.Add(std::string(kMinutesFactorText) + " time factor");
    shtimefactor1 = TimeFactPopup.Add(std::string(kHoursFactorText) + " time factor");

    // The filter is a list of description and pattern pairs separated by bars, with the patterns
    // inside a pair separated by semicolons.
    OpenDialog1.Filter = "ADF, ATP, CFG, MAT (*.ADF, *.VOL, *.PL4, *.CFG, *.MAT)|*.ADF; *.VOL;  "
                         "*.PL4; *.CFG; *.MAT|ADF and ATP (*.ADF, *.VOL, *.PL4)|*.ADF; *.VOL; "
                         "*.PL4|ATP  (*.PL4)|*.PL4|ADF (*.ADF, *.VOL)|*.ADF; *.VOL|COMTRADE "
                         "(*:CFG)|*.CFG|MATLAB (*.MAT)|*.MAT";
    OpenDialog1.InitialDir = ".";
    // Only existing files can be chosen, and more than one can be chosen at once.
    OpenDialog1.Options = ofFileMustExist | ofAllowMultiSelect;

    // Start values of the form design: the slots start in the multi-file layout.
    MultiFileBtn.SetDown(fileSlots.Multi());
    LoadBtn.SetDefault(true);
    PlotBtn.SetDefault(true);
    UpdateBtn.SetDefault(true);
    ApplyEnableRules();
    WidthsBtn.SetHint("Enlarge space for variable names");
    FileStringGrid.SetShowCellHints(true);
    SelectedGrid.SetShowCellHints(true);
    // The top row, the table, the list, the selection grid with the buttons under it, and
    // the column on its right.
    SetTabOrder({&LoadBtn,      &RefreshBtn, &RefUpdBtn, &MultiFileBtn,   &OptionsBtn,
                 &SSSpeedBtn,   &LSSpeedBtn, &AboutBtn,  &FileStringGrid, &VarList,
                 &SelectedGrid, &ResetBtn,   &UpdateBtn, &SaveVarBtn,     &PlusBtn,
                 &MinusBtn,     &TimesBtn,   &PlotBtn,   &DFTBtn,         &WidthsBtn});

    BindHandlers();
}

TDataSelForm::~TDataSelForm() = default;

// Every button is 23 pixels high. A speed button with a nonzero group gets a group of its own that
// allows all up, so it works as a toggle on its own. The SS and LS buttons have group 0 and act as
// plain buttons.
void TDataSelForm::PlaceControls() {
    struct B {
        TButton& b;
        const char* caption;
        int x, y, w;
    };
    for (const B& b : {B{LoadBtn, "Load...", 4, 4, 56}, B{RefreshBtn, "Refresh", 64, 4, 56},
                       B{OptionsBtn, "Program Options", 376, 4, 104}, B{AboutBtn, "?", 544, 4, 20},
                       B{PlotBtn, "Plot", 310, 4, 64}, B{DFTBtn, "Four", 310, 31, 64},
                       B{ResetBtn, "Reset", 4, 191, 56}, B{UpdateBtn, "Update", 64, 191, 56},
                       B{SaveVarBtn, "Save variables...", 124, 191, 104}}) {
        b.b.SetCaption(b.caption);
        b.b.SetBounds(b.x, b.y, b.w, 23);
    }
    struct S {
        TSpeedButton& b;
        const char* caption;
        int x, y, w, group;
    };
    for (const S& s : {S{RefUpdBtn, "Fixed-Scale Refresh", 124, 4, 126, 1},
                       S{MultiFileBtn, "Allow Multiple Files", 254, 4, 118, 2},
                       S{SSSpeedBtn, "SS", 488, 4, 24, 0}, S{LSSpeedBtn, "LS", 516, 4, 24, 0},
                       S{WidthsBtn, "<- ->", 310, 58, 64, 3}, S{PlusBtn, "+", 232, 191, 22, 4},
                       S{MinusBtn, "-", 256, 191, 22, 5}, S{TimesBtn, "*", 280, 191, 22, 6}}) {
        s.b.SetCaption(s.caption);
        s.b.SetBounds(s.x, s.y, s.w, 23);
        if (s.group) {
            s.b.SetGroupIndex(s.group);
            s.b.SetAllowAllUp(true);
        }
    }
    SSSpeedBtn.SetHint("Save state");
    LSSpeedBtn.SetHint("Restore saved state");
    for (TControl* c : {static_cast<TControl*>(&SSSpeedBtn), static_cast<TControl*>(&LSSpeedBtn),
                        static_cast<TControl*>(&WidthsBtn), static_cast<TControl*>(&FileStringGrid),
                        static_cast<TControl*>(&SelectedGrid)})
        c->SetShowHint(true);
    // The file table spans the full width from y 31, and the variable list runs from 143 to the
    // bottom of the client area.
    FileStringGrid.SetBounds(0, 31, kDesignClientWidth, 92);
    Variables.SetCaption("Variables");
    Variables.SetBounds(4, 127, 120, 16);
    VarList.SetBounds(4, 143, 172, kDesignClientHeight - 143);
    Panel2.SetBounds(180, 127, 388, 220);
    Panel2.SetBevelOuter(bvLowered);
    SelectedGrid.SetBounds(4, 4, 300, 183);
    // With wide names these buttons move over the grid's free right part: they stay on top.
    for (TControl* c : {static_cast<TControl*>(&PlotBtn), static_cast<TControl*>(&DFTBtn),
                        static_cast<TControl*>(&WidthsBtn)})
        c->BringToFront();
}

// Every handler is bound after the start values are set, so that nothing done while
// building the window reaches a handler.
void TDataSelForm::BindHandlers() {
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    LoadBtn.OnClick = [this](TObject* s) { LoadBtnClick(s); };
    RefreshBtn.OnClick = [this](TObject* s) { RefreshBtnClick(s); };
    RefUpdBtn.OnClick = [this](TObject* s) { RefUpdBtnClick(s); };
    MultiFileBtn.OnClick = [this](TObject* s) { MultiFileBtnClick(s); };
    WidthsBtn.OnClick = [this](TObject* s) { WidthsBtnClick(s); };
    OptionsBtn.OnClick = [this](TObject* s) { OptionsBtnClick(s); };
    AboutBtn.OnClick = [this](TObject* s) { AboutBtnClick(s); };
    ResetBtn.OnClick = [this](TObject* s) { ResetBtnClick(s); };
    PlotBtn.OnClick = [this](TObject* s) { PlotBtnClick(s); };
    UpdateBtn.OnClick = [this](TObject* s) { UpdateBtnClick(s); };
    DFTBtn.OnClick = [this](TObject* s) { DFTBtnClick(s); };
    SaveVarBtn.OnClick = [this](TObject* s) { SaveVarBtnClick(s); };
    PlusBtn.OnClick = [this](TObject* s) { PlusBtnClick(s); };
    MinusBtn.OnClick = [this](TObject* s) { MinusBtnClick(s); };
    TimesBtn.OnClick = [this](TObject* s) { TimesBtnClick(s); };
    SSSpeedBtn.OnClick = [this](TObject* s) { SSSpeedBtnClick(s); };
    LSSpeedBtn.OnClick = [this](TObject* s) { LSSpeedBtnClick(s); };

    VarList.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        VarListMouseDown(s, b, sh, x, y);
    };
    VarList.OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        VarListMouseUp(s, b, sh, x, y);
    };
    FileStringGrid.OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        FileStringGridMouseUp(s, b, sh, x, y);
    };
    FileStringGrid.OnDblClick = [this](TObject* s) { FileStringGridDblClick(s); };
    // The file table's key presses and key releases go to the selection grid's handlers, which
    // both grids share.
    FileStringGrid.OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
        SelectedGridKeyDown(s, k, sh);
    };
    SelectedGrid.OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        SelectedGridMouseUp(s, b, sh, x, y);
    };
    SelectedGrid.OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) {
        SelectedGridKeyDown(s, k, sh);
    };
    SelectedGrid.OnKeyPress = [this](TObject* s, char& k) { SelectedGridKeyPress(s, k); };
    FileStringGrid.OnKeyPress = [this](TObject* s, char& k) { SelectedGridKeyPress(s, k); };
    SelectedGrid.OnEditText = [this](int c, int r, const std::string& t) {
        SelectionCellEdited(c, r, t);
    };
    FileStringGrid.OnEditText = [this](int c, int r, const std::string& t) {
        FileCellEdited(c, r, t);
    };
    User1->OnClick = [this](TObject* s) { User1Click(s); };
    smtimefactor1->OnClick = [this](TObject* s) { smtimefactor1Click(s); };
    shtimefactor1->OnClick = [this](TObject* s) { shtimefactor1Click(s); };
}

void TDataSelForm::FormCreate(TObject*) {
    // Hints stay visible for 5000 ms.
    if (Application) Application->HintHidePause = 5000;

    // The grids' design sizes are kept: the scaling below works from them.
    const SGridDesign fileDesign = DesignOf(FileStringGrid), selDesign = DesignOf(SelectedGrid);
    // Scaling is switched on just for ScaleBy and then set back to what it was.
    const bool wasScaled = Scaled();
    SetScaled(true);
    ScaleBy(globals_.scaleMul, globals_.scaleDiv);
    SetScaled(wasScaled);

    ScaleMainGrids(FileStringGrid, fileDesign, ClientWidth(), SelectedGrid, selDesign,
                   globals_.scaleFactor);

    // The scaled size becomes the design size that the track limits use. createdHeight_ records it
    // so that rows added later can be taken out of the stored height.
    designWidth = Width();
    designHeight = Height();
    createdHeight_ = designHeight;

    // Wide names come back only when windows are remembered.
    if (options_.Flag(poRememberWindows) && globals_.wideNames) {
        SetWideNames(true);
    }

    SelectedGrid.GetFontRow(1).SetColor(clBlack);
    SelectedGrid.GetFontFixedRow(1).SetColor(clBlack);

    // A second or later instance adds its number, for example " (2)", to both the caption and the
    // application title.
    if (globals_.instanceNumber > 1) {
        const std::string suffix = " (" + std::to_string(globals_.instanceNumber) + ")";
        SetCaption(Caption() + suffix);
        if (Application) Application->SetTitle(Application->Title() + suffix);
    }

    selection.ResetColours();

    // creationDone must be set first, because ApplyTrackSizes does nothing until it is.
    creationDone = true;
    ApplyTrackSizes();

    // The mode follows the layout: two files or more on the command line keep the
    // multi-file layout whatever the registry said.
    ParseCommandLine();
    if (globals_.fileArgCount < 2 && !globals_.multiFileMode)
        SetLayout(false);
    else
        globals_.multiFileMode = fileSlots.Multi();
    // Placed in the layout it opens with, before the files it loads add their rows.
    PlaceWhenShown(ctx_, EWindow::Main, *this, LaidOut);

    // Every name is made absolute before the first load moves the current folder.
    if (globals_.fileArgCount > 0) {
        std::vector<std::string> names;
        // At most kMaxFiles names are taken, even if more files are given.
        const int n = std::min(globals_.fileArgCount, kMaxFiles);
        for (int k = 0; k < n; ++k)
            names.push_back(ExpandFileName(
                Application ? Application->ParamStr(globals_.firstFileArg + k) : std::string()));
        const std::vector<int> loaded = LoadFiles(names);
        // Each loaded file sets the current folder in turn, so the last file that loaded decides
        // it. A negative entry means that file did not load.
        for (int k = 0; k < n; ++k)
            if (loaded[static_cast<std::size_t>(k)] >= 0)
                SetCurrentDir(ExtractFileDir(names[static_cast<std::size_t>(k)]));
        ResetSelection();
    }

    // An empty multi-file selection gets the common x row, named only when some file is loaded.
    if (fileSlots.Multi() && selection.RowCount() == 0)
        selection.SetCommonXRow(fileSlots.LoadedCount() > 0 ? CommonXName() : std::string(), false);
    selection.SetTimeUnitOnly('s');
    fixedScale = false;
    // The list positions are reset before the first Redraw.
    listTop.fill(0);
    Redraw();
}

void TDataSelForm::FormDestroy(TObject*) {
    // Each file slot is replaced with an empty SimOut.
    for (SimOut& f : files)
        f = SimOut{};
}

void TDataSelForm::FormResize(TObject*) {
    if (!creationDone) return;
    // The variable list stretches to the bottom of the client area, and never to a negative
    // height.
    VarList.SetHeight(std::max(0, ClientHeight() - VarList.Top()));
}

// Composite mode ends when the user comes back from elsewhere; the activation that a click
// on an operator button itself brings, arriving after the click, leaves it on.
void TDataSelForm::FormActivate(TObject*) {
    if (selection.CompositeMode() && deactivatedInComposite_) SetOperatorMode(false);
}

void TDataSelForm::FormDeactivate(TObject*) {
    if (selection.CompositeMode()) deactivatedInComposite_ = true;
}

// Does what FormActivate does, for when the window is uncovered rather than activated.
void TDataSelForm::UnObscure(TObject*) {
    if (selection.CompositeMode() && deactivatedInComposite_) SetOperatorMode(false);
}

// The minimum size is the design size, and the maximum width equals it, so the width cannot be
// dragged.
void TDataSelForm::ApplyTrackSizes() {
    if (!creationDone) return;
    SetMinTrackSize(designWidth, designHeight);
    SetMaxTrackSize(designWidth, 0);
}

// With dy 17, the table grows by 17, the list, its label and the panel move 17 down, and the
// client area is 17 higher.
void TDataSelForm::GrowBelowTable(int dy) {
    FileStringGrid.SetHeight(FileStringGrid.Height() + dy);
    for (TControl* c : {static_cast<TControl*>(&VarList), static_cast<TControl*>(&Variables),
                        static_cast<TControl*>(&Panel2)})
        c->SetTop(c->Top() + dy);
    // The target is taken before the limits move: raising the minimum may already have
    // enlarged the window. The limits go first, so that a smaller window is not held to
    // the old minimum.
    const int target = ClientHeight() + dy;
    designHeight += dy;
    ApplyTrackSizes();
    SetClientSize(ClientWidth(), target);
    FormResize(this);
}

void TDataSelForm::WidthsBtnClick(TObject*) {
    SetWideNames(WidthsBtn.Down());
}

// The shift is a fifteenth of the window width; a 600-pixel window gives 40. The list widens by 40
// and the panel moves 40 right. The three buttons are children of the panel and move 40 left
// within it, so they stay where they were on screen. Column 0 gains 40, and columns 2 and 3 each
// lose 40.
void TDataSelForm::SetWideNames(bool wide) {
    WidthsBtn.SetDown(wide);
    int a = Width() / 15;
    if (wide) {
        WidthsBtn.SetHint("Enlarge space for Factors and Offsets");
    } else {
        a = -a;
        WidthsBtn.SetHint("Enlarge space for variable names");
    }
    VarList.SetWidth(VarList.Width() + a);
    Panel2.SetLeft(Panel2.Left() + a);
    for (TControl* c : {static_cast<TControl*>(&WidthsBtn), static_cast<TControl*>(&DFTBtn),
                        static_cast<TControl*>(&PlotBtn)})
        c->SetLeft(c->Left() - a);
    SelectedGrid.SetColWidths(0, SelectedGrid.ColWidths(0) + a);
    SelectedGrid.SetColWidths(2, SelectedGrid.ColWidths(2) - a);
    SelectedGrid.SetColWidths(3, SelectedGrid.ColWidths(3) - a);
}

// The arguments run from ParamStr(0) up to ParamCount, so the first element is the program's own
// path.
int TDataSelForm::ParseCommandLine() {
    std::vector<std::string> args;
    if (Application)
        for (int i = 0; i <= Application->ParamCount(); ++i)
            args.push_back(Application->ParamStr(i));
    return ::ParseCommandLine(args, globals_, options_, MessageBox);
}

void TDataSelForm::AboutBtnClick(TObject*) {
    MessageBox("          Curvix program\n"
               "Written by its author at the author's institution\n"
               "(see the program's documentation for the e-mail address)\n"
               "\n"
               "The program version is given by the month and year of the program's "
               "executable file",
               "About Curvix", MB_OK);
}

// Wide names are stored whatever the options say. With remembering on, the height stored is
// reduced by the rows added since creation: a height of 500 with designHeight 420 and
// createdHeight_ 386 stores 466. The value goes through a 16-bit unsigned type on its way into the
// signed entry.
void TDataSelForm::FormClose(TObject*, TCloseAction&) {
    globals_.wideNames = WidthsBtn.Down();
    if (options_.Flag(poRememberWindows)) {
        // Windows never shown are kept where they would open now.
        globals_.winPos = PlacesToRemember(CurrentPlaces(ctx_));
        // The rows that loaded files added come back with the files: kept out of the
        // height, a start with the same files finds the same window, not a taller one.
        globals_.winPos[wpMainHeight] = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(Height() - std::max(0, designHeight - createdHeight_)));
    }
    // The state is written whether or not windows are remembered.
    WriteWindowState(ctx_.registry, globals_, options_, MessageBox);
}
