#include "ui/plugin_program.h"

#include <iostream>
#include <string>

#include "core/files/executable_path.h"
#include "ui/forms/application.h"
#include "ui/plugin_window.h"

#ifndef TOVALUNE_APP_ID
#error "TOVALUNE_APP_ID must be defined by the build"
#endif

namespace tovalune {

int RunPluginProgram(int argc, char** argv) {
    if (argc != 2 || argv[1] == nullptr) {
        std::cerr << "使い方：tovalune-plugin FILE\n"
                     "UTAU や OpenUtau がプラグインとして、選んだノートの一時ファイル FILE を"
                     "渡して起動する。\n";
        return 2;
    }
    // Taken before the toolkit looks at the arguments.
    const std::string path = argv[1];
    const std::string program = ExecutablePath(argv[0]);
    TApplication application(argc, argv);
    application.SetTitle("Tovalune");
    application.SetDesktopEntry(TOVALUNE_APP_ID);
    const auto form = StartPluginWindow(path, DefaultTemplateSearch(program));
    return application.Run();
}

}  // namespace tovalune
