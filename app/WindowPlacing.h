#pragma once
// The windows take their places from the one layout (core/WindowLayout.h) as they are
// shown: what the layout is told is read from the window set as it is then.

#include "AppContext.h"
#include "WindowLayout.h"

#include <optional>

class TCustomForm;

// Where the layout last put a window. Bounds that differ from it were left by the user
// (or the window manager), and stay.
struct SLaidOut {
    std::optional<SBox> at;
};

// Puts `self` where the layout says, unless it was moved since the layout last put it
// there. `self` is the set's window `which`, or a window standing in for it.
void PlaceWhenShown(SAppContext& ctx, EWindow which, TCustomForm& self, SLaidOut& laidOut);

// Every window's place as the layout sees it now: shown or moved windows where they are,
// the others where they would open.
SWindowPlaces CurrentPlaces(const SAppContext& ctx);
