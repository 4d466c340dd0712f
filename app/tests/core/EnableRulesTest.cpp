// Which of the main window's buttons answer, from the models alone: one row per state.
#include "EnableRules.h"
#include "Selection.h"
#include "Slots.h"

#include <gtest/gtest.h>

namespace {

// Expected: load, refresh, + - *, plot, update, four, save variables, the rest.
SEnabled Want(int load, int refresh, int plus, int minus, int times, int plot, int update, int four,
              int save, int rest) {
    // Brace initialisation is positional, so the ten arguments must stay in the order of
    // SEnabled's members; any nonzero value means the button answers.
    return {load != 0, refresh != 0, plus != 0, minus != 0, times != 0,
            plot != 0, update != 0,  four != 0, save != 0,  rest != 0};
}

// Each row starts from SEnableState's defaults and sets only the fields it names; the empty braces
// of the first row give the multi-file layout with nothing loaded. Designated initialisers must
// follow the struct's member order.
TEST(EnableRules, EachStateGivesItsButtons) {
    const struct {
        const char* what;
        SEnableState state;
        SEnabled want;
    } rows[] = {
        {"no file, multi-file", {}, Want(1, 0, 0, 0, 0, 0, 0, 0, 0, 1)},
        {"no file, single-file", {.multi = false}, Want(1, 0, 0, 0, 0, 0, 0, 0, 0, 1)},
        {"x only", {.multi = false, .loaded = 1, .rows = 1}, Want(1, 1, 1, 1, 1, 0, 0, 0, 0, 1)},
        {"x and one curve",
         {.multi = false, .loaded = 1, .rows = 2, .fromOneFile = true},
         Want(1, 1, 1, 1, 1, 1, 0, 1, 1, 1)},
        {"x and two curves",
         {.multi = false, .loaded = 1, .rows = 3, .fromOneFile = true},
         Want(1, 1, 1, 1, 1, 1, 0, 0, 1, 1)},
        {"one curve over another variable",
         {.multi = false, .loaded = 1, .rows = 2, .xIsFirstVariable = false, .fromOneFile = true},
         Want(1, 1, 1, 1, 1, 1, 0, 0, 1, 1)},
        {"eight files",
         {.loaded = 8, .slotFree = false, .rows = 1},
         Want(0, 1, 1, 1, 1, 0, 0, 0, 0, 1)},
        {"eight files, single-file layout",
         {.multi = false, .loaded = 8, .slotFree = false, .rows = 1},
         Want(1, 1, 1, 1, 1, 0, 0, 0, 0, 1)},
        {"curves of two files",
         {.loaded = 2, .rows = 3, .fromOneFile = false},
         Want(1, 1, 1, 1, 1, 1, 0, 0, 0, 1)},
        {"zoomed",
         {.multi = false, .loaded = 1, .rows = 2, .fromOneFile = true, .zoomed = true},
         Want(1, 1, 1, 1, 1, 1, 1, 1, 1, 1)},
        {"picking a difference",
         {.multi = false,
          .loaded = 1,
          .rows = 2,
          .fromOneFile = true,
          .composite = true,
          .op = '-',
          .zoomed = true},
         Want(0, 0, 0, 1, 0, 0, 0, 1, 0, 0)},
    };
    // The row's name goes into the failure message, so a failing state is named rather than only
    // counted.
    for (const auto& r : rows)
        EXPECT_EQ(EnabledControls(r.state), r.want) << r.what;
}

// motor_start.adf in the single-file layout: time, speed_rpm, current_A, torque_Nm.
TEST(EnableRules, FourFollowsEveryRemovedRow) {
    // One file in slot 0 of the single-file layout, so the curves all come from one file.
    CSlots slots;
    slots.SetMulti(false);
    slots.Occupy(0, "/data/motor_start.adf");
    CSelection sel;
    // Column 0 becomes the x row and column 1 one curve: the "x and one curve" case, where four
    // answers.
    sel.AddVariable(0, 0, "time", false, false);
    sel.AddVariable(0, 1, "speed_rpm", false, false);
    EXPECT_TRUE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
    // Rows are counted from 1 with x as row 1, so row 2 is the single curve.
    sel.RemoveRow(2, false); // only x is left
    EXPECT_FALSE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
    EXPECT_FALSE(EnabledControls(SEnableState::Of(slots, sel, false)).plot);

    sel.AddVariable(0, 2, "current_A", false, false);
    sel.AddVariable(0, 3, "torque_Nm", false, false);
    // Three rows are x and two curves, where four does not answer.
    EXPECT_FALSE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
    // Removing row 2 drops current_A and leaves x with one curve again.
    sel.RemoveRow(2, false); // time and torque_Nm
    EXPECT_TRUE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
}

} // namespace
