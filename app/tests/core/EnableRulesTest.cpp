// Which of the main window's buttons answer, from the models alone: one row per state.
#include "EnableRules.h"
#include "Selection.h"
#include "Slots.h"

#include <gtest/gtest.h>

namespace {

SEnableState State(bool multi, int loaded, int rows) {
    SEnableState s;
    s.multi = multi;
    s.loaded = loaded;
    s.slotFree = loaded < 8;
    s.rows = rows;
    s.fromOneFile = multi ? rows >= 2 : rows > 1;
    return s;
}

// Expected: load, refresh, + - *, plot, update, four, save variables, the rest.
SEnabled Want(bool load, bool refresh, bool plus, bool minus, bool times, bool plot, bool update,
              bool four, bool save, bool rest) {
    return {load, refresh, plus, minus, times, plot, update, four, save, rest};
}

TEST(EnableRules, EachStateGivesItsButtons) {
    const struct {
        const char* what;
        SEnableState state;
        SEnabled want;
    } rows[] = {
        {"no file, multi-file", State(true, 0, 0),
         Want(true, false, false, false, false, false, false, false, false, true)},
        {"no file, single-file", State(false, 0, 0),
         Want(true, false, false, false, false, false, false, false, false, true)},
        {"x only", State(false, 1, 1),
         Want(true, true, true, true, true, false, false, false, false, true)},
        {"x and one curve", State(false, 1, 2),
         Want(true, true, true, true, true, true, false, true, true, true)},
        {"x and two curves", State(false, 1, 3),
         Want(true, true, true, true, true, true, false, false, true, true)},
        {"one curve over another variable",
         [] {
             SEnableState s = State(false, 1, 2);
             s.xIsFirstVariable = false;
             return s;
         }(),
         Want(true, true, true, true, true, true, false, false, true, true)},
        {"eight files", State(true, 8, 1),
         Want(false, true, true, true, true, false, false, false, false, true)},
        {"eight files, single-file layout", State(false, 8, 1),
         Want(true, true, true, true, true, false, false, false, false, true)},
        {"curves of two files",
         [] {
             SEnableState s = State(true, 2, 3);
             s.fromOneFile = false;
             return s;
         }(),
         Want(true, true, true, true, true, true, false, false, false, true)},
        {"zoomed",
         [] {
             SEnableState s = State(false, 1, 2);
             s.zoomed = true;
             return s;
         }(),
         Want(true, true, true, true, true, true, true, true, true, true)},
        {"picking a difference",
         [] {
             SEnableState s = State(false, 1, 2);
             s.zoomed = true;
             s.composite = true;
             s.op = '-';
             return s;
         }(),
         Want(false, false, false, true, false, false, false, true, false, false)},
    };
    for (const auto& r : rows)
        EXPECT_EQ(EnabledControls(r.state), r.want) << r.what;
}

// motor_start.adf in the single-file layout: time, speed_rpm, current_A, torque_Nm.
TEST(EnableRules, FourFollowsEveryRemovedRow) {
    CSlots slots;
    slots.SetMulti(false);
    slots.Occupy(0, "/data/motor_start.adf");
    CSelection sel;
    sel.AddVariable(0, 0, "time", false, false);
    sel.AddVariable(0, 1, "speed_rpm", false, false);
    EXPECT_TRUE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
    sel.RemoveRow(2, false); // only x is left
    EXPECT_FALSE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
    EXPECT_FALSE(EnabledControls(SEnableState::Of(slots, sel, false)).plot);

    sel.AddVariable(0, 2, "current_A", false, false);
    sel.AddVariable(0, 3, "torque_Nm", false, false);
    EXPECT_FALSE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
    sel.RemoveRow(2, false); // time and torque_Nm
    EXPECT_TRUE(EnabledControls(SEnableState::Of(slots, sel, false)).four);
}

} // namespace
