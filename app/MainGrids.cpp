/*
 * Fills and sizes the two grids of the data selection window: the file table and the selection
 * grid. DesignOf records a grid's unscaled column widths and row height, and ScaleMainGrids
 * multiplies them by a factor, then stretches the last columns to fill the window.
 * DrawFileTableGrid and DrawSelectionGrid rewrite every row from the slot, file and selection
 * models, so rows with no data come out blank. Both end by invalidating the grid so it repaints.
 */
#include "MainGrids.h"

#include "SlotTable.h"
#include "services/FileNames.h"

namespace {
// Used as both brush and font colour, so a cell painted with it shows no text.
constexpr TColor kButtonFace = static_cast<TColor>(0x8000000F);
// Row 0 is the header, so the grid holds one row for each of the kMaxRows selection rows, plus
// one.
constexpr int kGridRows = CSelection::kMaxRows + 1;
} // namespace

// ScaleGrid works from this record rather than the current widths, so scaling twice with the same
// factor gives the same sizes.
SGridDesign DesignOf(const TStringAlignGrid& grid) {
    SGridDesign d{{}, grid.DefaultRowHeight()};
    for (int c = 0; c < grid.ColCount(); ++c)
        d.widths.push_back(grid.ColWidths(c));
    return d;
}

namespace {
// The results are truncated: a width of 75 at sf 1.5 becomes 112.
void ScaleGrid(TStringAlignGrid& grid, const SGridDesign& d, float sf) {
    for (int c = 0; c < grid.ColCount(); ++c)
        grid.SetColWidths(c, static_cast<int>(static_cast<float>(d.widths[std::size_t(c)]) * sf));
    grid.SetDefaultRowHeight(static_cast<int>(static_cast<float>(d.rowHeight) * sf));
}
// The widths of columns 0 to `last` with their grid lines.
int UsedWidth(const TStringAlignGrid& grid, int last) {
    // Each column adds one pixel for its grid line: widths 20 and 30 give 52.
    int used = 0;
    for (int c = 0; c <= last; ++c)
        used += grid.ColWidths(c) + 1;
    return used;
}
} // namespace

void ScaleMainGrids(TStringAlignGrid& table, const SGridDesign& tableDesign, int clientWidth,
                    TStringAlignGrid& sel, const SGridDesign& selDesign, float sf) {
    ScaleGrid(table, tableDesign, sf);
    ScaleGrid(sel, selDesign, sf);
    // Column 5 takes whatever clientWidth leaves after columns 0 to 4 and their lines, and column
    // 6 gets the same width.
    table.SetColWidths(5, clientWidth - UsedWidth(table, 4));
    table.SetColWidths(6, table.ColWidths(5));
    // Column 0 grows or shrinks by the gap between the client width and columns 0 to 3, so the
    // four columns fill the grid exactly.
    sel.SetColWidths(0, sel.ColWidths(0) + sel.ClientWidth() - UsedWidth(sel, 3));
    TMyFont& header = sel.GetFontFixedRow(0);
    // Adding 0.5 rounds to the nearest size: 10 at sf 1.25 gives 12.5 + 0.5, which becomes 13.
    header.SetSize(static_cast<int>(static_cast<float>(header.Size()) * sf + 0.5f));
}

// This is the last sample of variable 0. It is 0 when the file has no points or no data.
float LastX(const SimOut& s) {
    return s.nPoints > 0 && s.data ? s.data[0][s.nPoints - 1] : 0.0f;
}

// Only loaded slots are listed, in slot order. A file with no names adds an empty string, so the
// list keeps one entry per loaded file.
std::vector<std::string> XNames(const CSlots& slots, const std::array<SimOut, kMaxFiles>& files) {
    std::vector<std::string> names;
    for (int k = 0; k < kMaxFiles; ++k)
        if (slots.Loaded(k)) {
            const SimOut& f = files[static_cast<std::size_t>(k)];
            names.push_back(f.names.empty() ? std::string() : f.names[0]);
        }
    return names;
}

