#pragma once
// The main window, "Data selection": eight file slots with their table, the variable
// list, the selection grid with factors, offsets and composite variables, and the
// buttons that plot, save, analyse and keep the working state. The state is in two
// models of app/core, the file slots (CSlots) and the selection (CSelection). A handler
// reads its control and runs a command; a command changes the models and ends with one
// Redraw, which draws the table, the list and the grid and applies the enable rules
// (EnableRules.h). The units follow the concerns (DataSelLoad, DataSelSelection, ...).

#include "AppContext.h"
#include "Button.h"
#include "FileDialogs.h"
#include "Form.h"
#include "Label.h"
#include "ListBox.h"
#include "Menus.h"
#include "ModelGrid.h"
#include "Panel.h"
#include "PlotSnapshot.h"
#include "Selection.h"
#include "SimOut.h"
#include "Slots.h"
#include "SpeedButton.h"
#include "WindowPlacing.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Shows the message the models give, if any; true when there was one.
bool Refused(const std::optional<SPlotMessage>& message);

class TDataSelForm : public TForm {
public:
    TDataSelForm(TComponent* owner, SAppContext& ctx);
    ~TDataSelForm() override;
    SLaidOut LaidOut; // where the window layout put it

    // ---- window and start-up (DataSelFF.cpp)
    int ParseCommandLine();
    void AboutBtnClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The application's activation handler: leaves the composite-variable mode.
    void UnObscure(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormActivate(TObject* Sender);
    void WidthsBtnClick(TObject* Sender);
    void OptionsBtnClick(TObject* Sender); // OptionsFF.cpp holds the dialog

    // ---- handlers: each reads its control and runs a command
    void LoadBtnClick(TObject* Sender);
    void RefreshBtnClick(TObject* Sender);
    void RefUpdBtnClick(TObject* Sender);
    void FileStringGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y);
    void FileStringGridDblClick(TObject* Sender);
    void MultiFileBtnClick(TObject* Sender);
    // Files dropped on the window (the framework calls it while dropping is on).
    void DropFiles(const std::vector<std::string>& names) override;
    void VarListMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void VarListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SelectedGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SelectedGridKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void SelectedGridKeyPress(TObject* Sender, char& Key);
    void ResetBtnClick(TObject* Sender);
    void PlusBtnClick(TObject* Sender);
    void MinusBtnClick(TObject* Sender);
    void TimesBtnClick(TObject* Sender);
    void User1Click(TObject* Sender);
    void smtimefactor1Click(TObject* Sender);
    void shtimefactor1Click(TObject* Sender);
    void PlotBtnClick(TObject* Sender);
    void UpdateBtnClick(TObject* Sender);
    void DFTBtnClick(TObject* Sender);
    void SaveVarBtnClick(TObject* Sender);
    void SSSpeedBtnClick(TObject* Sender);
    void LSSpeedBtnClick(TObject* Sender);

    // ---- commands (the units of their concern)
    // 0 loaded, 1 failed (the slot keeps what it held).
    int LoadFile(int slot, const std::string& name, bool fixedScale, bool refresh);
    // Files loaded into slots, for the Load button, dropped files and the command line
    // alike, in the order given: each into the lowest free slot (multi-file layout; a file
    // already loaded is refused) or the current one. Returns the slot of each name, -1 for
    // a file that was not loaded.
    std::vector<int> LoadFiles(const std::vector<std::string>& names);
    void SelectFileRow(int row);
    // The multi-file (true) or single-file layout: the slots model's, which the button shows
    // and the remembered setting follows.
    void SetLayout(bool multi);
    void AddSelectedVariable(int index, bool right);
    void RemoveSelectedRow(int row);
    void Reset();
    void SetOperatorMode(bool on);
    void SetTimeUnit(char unit);
    // Plot (keepScale false) or Update: the plot handed to the plot window, or the refusal
    // the user was shown.
    SPlotOutcome Plot(bool keepScale);
    // Plot, then the harmonics of the first curve; the plot or its refusal.
    SPlotOutcome Four();

    // ---- questions
    std::string CommonXName();
    // A new snapshot of the selection, or the message shown why not; stores nothing.
    SPlotOutcome PreparePlotData();
    // The plot window's zoom state, which Update offers to keep.
    void EnableUpdate();
    void DisableUpdate();

    // ---- drawing: everything the window shows of its models, and the enable rules
    void Redraw();
    int Redraws() const { return redraws_; } // how many times Redraw ran

