/*
 * Chooses by the flag alone, so standard input needs no path.
 */
#include "core/files/file_identity.h"

namespace tovalune {

std::optional<FileFacts> FactsOfInput(const InputFile& input) {
    return input.standardInput ? FactsOfStandardInput() : FactsOf(input.path);
}

}  // namespace tovalune
