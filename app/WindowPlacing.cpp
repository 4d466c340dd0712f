/*
 * Builds the layout's input from the windows as they are now: the work area, the instance offset,
 * the remembered positions and, for each window, its box, frame, minimum height and whether it
 * stays. PlaceWhenShown uses that input to place one window; CurrentPlaces returns the places of
 * all of them.
 */
#include "WindowPlacing.h"

#include "DFTChartFF.h"
#include "DataSelFF.h"
#include "PlotWinFF.h"
#include "Screen.h"
#include "ValuesFF.h"

namespace {

SBox BoxOf(const TCustomForm& f) {
    return {f.Left(), f.Top(), f.Width(), f.Height()};
}

struct SWindowRef {
    const TCustomForm* form = nullptr;
    const SLaidOut* laidOut = nullptr;
};

template <class Form> SWindowRef Ref(const Form* f) {
    return f ? SWindowRef{f, &f->LaidOut} : SWindowRef{};
}

SWindowNow Now(const SWindowRef& r, const SBox& workArea) {
    SWindowNow n;
    if (!r.form) {
        // A window the set lacks takes no room.
        n.box = {workArea.left, workArea.top, 0, 0};
        n.stays = true;
        return n;
    }
    const TCustomForm& f = *r.form;
    n.box = BoxOf(f);
    // An empty extents rectangle means the frame is not known yet, and n.frame is left unset.
    if (const TRect e = f.FrameExtents(); e != TRect{})
        n.frame = SFrame{e.Left, e.Top, e.Right, e.Bottom};
    // Bounds that differ from where the layout last put the window count as moved by the user.
    const bool moved = r.laidOut->at && *r.laidOut->at != n.box;
    n.stays = f.Visible() || moved;
    n.minHeight = f.MinTrackSize().y;
    return n;
}

SWindowLayoutInput Input(const SAppContext& ctx, std::optional<EWindow> which, SWindowRef self) {
    const TRect a = Screen->WorkAreaRect();
    SWindowLayoutInput in;
    in.workArea = {a.Left, a.Top, a.Width(), a.Height()};
    in.instanceOffset = ctx.globals.instanceOffset;
    in.remember = ctx.options.Flag(poRememberWindows);
    in.remembered = ctx.globals.winPos;
    const SCurvixWindows& w = ctx.windows;
    const std::pair<EWindow, SWindowRef> refs[] = {{EWindow::Main, Ref(w.DataSel)},
                                                   {EWindow::Plot, Ref(w.PlotWin)},
                                                   {EWindow::Values, Ref(w.Values)},
                                                   {EWindow::Fourier, Ref(w.DFTChart)}};
    for (const auto& [id, ref] : refs)
        in[id] = Now(which == id ? self : ref, in.workArea);
    return in;
}

} // namespace

void PlaceWhenShown(SAppContext& ctx, EWindow which, TCustomForm& self, SLaidOut& laidOut) {
    const SWindowLayoutInput in = Input(ctx, which, {&self, &laidOut});
    if (in[which].stays) return;
    const SBox b = PlaceWindows(in)[which];
    self.SetBounds(b.left, b.top, b.width, b.height);
    // Records the bounds the form took, so the check for a moved window does not mistake a size
    // limit for a move.
    laidOut.at = BoxOf(self); // as the size limits held it
}

SWindowPlaces CurrentPlaces(const SAppContext& ctx) {
    return PlaceWindows(Input(ctx, std::nullopt, {}));
}
