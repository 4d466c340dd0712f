// Where the windows open: first start, remembered places on a larger and a smaller
// screen, a user's move with and without the window manager's word on the frame, both
// layouts of the main window. Sizes are those measured under openbox at the 950/800
// scale that both screens give: frames of 1, 20, 1, 5 pixels; main window 677 wide and
// 401 high in the single-file layout, 443 in the multi-file layout, 548 with eight files;
// plot window 508 x 420; Fourier window 642 x 485 (at least 230 high); values window
// 134 x 231. Every expected box is worked out by hand from the rules in the comments.
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

static std::ostream& operator<<(std::ostream& os, const SBox& b) {
    return os << b.width << "x" << b.height << "+" << b.left << "+" << b.top;
}

namespace {

constexpr SFrame kFrame{1, 20, 1, 5};
constexpr int kSingle = 401, kMulti = 443, kEightFiles = 548;

// The program as it is at start: nothing shown yet, every frame told.
SWindowLayoutInput AtStart(int screenW, int screenH, int mainHeight) {
    SWindowLayoutInput in;
    in.workArea = {0, 0, screenW, screenH};
    in[EWindow::Main] = {{0, 0, 677, mainHeight}, kFrame, false, mainHeight};
    in[EWindow::Plot] = {{0, 0, 508, 420}, kFrame, false, 222};
    in[EWindow::Values] = {{0, 0, 134, 231}, kFrame, false, 231};
    in[EWindow::Fourier] = {{0, 0, 642, 485}, kFrame, false, 230};
    return in;
}

// Plot pressed: the main window and the plot window are on the screen where they opened.
SWindowLayoutInput AfterPlot(int screenW, int screenH, int mainHeight) {
    SWindowLayoutInput in = AtStart(screenW, screenH, mainHeight);
    const SWindowPlaces opened = PlaceWindows(in);
    for (EWindow w : {EWindow::Main, EWindow::Plot}) {
        in[w].box = opened[w];
        in[w].stays = true;
    }
    return in;
}

// The places a user left on a 1600 x 1000 screen: main top, left, height; plot top, left,
// width, height; values top, left; Fourier top, left, width, height.
constexpr SWinPositions kStored = {40, 30, 460, 60, 760, 450, 470, 560, 1300, 520, 30, 700, 420};

SWindowLayoutInput Remembered(int screenW, int screenH) {
    SWindowLayoutInput in = AtStart(screenW, screenH, kSingle);
    in.remember = true;
    in.remembered = kStored;
    return in;
}

struct Row {
    std::string what;
    std::function<SWindowLayoutInput()> input;
    SBox main, plot, values, fourier;
};

} // namespace

