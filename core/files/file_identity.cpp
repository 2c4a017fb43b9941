/*
 * Compares files by the identity the system gives them, and uses that to refuse an output that is
 * also an input.
 */
#include "core/files/file_identity.h"

namespace tovalune {

bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<FileFacts> first = FactsOf(a);
    // Two absent identities would compare equal, so a name without one must match nothing.
    if (!first || !first->identity) return false;
    const std::optional<FileFacts> second = FactsOf(b);
    return second && second->identity == first->identity;
}

void RefuseOutputThatIsInput(const std::string& output, const std::vector<InputFile>& inputs) {
    for (const InputFile& input : inputs) {
        if (SameFile(output, input.path)) throw FileCreateError(output, input.role);
    }
}

}  // namespace tovalune
