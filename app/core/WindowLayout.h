#pragma once
// Where Curvix's four placed windows go: the main window, the plot window, the cursor
// values window and the Fourier window. One function decides every place from what is
// true when a window is shown (the work area, the frames the window manager told, where
// the shown windows are, the main window's size now) and from the remembered places, so
// that no place depends on the order in which the windows were made.

#include <array>
#include <cstdint>
#include <optional>

// The registry value "Win Positions and sizes": thirteen signed 16-bit values in this
// order (the main window keeps no width: its width is fixed).
enum EWinPos : std::size_t {
    wpMainTop,
    wpMainLeft,
    wpMainHeight,
    wpPlotTop,
    wpPlotLeft,
    wpPlotWidth,
    wpPlotHeight,
    wpValuesTop,
    wpValuesLeft,
    wpFourierTop,
    wpFourierLeft,
    wpFourierWidth,
    wpFourierHeight,
    kWinPosCount
};
using SWinPositions = std::array<std::int16_t, kWinPosCount>;

// A window's outer bounds, frame included: left, top, width, height.
struct SBox {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Overlaps(const SBox& o) const {
        return left < o.Right() && o.left < Right() && top < o.Bottom() && o.top < Bottom();
    }
    bool Inside(const SBox& area) const {
        return left >= area.left && top >= area.top && Right() <= area.Right() &&
               Bottom() <= area.Bottom();
    }
    bool operator==(const SBox&) const = default;
};

// The widths of a frame's four sides.
struct SFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SFrame&) const = default;
};

enum class EWindow { Main, Plot, Values, Fourier };
constexpr std::size_t kPlacedWindows = 4;

struct SWindowNow {
    // Its bounds now. Their size is the one the window wants; their place counts only
    // when it stays.
    SBox box;
    // The frame the window manager told; none before it answers. Bounds taken from a
    // user's move that came without a frame are the window's inside.
    std::optional<SFrame> frame;
    // On the screen now, or left by the user where it is: its place is kept.
    bool stays = false;
    // The least height the window can be given.
    int minHeight = 0;
};

struct SWindowLayoutInput {
    SBox workArea;
    int instanceOffset = 0; // (instance number - 1) x 100: later instances open lower
    bool remember = false;  // "Remember windows' positions and sizes"
    SWinPositions remembered{};
    std::array<SWindowNow, kPlacedWindows> windows{};
    SWindowNow& operator[](EWindow w) { return windows[static_cast<std::size_t>(w)]; }
    const SWindowNow& operator[](EWindow w) const { return windows[static_cast<std::size_t>(w)]; }
};

struct SWindowPlaces {
    std::array<SBox, kPlacedWindows> boxes{};
    const SBox& operator[](EWindow w) const { return boxes[static_cast<std::size_t>(w)]; }
    SBox& operator[](EWindow w) { return boxes[static_cast<std::size_t>(w)]; }
};

// Every window's bounds. A window that stays keeps its bounds exactly, and the windows
// placed after it keep clear of what it covers. The others are placed wholly inside the
// work area where they fit: at their remembered places; else the main window at the work
// area's left, the plot window beside the main window, the Fourier window under the main
// window as it is now (under the plot window where that one is shown and reaches lower
// over the same columns), and the values window beside the plot window, clear of the
// shown ones. Where the work area is too small for that, fitting it comes first.
SWindowPlaces PlaceWindows(const SWindowLayoutInput& in);

// The places to remember from the windows' bounds: each value the low 16 bits.
SWinPositions PlacesToRemember(const SWindowPlaces& places);
