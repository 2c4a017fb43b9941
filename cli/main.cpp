#include <iostream>

#include "cli/cli.h"
#include "cli/platform/process_start.h"

int main(int argc, char** argv) {
    int code;
    {
        const tovalune::platform::StandardStreams streams;
        // Unsynchronised, the stream buffers by itself instead of handing every piece to stdio.
        std::ios::sync_with_stdio(false);
        code = tovalune::Run(
            tovalune::platform::CommandLineArguments(argc, argv), std::cout, std::cerr,
            tovalune::platform::StandardOutputIsTerminal() ? tovalune::OutputTarget::terminal
                                                           : tovalune::OutputTarget::fileOrPipe);
        // Every byte out while the streams are set up for it.
        std::cout.flush();
    }
    return code;
}
