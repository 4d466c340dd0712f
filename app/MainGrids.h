#pragma once
// The main window's two grids drawn from their models: the file table from the slots and
// their files, the selection grid from the selection. Nothing is read back from a cell.

#include "Aligrid.h"
#include "Selection.h"
#include "SimOut.h"
#include "Slots.h"

#include <array>
#include <string>
#include <vector>

// A grid's column widths and row height of the design, read before the window is scaled.
struct SGridDesign {
    std::vector<int> widths;
    int rowHeight = 0;
};
SGridDesign DesignOf(const TStringAlignGrid& grid);
// Both grids at the scale factor: the design's column widths and row heights times it,
// truncated; the table's last-x and shift columns share what the window's width leaves,
// the selection's name column takes what its grid leaves; its header font is scaled.
void ScaleMainGrids(TStringAlignGrid& table, const SGridDesign& tableDesign, int clientWidth,
                    TStringAlignGrid& selection, const SGridDesign& selectionDesign, float sf);

// The last abscissa value of a file; 0 without samples.
float LastX(const SimOut& file);
// The abscissa name of each loaded file, lowest slot first.
std::vector<std::string> XNames(const CSlots& slots, const std::array<SimOut, kMaxFiles>& files);

// Rows 1 on: each row's mark, slot number, file name (its path as the hint), counts, last
// x and time shift, and the last-x header; the single-file layout hides the mark and
// number of its one row. `switched`: the multi-file layout was just switched to.
void DrawFileTableGrid(TStringAlignGrid& grid, const CSlots& slots,
                       const std::array<SimOut, kMaxFiles>& files, bool switched);
// Rows 1 to 9 and the headers: names, file numbers or the x and right-axis
// marks, factors and offsets, colours, composites in italics, the pending operand.
void DrawSelectionGrid(TStringAlignGrid& grid, const CSelection& selection, bool multi);