    // ---- controls (a container comes before the controls placed on it)
    TPanel Panel2;
    TButton LoadBtn, RefreshBtn, OptionsBtn, SaveVarBtn, PlotBtn, UpdateBtn, DFTBtn, AboutBtn,
        ResetBtn;
    TSpeedButton RefUpdBtn, MultiFileBtn, WidthsBtn, PlusBtn, MinusBtn, TimesBtn, SSSpeedBtn,
        LSSpeedBtn;
    TLabel Variables;
    TListBox VarList;
    TModelGrid FileStringGrid;
    TModelGrid SelectedGrid;
    TPopupMenu TimeFactPopup;
    TMenuItem* User1 = nullptr; // items owned by TimeFactPopup
    TMenuItem* smtimefactor1 = nullptr;
    TMenuItem* shtimefactor1 = nullptr;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    // ---- state shared by the units above (read by tests and the other windows)

    // The models the grids and the list draw: which file is in which slot, and the
    // selection. Nothing is read back from the grids.
    CSlots fileSlots;
    CSelection selection;
    std::array<SimOut, kMaxFiles> files; // one record per slot, never replaced
    int designWidth = 0, designHeight = 0;

private:
    std::array<int, kMaxFiles> listTop{}; // the list's first shown item, per slot
    bool fixedScale = false;
    bool creationDone = false;
    int lastMouseY = 0;
    bool doubleClickPending = false;
    TMouseButton firstOperandButton = mbLeft;
    // The plot window was zoomed or scaled by hand since the last Plot: Update may keep its
    // scale.
    bool updatable_ = false;
    // x is a time: the time factors are offered (the x factor cell's pop-up menu). So at
    // start, as the menu is made.
    bool xIsTime_ = true;
    int redraws_ = 0;

    SAppContext& ctx_;
    SGlobalVars& globals_;
    SProgramOptions& options_;

    // ---- private helpers of the units (each unit adds its own below its heading)
    // window and start-up
    void BindHandlers();
    void PlaceControls();
    // Moves what lies below the file table by dy and makes the window taller by it.
    void GrowBelowTable(int dy);
    // The size limits of the window, once it is created.
    void ApplyTrackSizes();
    void SetWideNames(bool wide);
    // The height right after scaling: what the file table's extra rows add comes on top.
    int createdHeight_ = 0;
    TColor designColour_ = 0, designFixedColour_ = 0;
    // file slots and loading: the models' steps, which draw nothing
    // The table's rows as the slots need them; the window grows or shrinks with them.
    void FitTableRows();
    void DrawVarList();
    // What a load through the dialog or a drop does after its files (the common-x row).
    void FinishLoading(bool hadFiles);
    // The table row under a point of the table, from `firstRow` on; -1 when none.
    int FileRowAt(int y, int firstRow) const;
    // Reads a file into a record of its own: true when read, else false after showing why.
    // LS reads every file this way before it lets go of the loaded ones.
    bool ReadFile(const std::string& name, bool refresh, SimOut& out);
    // Reads a file into its slot; the selection follows: found again after a refresh, else
    // started again in the single-file layout.
    bool ReadAndCommit(int slot, const std::string& name, bool fixedScale, bool refresh);
    // Puts a file read by ReadFile into its slot; the selection is left as it is.
    void CommitFile(int slot, const std::string& name, SimOut&& fresh, bool fixedScale,
                    bool refresh);
    void ChooseFile(int slot);
    void DefaultBasePeriod(int slot);
    void UnloadSlot(int slot);
    void ChangeLayout(bool multi);
    // Ends an edit in progress in either grid before a command changes the models.
    void EndCellEdits();
    // Text typed into a cell of either grid, passed on to the models.
    void SelectionCellEdited(int col, int row, const std::string& text);
    void FileCellEdited(int col, int row, const std::string& text);
    bool lastClickChangedRow_ = false;
    std::array<unsigned, kMaxFiles> reads_{}; // files read into each slot, for the list
    int listSlot_ = -1;                       // the slot and read the list shows
    unsigned listRead_ = 0;
    bool listMulti_ = true;
    bool headerFromSwitch_ = false; // the last-x header as the switch to multi-file wrote it
    // variable selection
    void ApplyEnableRules();
    // The selection emptied and started again: the common-x row, or the current file's
    // first variable as x.
    void ResetSelection();
    // Whether x is a time: the time-factor menu shows on a right click only then, and
    // another x gives up the time factor.
    void SetXIsTime(bool timeX);
    void EndComposite();
    // Enter in either grid runs the default button's command: Update after a zoom, else Plot
    // once there is a curve.
    bool EnterRunsACommand() const;
    // The window went inactive while composite mode was on: coming back ends it.
    bool deactivatedInComposite_ = false;
    void FormDeactivate(TObject* Sender);
    // plot data and plotting: the plot handed over, or the refusal shown; draws nothing
    // of this window but the cell a refusal points at.
    SPlotOutcome PlotSelection(bool keepScale);
    // saved working state
    // Lets go of every loaded file and clears the selection.
    void UnloadAllFiles();
};
