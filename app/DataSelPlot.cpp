// Plot data and plotting: the selection and the slots turned into a new snapshot (PlotData)
// and handed to the plot window; Plot and Update return it, or the refusal they showed.
#include "DataSelFF.h"

#include "MainGrids.h"
#include "MessageBox.h"
#include "PlotData.h"
#include "PlotWinFF.h"
#include "Screen.h"

#include <utility>

bool Refused(const std::optional<SPlotMessage>& m) {
    // In the order of EPlotIcon: none, stop, exclamation, information.
    constexpr unsigned kFlags[] = {MB_OK, MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONINFORMATION};
    if (m) MessageBox(m->text, m->title, kFlags[static_cast<int>(m->icon)]);
    return m.has_value();
}

namespace {

// Shows a message with its cell grey meanwhile; the command's redraw takes the grey away.
// The cell becomes the current one, scrolled into view, with no editor over it.
void ShowWithCell(TStringAlignGrid* grid, int col, int row, const SPlotMessage& m) {
    if (grid) {
        grid->EndEditForChange();
        grid->SetRow(row);
        grid->SetCol(col);
        grid->SetColorCell(col, row, kBadCellColour);
    }
    Refused(m);
}

} // namespace

SPlotOutcome TDataSelForm::PreparePlotData() {
    SPlotRequest q = PlotRequestOf(selection, fileSlots, files);
    q.barsForFS = options_.Flag(poBarFS);
    q.barsForHFS = options_.Flag(poBarHFS);
    q.pointsOnly = options_.Flag(poPointsOnly);
    SPlotOutcome out = BuildPlotData(q);
    if (out.plot) return out;
    // The cell the message points at, where the models put it; the command's redraw takes
    // its grey away.
    const SPlotBadCell& cell = out.message.cell;
    if (cell.grid == SPlotBadCell::selection) {
        DrawSelectionGrid(SelectedGrid, selection, fileSlots.Multi());
        ShowWithCell(&SelectedGrid, cell.col, cell.row, out.message);
    } else if (cell.grid == SPlotBadCell::shift) {
        const int tableRow = fileSlots.RowOfSlot(cell.slot);
        FitTableRows();
        DrawFileTableGrid(FileStringGrid, fileSlots, files, headerFromSwitch_);
        ShowWithCell(tableRow ? &FileStringGrid : nullptr, 6, tableRow, out.message);
    } else {
        ShowWithCell(nullptr, 0, 0, out.message);
    }
    return out;
}

SPlotOutcome TDataSelForm::PlotSelection(bool keepScale) {
    THourGlass busy;
    SPlotOutcome out = PreparePlotData();
    if (!out.plot) return out;
    if (TPlotWinForm* win = ctx_.windows.PlotWin)
        win->ShowPlot({out.plot, selection.XIsFirstVariable(), keepScale});
    if (!keepScale) updatable_ = false;
    return out;
}

SPlotOutcome TDataSelForm::Plot(bool keepScale) {
    EndCellEdits();
    SPlotOutcome out = PlotSelection(keepScale);
    Redraw();
    return out;
}

void TDataSelForm::PlotBtnClick(TObject*) {
    Plot(false);
}

void TDataSelForm::UpdateBtnClick(TObject*) {
    Plot(true);
}
