#include <iostream>

#include "ui/forms/application.h"
#include "ui/program_arguments.h"
#include "ui/start_window.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

int main(int argc, char** argv) {
    // Answered before Qt starts, so they work without a display.
    if (const auto status = tovalune::AnswerInformationRequest(argc, argv, std::cout)) {
        return *status;
    }
    tovalune::TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    // Lets a Wayland desktop match the window to the menu entry and its icon.
    application.SetDesktopEntry(TOVALUNE_APP_ID);
    const auto Form1 = tovalune::StartWindow(argc, argv);
    return application.Run();
}
