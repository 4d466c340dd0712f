// Variable selection: the input of the list and of the selection grid passed to the
// selection model (x variable and curves, factors, offsets, composites of two variables,
// right axis, time factors), and the window's one redraw with its enable rules.
#include "DataSelFF.h"

#include "EnableRules.h"
#include "MainGrids.h"
#include "MessageBox.h"
#include "services/SystemHooks.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

void TDataSelForm::SetXIsTime(bool timeX) {
    xIsTime_ = timeX;
    TimeFactPopup.SetAutoPopup(xIsTime_);
    if (!timeX) selection.SetTimeUnit('s');
}

void TDataSelForm::Redraw() {
    ++redraws_;
    FitTableRows();
    DrawFileTableGrid(FileStringGrid, fileSlots, files, headerFromSwitch_);
    DrawVarList();
    DrawSelectionGrid(SelectedGrid, selection, fileSlots.Multi());
    ApplyEnableRules();
}

void TDataSelForm::ApplyEnableRules() {
    const SEnabled e = EnabledControls(SEnableState::Of(fileSlots, selection, updatable_));
    DragAcceptFiles(e.load);
    const std::pair<TControl*, bool> controls[] = {
        {&LoadBtn, e.load},      {&RefreshBtn, e.refresh},
        {&RefUpdBtn, e.refresh}, {&PlusBtn, e.plus},
        {&MinusBtn, e.minus},    {&TimesBtn, e.times},
        {&PlotBtn, e.plot},      {&UpdateBtn, e.update},
        {&DFTBtn, e.four},       {&SaveVarBtn, e.saveVariables},
        {&MultiFileBtn, e.rest}, {&AboutBtn, e.rest},
        {&ResetBtn, e.rest},     {&OptionsBtn, e.rest},
        {&WidthsBtn, e.rest},    {&FileStringGrid, e.rest},
        {&SelectedGrid, e.rest}};
    for (const auto& [control, on] : controls)
        control->SetEnabled(on);
    // A composite being picked greys both grids.
    const bool composite = selection.CompositeMode();
    FileStringGrid.SetColor(composite ? clBtnFace : designColour_);
    SelectedGrid.SetColor(composite ? clBtnFace : designColour_);
    SelectedGrid.SetFixedColor(composite ? clBtnFace : designFixedColour_);
}

// An edit in progress ends in its own cell, so its text reaches the row it was typed for
// before a command moves, removes or rewrites rows.
void TDataSelForm::EndCellEdits() {
    SelectedGrid.EndEditForChange();
    FileStringGrid.EndEditForChange();
}

void TDataSelForm::SelectionCellEdited(int col, int row, const std::string& text) {
    if (col == 2)
        selection.SetFactorText(row, text);
    else if (col == 3)
        selection.SetOffsetText(row, text);
}

// ---- the list

void TDataSelForm::VarListMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    const int item = VarList.ItemAtPos(TPoint{X, Y}, true);
    if (item >= 0) VarList.SetItemIndex(item);
}

void TDataSelForm::VarListMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    if (Sender == &VarList && files[static_cast<std::size_t>(fileSlots.Current())].nPoints <= 1) {
        MessageBox("The number of plot points must be greater than 1", "Error", MB_ICONSTOP);
        return;
    }
    if (Button == mbRight) {
        const int item = VarList.ItemAtPos(TPoint{X, Y}, true);
        if (item >= 0) VarList.SetItemIndex(item);
    }
    const int index = VarList.ItemIndex();
    if (index < 0) return;
    if (selection.RowCount() >= CSelection::kMaxRows) {
        Beep(500, 100);
        return;
    }
    bool right = Button == mbRight;
    if (selection.CompositeMode() && selection.Pending() && right)
        right = firstOperandButton == mbRight;
    firstOperandButton = Button;
    VarList.SetItemIndex(-1);
    AddSelectedVariable(index, right);
}

void TDataSelForm::AddSelectedVariable(int index, bool right) {
    EndCellEdits();
    const bool multi = fileSlots.Multi();
    const int slot = fileSlots.Current();
    const SimOut& f = files[static_cast<std::size_t>(slot)];
    // The list shows the current file's names, without the first in the multi-file layout.
    const int variable = index + (multi ? 1 : 0);
    if (index < 0 || !fileSlots.Loaded(slot) || variable >= f.nVars) return;
    const bool composite = selection.CompositeMode();
    const EAddResult added =
        selection.AddVariable(slot, variable, f.names[static_cast<std::size_t>(variable)], right,
                              options_.Flag(poAssociateFO));
    if (added == EAddResult::refused) return;
    if (added == EAddResult::added && composite) EndComposite();
    Redraw();
}

