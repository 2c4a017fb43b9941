#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    // Unsynchronised, the stream buffers by itself instead of handing every piece to stdio.
    std::ios::sync_with_stdio(false);
    return tovalune::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
