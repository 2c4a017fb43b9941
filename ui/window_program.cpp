#include "ui/window_program.h"

#include <iostream>

#include "ui/forms/application.h"
#include "ui/program_arguments.h"
#include "ui/start_window.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

namespace tovalune {

int RunWindowProgram(int argc, char** argv) {
    // Answered before the toolkit starts, so they work without a display.
    if (const auto status = AnswerInformationRequest(argc, argv, std::cout)) {
        return *status;
    }
    TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    // Lets a Wayland desktop match the window to the menu entry and its icon.
    application.SetDesktopEntry(TOVALUNE_APP_ID);
    const auto Form1 = StartWindow(argc, argv);
    return application.Run();
}

}  // namespace tovalune