void DrawFileTableGrid(TStringAlignGrid& grid, const CSlots& slots,
                       const std::array<SimOut, kMaxFiles>& files, bool switched) {
    const bool multi = slots.Multi();
    const int rows = grid.RowCount();
    for (int r = 1; r < rows; ++r) {
        const int slot = slots.SlotOfRow(r);
        std::array<std::string, 7> text;
        std::string hint;
        // A row with no slot gets empty text and an empty hint, which clears whatever an earlier
        // file left there.
        if (slot >= 0) {
            const SimOut& f = files[static_cast<std::size_t>(slot)];
            const std::string& name = slots.Name(slot);
            text = {slot == slots.Current() ? "x" : "",
                    std::to_string(slot + 1),
                    ExtractFileName(name),
                    std::to_string(f.nVars),
                    std::to_string(f.nPoints),
                    f.nPoints > 0 ? LastXText(LastX(f)) : std::string(),
                    slots.Shift(slot)};
            hint = name;
        }
        for (int c = 0; c < 7; ++c)
            grid.SetCells(c, r, text[static_cast<std::size_t>(c)]);
        grid.SetHintCell(2, r, hint);
        // Columns 2 to 6 lose any cell brush, including the grey a refused plot puts on column 6.
        for (int c = 2; c < 7; ++c)
            grid.ResetBrushCell(c, r);
    }
    // The single-file layout hides the mark and number of its one row in the button face.
    for (int c = 0; c <= 1; ++c) {
        if (multi) {
            grid.ResetBrushCell(c, 1);
            grid.GetFontCell(c, 1).SetColor(grid.Font().Color());
        } else {
            grid.GetBrushCell(c, 1).SetColor(kButtonFace);
            grid.GetFontCell(c, 1).SetColor(kButtonFace);
        }
    }
    // The last-x column's header follows the abscissa names; the switch to the multi-file
    // layout writes the shared name as it is, up to the next load.
    const std::vector<std::string> xNames = XNames(slots, files);
    // When no name applies, the header keeps the text it had before.
    if (multi && !xNames.empty()) {
        const std::string shared = SharedXName(xNames);
        grid.SetCells(5, 0, switched ? UpperCase(shared) + "max" : MaxHeaderForSharedName(shared));
    } else if (!multi && slots.Loaded(slots.Current())) {
        grid.SetCells(5, 0,
                      MaxHeaderForXName(files[static_cast<std::size_t>(slots.Current())].names[0]));
    }
    grid.Invalidate();
}

void DrawSelectionGrid(TStringAlignGrid& grid, const CSelection& selection, bool multi) {
    grid.SetCells(0, 0, "Variable");
    grid.SetCells(1, 0, multi ? "#" : "X");
    grid.SetCells(2, 0, "Factor");
    grid.SetCells(3, 0, "Offset");
    grid.SetHintCell(1, 0, multi ? "File Number" : "X Variable");
    const int n = selection.RowCount();
    const int x = selection.XRow();
    // Every row up to the grid's last one is rewritten, so rows left over after a removal are
    // blanked.
    for (int r = 1; r < kGridRows; ++r) {
        std::array<std::string, 4> text;
        std::string hint;
        TColor colour = clBlack;
        bool italic = false, right = false;
        if (r <= n) {
            const SSelRow& row = selection.Row(r);
            text = {row.name, "", row.factorText, row.offsetText};
            if (multi)
                text[1] = r == 1 ? "a" : std::to_string(row.slot + 1);
            else
                text[1] = r == x ? "x" : row.rightAxis ? "r" : "";
            hint = row.hint;
            colour = row.colour;
            italic = row.operatorPos > 0;
            right = row.rightAxis;
        } else if (r == n + 1 && selection.Pending()) {
            const SSelRow& row = *selection.Pending();
            text[0] = row.name;
            text[1] = !multi && row.rightAxis ? "r" : "";
            colour = row.colour;
            italic = true;
            right = row.rightAxis;
        }
        for (int c = 0; c < 4; ++c)
            grid.SetCells(c, r, text[static_cast<std::size_t>(c)]);
        grid.SetHintCell(0, r, hint);
        TMyFont& font = grid.GetFontCell(0, r);
        font.SetColor(colour);
        font.SetStyle(italic ? TFontStyles{fsItalic} : TFontStyles{0});
        // Resetting these brushes also removes the grey a refused plot leaves on a cell.
        grid.ResetBrushCell(0, r);
        grid.ResetBrushCell(3, r);
        if (right)
            grid.SetColorCell(1, r, kRightAxisColour);
        else
            grid.ResetBrushCell(1, r);
        // A time factor shows only on the x row of an existing row, and it makes the factor cell
        // read-only. In composite mode the grey still wins over its colour.
        const bool timeFactor = r == x && r <= n && IsTimeFactorText(text[2]);
        if (r == x && selection.CompositeMode())
            grid.SetColorCell(2, r, clBtnFace);
        else if (timeFactor)
            grid.SetColorCell(2, r, kTimeFactorColour);
        else
            grid.ResetBrushCell(2, r);
        grid.SetEditCell(2, r, !timeFactor);
    }
    grid.Invalidate();
}
