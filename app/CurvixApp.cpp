/*
 * Runs the program from start to end: sets the decimal separator for text and chart numbers, takes
 * an instance slot, reads the settings, works out the screen scaling, then builds the windows
 * around one context and runs the message loop. The slot must be taken and the scaling computed
 * before any window is created, because the windows read both from the globals.
 */
#include "CurvixApp.h"

#include "AppContext.h"
#include "Application.h"
#include "ChartNumbers.h"
#include "Dispatch.h"
#include "GlobalVars.h"
#include "MessageBox.h"
#include "NumericText.h"
#include "RegistryNames.h"
#include "Screen.h"
#include "Startup.h"
#include "services/NamedMutex.h"
#include "services/Registry.h"

#include <optional>

int RunCurvix(int argc, char** argv) {
    SGlobalVars globals;
    SProgramOptions options;
    TApplication app(argc, argv);
    SetDecimalSeparator(TApplication::LocaleDecimalSeparator());
    chartnum::SetDecimalSeparator(DecimalSeparator()); // the chart shows numbers alike

    std::optional<SInstanceLock> lock;
    try {
        lock = AcquireInstanceLock(kInstanceMutexPrefix, kMaxInstances);
        if (!lock) {
            // A fifth instance ends here, before the registry or any file is touched.
            MessageBox("Max 4 program instances allowed", "Too Many Instances",
                       MB_OK | MB_ICONSTOP);
            return 0;
        }
        // Slot index 2, for example, gives an offset of 200 and the number 3 that the windows add
        // to their captions.
        globals.instanceOffset = lock->index * 100;
        globals.instanceNumber = lock->index + 1;
    } catch (const std::exception& e) {
        // If taking the lock throws, start-up goes on with the default offset and number in the
        // globals.
        ShowException(e);
    }
    globals.programName = kProgramTitle;
    app.SetTitle(globals.programName);

    // The program's one store: every window reaches it through the context.
    TRegistry registry;
    ReadSettings(registry, globals, options, MessageBox);
    ComputeScaling(Screen->WorkAreaRect(), options.Flag(poSmallWindows), globals);

    try {
        SAppContext ctx{globals, options, registry};
        CreateCurvixWindows(app, ctx);
        app.Run();
    } catch (const std::exception& e) {
        Screen->SetCursor(crDefault);
        ShowException(e);
    }
    return 0;
}
