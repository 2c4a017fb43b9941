#include "ui/plugin_program.h"

#include <string>
#include <string_view>

#include "core/files/executable_path.h"
#include "ui/forms/application.h"
#include "ui/plugin_window.h"
#include "ui/program_arguments.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

namespace tovalune {
namespace {

constexpr std::string_view kPluginProgramName = "tovalune-plugin";

}  // namespace

int RunPluginProgram(int argc, char** argv) {
    if (argc != 2 || argv[1] == nullptr) {
        // Double-clicked on Windows, it says so in a box; from a terminal, on standard error.
        TApplication::ShowStartError(kPluginProgramName, kWindowProgramTitle,
                                     "tovalune-plugin は UTAU や OpenUtau がプラグインとして"
                                     "起動するプログラムです\n"
                                     "使い方：tovalune-plugin FILE（FILE はエディターが渡す"
                                     "一時ファイルです）");
        return 2;
    }
    // Taken before the toolkit looks at the arguments.
    const std::string path = argv[1];
    const std::string program = ExecutablePath(argv[0]);
    TApplication application(argc, argv);
    application.SetTitle(kWindowProgramTitle);
    application.SetDesktopEntry(TOVALUNE_APP_ID);
    const auto form = StartPluginWindow(path, DefaultTemplateSearch(program));
    return application.Run();
}

}  // namespace tovalune
