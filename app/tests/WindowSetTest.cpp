// The eleven windows are made in the program's order and reach each other through the set.
#include "AppTestKit.h"
#include "DFTChartFF.h"
#include "DFTOptionsFF.h"
#include "DataSelFF.h"
#include "FourCopyPrintInfo.h"
#include "LabelsFF.h"
#include "OptionsFF.h"
#include "PlotOptFF.h"
#include "PlotWinFF.h"
#include "PrintFF.h"
#include "ScaleFF.h"
#include "ValuesFF.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

TEST(WindowSet, BuildsTheElevenWindowsInOrderWithTheMainWindowFirst) {
    AppTestKit kit;
    CurvixUnderTest program;
    const SCurvixWindows& w = program.w;
    // The application owns the windows in the order they were made: a later window is
    // destroyed first.
    const TComponent* order[] = {w.DataSel, w.DFTChart, w.DFTOptions, w.FourCopyInfo,
                                 w.Options, w.PlotOpt,  w.PrintData,  w.Scale,
                                 w.Values,  w.PlotWin,  w.Label};
    std::vector<const TComponent*> made;
    for (int i = 0; i < program.app->ComponentCount(); ++i)
        if (dynamic_cast<const TCustomForm*>(program.app->Components(i)))
            made.push_back(program.app->Components(i));
    ASSERT_EQ(made.size(), std::size(order));
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_NE(order[i], nullptr) << i;
        EXPECT_EQ(made[i], order[i]) << i;
    }
    EXPECT_EQ(program.app->MainForm(), w.DataSel);
    EXPECT_TRUE(kit.messages.empty());
}

// The windows take their places from the windows as they are when shown, not from the
// order in which they were made: made last first, they open where the program's open.
TEST(WindowSet, WindowsMadeInAnotherOrderOpenInTheSamePlaces) {
    AppTestKit kit;
    CurvixUnderTest program;
    auto shownPlaces = [](const SCurvixWindows& w) {
        w.PlotWin->Show();
        w.DFTChart->Show();
        w.Values->Show();
        std::vector<std::vector<int>> places;
        for (const TCustomForm* f : {static_cast<const TCustomForm*>(w.DataSel),
                                     static_cast<const TCustomForm*>(w.PlotWin),
                                     static_cast<const TCustomForm*>(w.DFTChart),
                                     static_cast<const TCustomForm*>(w.Values)})
            places.push_back({f->Left(), f->Top(), f->Width(), f->Height()});
        return places;
    };
    SAppContext ctx{program.globals, program.options, program.registry};
    SCurvixWindows& w = ctx.windows;
    w.PlotWin = program.app->CreateForm<TPlotWinForm>(ctx);
    w.Values = program.app->CreateForm<TValuesForm>(ctx);
    w.DFTOptions = program.app->CreateForm<TDFTOptions>(ctx);
    w.DFTChart = program.app->CreateForm<TDFTChartForm>(ctx);
    w.DataSel = program.app->CreateForm<TDataSelForm>(ctx);
    EXPECT_EQ(shownPlaces(w), shownPlaces(program.w));
    EXPECT_TRUE(kit.messages.empty());
}
