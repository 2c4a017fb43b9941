#include "ui/window_program.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "ui/forms/application.h"
#include "ui/program_arguments.h"
#include "ui/start_window.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

namespace tovalune {

int RunWindowProgram(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + std::max(argc, 0));
    const WindowProgramRequest request = ReadWindowArguments(args);
    // Answered before the toolkit starts, so they work without a display.
    switch (request.kind) {
        case WindowProgramRequest::Kind::help:
        case WindowProgramRequest::Kind::version:
            std::cout << (request.kind == WindowProgramRequest::Kind::help
                              ? WindowProgramHelp()
                              : WindowProgramVersion());
            std::cout.flush();
            return std::cout ? 0 : 1;
        case WindowProgramRequest::Kind::usageError:
            TApplication::ShowStartError(kWindowProgramName, kWindowProgramTitle,
                                         WindowUsageError(request.reason));
            return 2;
        case WindowProgramRequest::Kind::window:
            break;
    }
    // The window takes the list as the one argument after the program's name.
    std::string program =
        argc > 0 && argv[0] != nullptr ? argv[0] : std::string(kWindowProgramName);
    std::string list = request.list.value_or("");
    std::vector<char*> startArgs = {program.data()};
    if (request.list) startArgs.push_back(list.data());
    startArgs.push_back(nullptr);
    int startCount = static_cast<int>(startArgs.size()) - 1;
    TApplication application(startCount, startArgs.data());
    application.SetTitle(kWindowProgramTitle);
    // Lets a Wayland desktop match the window to the menu entry and its icon.
    application.SetDesktopEntry(TOVALUNE_APP_ID);
    const auto Form1 = StartWindow(startCount, startArgs.data());
    return application.Run();
}

}  // namespace tovalune
