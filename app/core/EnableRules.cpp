/*
 * Gathers one snapshot of the slots, the selection and the zoom state in SEnableState::Of; each
 * rule reads only that snapshot, and EnabledControls runs all of them to give the state of every
 * control at once.
 */
#include "EnableRules.h"

#include "Selection.h"
#include "Slots.h"

SEnableState SEnableState::Of(const CSlots& slots, const CSelection& selection, bool zoomed) {
    SEnableState s;
    s.multi = slots.Multi();
    s.loaded = slots.LoadedCount();
    // LowestFree returns a negative value when no slot is free.
    s.slotFree = slots.LowestFree() >= 0;
    s.rows = selection.RowCount();
    s.xIsFirstVariable = selection.XIsFirstVariable();
    s.fromOneFile = selection.FromOneFile(s.multi);
    s.composite = selection.CompositeMode();
    s.op = selection.Operator();
    s.zoomed = zoomed;
    return s;
}

bool PlotAllowed(const SEnableState& s) {
    return !s.composite && s.rows > 1;
}

// Not held by a composite being picked: the Fourier window shows the curve plotted.
bool FourAllowed(const SEnableState& s) {
    // Two rows means x and exactly one curve.
    return s.rows == 2 && s.xIsFirstVariable;
}

bool SaveVariablesAllowed(const SEnableState& s) {
    return !s.composite && s.fromOneFile;
}

bool UpdateAllowed(const SEnableState& s) {
    return !s.composite && s.zoomed;
}

bool LoadAllowed(const SEnableState& s) {
    // The single-file layout always loads, since its file is replaced.
    return !s.composite && (!s.multi || s.slotFree);
}

bool RefreshAllowed(const SEnableState& s) {
    return !s.composite && s.loaded > 0;
}

bool OperatorAllowed(const SEnableState& s, char op) {
    // While a composite is being picked, only its own operator stays on: with '-' picked, minus is
    // on and plus and times are off.
    return s.composite ? op == s.op : s.loaded > 0;
}

SEnabled EnabledControls(const SEnableState& s) {
    SEnabled e;
    e.load = LoadAllowed(s);
    e.refresh = RefreshAllowed(s);
    e.plus = OperatorAllowed(s, '+');
    e.minus = OperatorAllowed(s, '-');
    e.times = OperatorAllowed(s, '*');
    e.plot = PlotAllowed(s);
    e.update = UpdateAllowed(s);
    e.four = FourAllowed(s);
    e.saveVariables = SaveVariablesAllowed(s);
    e.rest = !s.composite;
    return e;
}
