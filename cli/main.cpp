#include <iostream>

#include "cli/cli.h"
#include "cli/explorer_start.h"
#include "cli/platform/console_window.h"
#include "cli/platform/process_start.h"
#include "core/files/console_text.h"

int main(int argc, char** argv) {
    int code;
    {
        const tovalune::platform::StandardStreams streams;
        // Unsynchronised, the stream buffers by itself instead of handing every piece to stdio.
        std::ios::sync_with_stdio(false);
        // After the line above, which gives the streams new buffers: a console gets their text
        // as UTF-16, whatever its code page.
        const tovalune::ConsoleText outText(std::cout, tovalune::StandardStream::output);
        const tovalune::ConsoleText errText(std::cerr, tovalune::StandardStream::error);
        const auto args = tovalune::platform::CommandLineArguments(argc, argv);
        // Started from Explorer, the program's console would close before its usage error could
        // be read: it explains itself instead and stays until a key is pressed.
        if (!tovalune::IsCommandLine(args) && tovalune::platform::ConsoleClosesWithProgram()) {
            tovalune::ExplainCommandLineProgram(std::cerr);
            std::cerr.flush();
            tovalune::platform::WaitForKeyPress();
            return 2;
        }
        code = tovalune::Run(args, std::cout, std::cerr,
                             tovalune::platform::StandardOutputIsTerminal()
                                 ? tovalune::OutputTarget::terminal
                                 : tovalune::OutputTarget::fileOrPipe);
        // Every byte out while the streams are set up for it.
        std::cout.flush();
    }
    return code;
}