// ---- the grid

void TDataSelForm::RemoveSelectedRow(int row) {
    EndCellEdits();
    if (row < 1 || row > selection.RowCount()) return;
    selection.RemoveRow(row, options_.Flag(poAssociateFO));
    Redraw();
}

void TDataSelForm::SelectedGridMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    EndCellEdits();
    if (selection.RowCount() == 0 || Button == mbRight) return;
    const TGridCoord cell = SelectedGrid.MouseCoord(X, Y);
    const SGridClick click = selection.ClickOn(cell.X, cell.Y, fileSlots.Multi());
    Refused(click.refusal);
    if (click.action == SGridClick::remove) RemoveSelectedRow(cell.Y);
    if (click.action != SGridClick::makeX) return;
    if (selection.TimeUnit() != 's' && xIsTime_) {
        MessageBox("Converting time factor to \"User Defined\"", "Information", MB_ICONINFORMATION);
        selection.SetTimeUnit('s');
    }
    selection.MakeX(cell.Y);
    SetXIsTime(selection.XIsFirstVariable() && selection.Row(cell.Y).name == "t");
    updatable_ = false;
    Redraw();
}

bool TDataSelForm::EnterRunsACommand() const {
    return updatable_ || selection.RowCount() > 1;
}

// Enter runs the command of the button drawn as the default, which ends an edit first. The
// key is used up here, so that the window's default button does not run it again.
void TDataSelForm::SelectedGridKeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key != VK_RETURN || !EnterRunsACommand()) return;
    Key = 0;
    Plot(updatable_);
}

// Its character too: it does not open or close the cell editor after the command.
void TDataSelForm::SelectedGridKeyPress(TObject*, char& Key) {
    if (Key == 13 && EnterRunsACommand()) Key = 0;
}

void TDataSelForm::ResetBtnClick(TObject*) {
    Reset();
}

void TDataSelForm::Reset() {
    EndCellEdits();
    ResetSelection();
    Redraw();
}

void TDataSelForm::ResetSelection() {
    EndComposite();
    selection.Clear(options_.Flag(poAssociateFO));
    const int slot = fileSlots.Current();
    if (fileSlots.Multi() && fileSlots.LoadedCount() > 0) {
        selection.SetCommonXRow(CommonXName(), true);
    } else if (!fileSlots.Multi() && fileSlots.Loaded(slot)) {
        const SimOut& f = files[static_cast<std::size_t>(slot)];
        selection.AddVariable(slot, 0, f.names[0], false, options_.Flag(poAssociateFO));
        const std::string& x = f.names[0];
        SetXIsTime(StartsWith(x, "t") || StartsWith(x, "%t"));
    }
}

// ---- composite variables

void TDataSelForm::PlusBtnClick(TObject*) {
    selection.SetOperator('+');
    SetOperatorMode(PlusBtn.Down());
}

void TDataSelForm::MinusBtnClick(TObject*) {
    selection.SetOperator('-');
    SetOperatorMode(MinusBtn.Down());
}

void TDataSelForm::TimesBtnClick(TObject*) {
    selection.SetOperator('*');
    SetOperatorMode(TimesBtn.Down());
}

void TDataSelForm::SetOperatorMode(bool on) {
    EndCellEdits();
    if (on) {
        selection.StartComposite();
        deactivatedInComposite_ = false;
        if (VarList.CanFocus()) VarList.SetFocus();
    } else {
        EndComposite();
    }
    Redraw();
}

// The operator buttons come up; a waiting first operand is dropped.
void TDataSelForm::EndComposite() {
    for (TSpeedButton* b : {&PlusBtn, &MinusBtn, &TimesBtn})
        b->SetDown(false);
    selection.EndComposite();
}

// ---- time factor of the x row

void TDataSelForm::User1Click(TObject*) {
    SetTimeUnit('s');
}

void TDataSelForm::smtimefactor1Click(TObject*) {
    SetTimeUnit('m');
}

void TDataSelForm::shtimefactor1Click(TObject*) {
    SetTimeUnit('h');
}

void TDataSelForm::SetTimeUnit(char unit) {
    EndCellEdits();
    selection.SetTimeUnit(unit);
    Redraw();
}

// ---- the plot window's zoom state

void TDataSelForm::EnableUpdate() {
    updatable_ = selection.XIsFirstVariable();
    ApplyEnableRules();
}

void TDataSelForm::DisableUpdate() {
    updatable_ = false;
    ApplyEnableRules();
}
