#pragma once
// Which of the main window's controls the user may use, worked out from its models: the
// file slots, the selection, and whether the plot window was zoomed since the last Plot.
// Each rule is written here once; the window applies them all after every command.

class CSlots;
class CSelection;

struct SEnableState {
    bool multi = true;    // the multi-file layout
    int loaded = 0;       // files in their slots
    bool slotFree = true; // a slot takes another file
    int rows = 0;         // selection rows, the x row included
    bool xIsFirstVariable = true;
    bool fromOneFile = false; // every curve comes from one file (CSelection::FromOneFile)
    bool composite = false;   // a composite variable is being picked
    char op = '+';            // its operator
    bool zoomed = false;      // the plot window was zoomed or scaled since the last Plot

    static SEnableState Of(const CSlots& slots, const CSelection& selection, bool zoomed);
};

struct SEnabled {
    bool load = false;    // the Load button and dropped files
    bool refresh = false; // Refresh and Fixed-Scale Refresh
    bool plus = false, minus = false, times = false;
    bool plot = false;
    bool update = false;
    bool four = false;
    bool saveVariables = false;
    // The layout, options, widths, about and reset buttons and both grids: only a
    // composite being picked holds them.
    bool rest = false;
    bool operator==(const SEnabled&) const = default;
};

// Plot needs a curve besides x.
bool PlotAllowed(const SEnableState& s);
// The Fourier analysis takes one curve over the file's own first variable.
bool FourAllowed(const SEnableState& s);
// Variables are saved from one file only.
bool SaveVariablesAllowed(const SEnableState& s);
// Update keeps the zoom the plot window was given by hand.
bool UpdateAllowed(const SEnableState& s);
// Loading stays possible while a slot is free; the single-file layout replaces its file.
bool LoadAllowed(const SEnableState& s);
// Refresh and the composite operators need a file.
bool RefreshAllowed(const SEnableState& s);
// While a composite is picked only its own operator button answers (to cancel it).
bool OperatorAllowed(const SEnableState& s, char op);

SEnabled EnabledControls(const SEnableState& s);
