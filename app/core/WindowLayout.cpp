#include "WindowLayout.h"

#include "PlotWinRules.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The gaps the windows keep from their neighbours, in pixels.
constexpr int kBesideGap = 1; // plot after the main window, Fourier under main or plot
constexpr int kValuesGap = 2; // values window beside or under the plot window

// Wholly inside the area where it fits: no larger than the area, then moved in. A window
// held to a minimum taller than the area keeps its top on the area.
SBox Fit(SBox b, const SBox& area, int minHeight) {
    b.width = std::clamp(b.width, 1, std::max(1, area.width));
    b.height = std::max({1, std::min(b.height, area.height), std::min(minHeight, b.height)});
    b.left = area.left + KeepWholeOnScreen(b.left - area.left, b.width, area.width);
    b.top = area.top + KeepWholeOnScreen(b.top - area.top, b.height, area.height);
    return b;
}

// What a window covers on the screen. Bounds from a move that came without a frame are
// the inside: the frame that another window was told is taken for its own.
SBox Extent(const SWindowNow& w, const std::optional<SFrame>& someFrame) {
    if (w.frame || !someFrame) return w.box;
    const SFrame& f = *someFrame;
    return {w.box.left - f.left, w.box.top - f.top, w.box.width + f.left + f.right,
            w.box.height + f.top + f.bottom};
}

SBox Remembered(const SWinPositions& p, EWinPos top, EWinPos left, int width, int height) {
    return {p[left], p[top], width, height};
}

SBox PlaceMain(const SWindowLayoutInput& in) {
    const SWindowNow& m = in[EWindow::Main];
    SBox b = m.box;
    if (in.remember) {
        b.left = in.remembered[wpMainLeft];
        b.top = in.remembered[wpMainTop];
        b.height = std::max<int>(b.height, in.remembered[wpMainHeight]);
    } else {
        b.left = in.workArea.left;
        b.top = in.workArea.top + in.instanceOffset;
    }
    return Fit(b, in.workArea, m.minHeight);
}

SBox PlacePlot(const SWindowLayoutInput& in, const SBox& main) {
    const SWindowNow& p = in[EWindow::Plot];
    const SWinPositions& r = in.remembered;
    if (in.remember)
        return Fit(Remembered(r, wpPlotTop, wpPlotLeft, r[wpPlotWidth], r[wpPlotHeight]),
                   in.workArea, p.minHeight);
    // Beside the main window; on a narrower screen it moves left over the main window
    // rather than hide its own buttons past the edge.
    return Fit(
        {main.Right() + kBesideGap, in.workArea.top + in.instanceOffset, p.box.width, p.box.height},
        in.workArea, p.minHeight);
}

// A window on the screen (or left by the user) that a window being placed keeps clear of.
using SObstacle = std::optional<SBox>;
bool Covers(const SBox& b, const SObstacle& o) {
    return o && b.Overlaps(*o);
}

SBox PlaceFourier(const SWindowLayoutInput& in, const SBox& main, const SObstacle& plot) {
    const SWindowNow& f = in[EWindow::Fourier];
    const SWinPositions& r = in.remembered;
    if (in.remember)
        return Fit(
            Remembered(r, wpFourierTop, wpFourierLeft, r[wpFourierWidth], r[wpFourierHeight]),
            in.workArea, f.minHeight);
    // Under the main window as it is now: a main window grown by the multi-file layout or
    // by its files pushes it down. Where the plot window reaches lower over the same
    // columns, under that one, so that its title bar covers none of the plot's buttons.
    SBox b{main.left, main.Bottom() + kBesideGap, f.box.width, f.box.height};
    if (Covers(b, plot)) b.top = plot->Bottom() + kBesideGap;
    // Shorter, down to its least height, to keep its read-out on the screen; when even
    // that does not fit, it moves up.
    const int room = in.workArea.Bottom() - b.top;
    if (b.height > room) b.height = std::max(room, std::min(f.minHeight, b.height));
    return Fit(b, in.workArea, f.minHeight);
}

SBox PlaceValues(const SWindowLayoutInput& in, const SObstacle& main, const SBox& plot,
                 const SObstacle& fourier) {
    const SWindowNow& v = in[EWindow::Values];
    const int w = v.box.width, h = v.box.height;
    if (in.remember)
        return Fit(Remembered(in.remembered, wpValuesTop, wpValuesLeft, w, h), in.workArea,
                   v.minHeight);
    // On the plot window's right, else under it at its right edge, else on its left:
    // the first that lies on the screen clear of the other windows, then the first clear
    // of the Fourier window, then the first on the screen.
    const SBox right{plot.Right() + kValuesGap, plot.top, w, h};
    const SBox under{plot.Right() - w, plot.Bottom() + kValuesGap, w, h};
    const SBox left{plot.left - w - kValuesGap, plot.top, w, h};
    const auto firstOf = [&](auto&& good) -> std::optional<SBox> {
        for (const SBox& b : {right, under, left})
            if (b.Inside(in.workArea) && good(b)) return b;
        return std::nullopt;
    };
    if (auto b = firstOf([&](const SBox& b) { return !Covers(b, fourier) && !Covers(b, main); }))
        return *b;
    if (auto b = firstOf([&](const SBox& b) { return !Covers(b, fourier); })) return *b;
    if (auto b = firstOf([](const SBox&) { return true; })) return *b;
    return Fit(left, in.workArea, v.minHeight);
}

} // namespace

SWindowPlaces PlaceWindows(const SWindowLayoutInput& in) {
    std::optional<SFrame> someFrame;
    for (const SWindowNow& w : in.windows)
        if (!someFrame && w.frame) someFrame = w.frame;

    SWindowPlaces out;
    std::array<SObstacle, kPlacedWindows> shown{};
    // A window that stays keeps its bounds, and the next ones keep clear of what it
    // covers; one that does not is placed, and anchors the next ones there.
    auto settle = [&](EWindow w, auto&& place) {
        const SWindowNow& now = in[w];
        if (!now.stays) return out[w] = place();
        out[w] = now.box;
        return *(shown[static_cast<std::size_t>(w)] = Extent(now, someFrame));
    };
    auto obstacle = [&](EWindow w) { return shown[static_cast<std::size_t>(w)]; };
    const SBox main = settle(EWindow::Main, [&] { return PlaceMain(in); });
    const SBox plot = settle(EWindow::Plot, [&] { return PlacePlot(in, main); });
    settle(EWindow::Fourier, [&] { return PlaceFourier(in, main, obstacle(EWindow::Plot)); });
    settle(EWindow::Values, [&] {
        return PlaceValues(in, obstacle(EWindow::Main), plot, obstacle(EWindow::Fourier));
    });
    return out;
}

SWinPositions PlacesToRemember(const SWindowPlaces& places) {
    const auto low = [](int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); };
    const SBox &m = places[EWindow::Main], &p = places[EWindow::Plot], &v = places[EWindow::Values],
               &f = places[EWindow::Fourier];
    SWinPositions r{};
    r[wpMainTop] = low(m.top);
    r[wpMainLeft] = low(m.left);
    r[wpMainHeight] = low(m.height);
    r[wpPlotTop] = low(p.top);
    r[wpPlotLeft] = low(p.left);
    r[wpPlotWidth] = low(p.width);
    r[wpPlotHeight] = low(p.height);
    r[wpValuesTop] = low(v.top);
    r[wpValuesLeft] = low(v.left);
    r[wpFourierTop] = low(f.top);
    r[wpFourierLeft] = low(f.left);
    r[wpFourierWidth] = low(f.width);
    r[wpFourierHeight] = low(f.height);
    return r;
}