TEST(WindowLayout, EveryWindowOpensOnTheScreenClearOfTheOthersWhereThereIsRoom) {
    const Row rows[] = {
        // Main at the work area's left; plot 1 pixel right of it; Fourier 1 pixel under the
        // main window; values 2 pixels right of the plot.
        {"first start, 1600x1000, single-file layout",
         [] { return AfterPlot(1600, 1000, kSingle); },
         {0, 0, 677, 401},
         {678, 0, 508, 420},
         {1188, 0, 134, 231},
         {0, 402, 642, 485}},
        {"1600x1000, multi-file layout",
         [] { return AfterPlot(1600, 1000, kMulti); },
         {0, 0, 677, 443},
         {678, 0, 508, 420},
         {1188, 0, 134, 231},
         {0, 444, 642, 485}},
        // Under the main window 1000 - 549 = 451 pixels are left: the Fourier window is
        // that much shorter.
        {"1600x1000, eight files",
         [] { return AfterPlot(1600, 1000, kEightFiles); },
         {0, 0, 677, 548},
         {678, 0, 508, 420},
         {1188, 0, 134, 231},
         {0, 549, 642, 451}},
        // The plot keeps to the screen at 1024 - 508 = 516, over the main window's right
        // part, and reaches lower (420) than the main window (401) over the Fourier
        // window's columns: the Fourier window goes under it, 768 - 421 = 347 high. No
        // room on the plot's right: the values window sits under it at its right edge.
        {"first start, 1024x768",
         [] { return AfterPlot(1024, 768, kSingle); },
         {0, 0, 677, 401},
         {516, 0, 508, 420},
         {890, 422, 134, 231},
         {0, 421, 642, 347}},
        // Under the main window 768 - 549 = 219 pixels are left, less than the Fourier
        // window's 230: it keeps to the screen at 768 - 230 = 538, over the main window.
        {"1024x768, eight files",
         [] { return AfterPlot(1024, 768, kEightFiles); },
         {0, 0, 677, 548},
         {516, 0, 508, 420},
         {890, 422, 134, 231},
         {0, 538, 642, 230}},
        // The second instance opens 100 pixels lower.
        {"second instance",
         [] {
             auto in = AtStart(1600, 1000, kSingle);
             in.instanceOffset = 100;
             return in;
         },
         {0, 100, 677, 401},
         {678, 100, 508, 420},
         {1188, 100, 134, 231},
         {0, 502, 642, 485}},
        // Remembered places come back exactly; the main window's height is the remembered
        // one, which is above its least height.
        {"remembered on the same screen",
         [] { return Remembered(1600, 1000); },
         {30, 40, 677, 460},
         {760, 60, 450, 470},
         {1300, 560, 134, 231},
         {30, 520, 700, 420}},
        // On a smaller screen each comes back whole: the plot at 1024 - 450 = 574, the
        // values window at 1024 - 134 = 890 and 768 - 231 = 537, the Fourier window at
        // 768 - 420 = 348.
        {"remembered on a smaller screen",
         [] { return Remembered(1024, 768); },
         {30, 40, 677, 460},
         {574, 60, 450, 470},
         {890, 537, 134, 231},
         {30, 348, 700, 420}},
        // A remembered height above the screen's shrinks to it: the main window to 450,
        // down from 460 but above its least 401, and the plot window from 470.
        {"remembered sizes larger than the screen",
         [] { return Remembered(700, 450); },
         {23, 0, 677, 450},
         {250, 0, 450, 450},
         {566, 219, 134, 231},
         {0, 30, 700, 420}},
        // Moved by the user and told its frame: it stays, and the values window opens 2
        // pixels right of it.
        {"a user's move with the frame told",
         [] {
             auto in = AfterPlot(1600, 1000, kSingle);
             in[EWindow::Plot].box = {900, 300, 508, 420};
             return in;
         },
         {0, 0, 677, 401},
         {900, 300, 508, 420},
         {1410, 300, 134, 231},
         {0, 402, 642, 485}},
        // The same move without a word from the window manager: its bounds are its inside,
        // kept as they are; its frame is taken to be the others' (1 left, 20 above), so the
        // values window opens at 900 - 1 + 508 + 2 = 1409, level with the title bar at 280.
        {"a user's move without the frame told",
         [] {
             auto in = AfterPlot(1600, 1000, kSingle);
             in[EWindow::Plot].box = {900, 300, 506, 395};
             in[EWindow::Plot].frame.reset();
             return in;
         },
         {0, 0, 677, 401},
         {900, 300, 506, 395},
         {1409, 280, 134, 231},
         {0, 402, 642, 485}},
        // A Fourier window the user moved comes back where it was, even over the main
        // window grown since.
        {"a moved window shown again",
         [] {
             auto in = AfterPlot(1600, 1000, kEightFiles);
             in[EWindow::Fourier].box = {100, 300, 642, 485};
             in[EWindow::Fourier].stays = true;
             return in;
         },
         {0, 0, 677, 548},
         {678, 0, 508, 420},
         {1188, 0, 134, 231},
         {100, 300, 642, 485}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const SWindowLayoutInput in = r.input();
        const SWindowPlaces out = PlaceWindows(in);
        EXPECT_EQ(out[EWindow::Main], r.main);
        EXPECT_EQ(out[EWindow::Plot], r.plot);
        EXPECT_EQ(out[EWindow::Values], r.values);
        EXPECT_EQ(out[EWindow::Fourier], r.fourier);
        for (const SBox& b : out.boxes)
            EXPECT_TRUE(b.Inside(in.workArea)) << b;
    }
}

// Fault seen at 1600x1000: in the multi-file layout the Fourier window opened at y = 402,
// over the main window's lower rows, from the single-file layout's height.
TEST(WindowLayout, At1600x1000TheFourierWindowCoversNeitherTheMainNorThePlotWindow) {
    for (int mainHeight : {kSingle, kMulti, kEightFiles}) {
        const SWindowPlaces out = PlaceWindows(AfterPlot(1600, 1000, mainHeight));
        EXPECT_FALSE(out[EWindow::Fourier].Overlaps(out[EWindow::Main])) << mainHeight;
        EXPECT_FALSE(out[EWindow::Fourier].Overlaps(out[EWindow::Plot])) << mainHeight;
    }
}

TEST(WindowLayout, PlacesAreRememberedInTheStoredOrderAsLow16Bits) {
    SWindowPlaces places;
    places[EWindow::Main] = {30, 40, 677, 460};
    places[EWindow::Plot] = {760, 60, 450, 470};
    places[EWindow::Values] = {1300, 560, 134, 231};
    places[EWindow::Fourier] = {-2, 70000, 700, 420}; // 70000 = 0x11170: 0x1170 = 4464
    const SWinPositions expected = {40, 30, 460, 60, 760, 450, 470, 560, 1300, 4464, -2, 700, 420};
    EXPECT_EQ(PlacesToRemember(places), expected);
}
