#include "core/files/file_identity.h"

namespace tovalune {

bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<FileFacts> first = FactsOf(a);
    if (!first || !first->identity) return false;
    const std::optional<FileFacts> second = FactsOf(b);
    return second && second->identity == first->identity;
}

std::optional<FileFacts> FactsOfInput(const InputFile& input) {
    return input.standardInput ? FactsOfStandardInput() : FactsOf(input.path);
}

void RefuseOutputThatIsInput(const std::string& output, const std::vector<InputFile>& inputs) {
    const std::optional<FileFacts> target = FactsOf(output);
    if (!target || !target->identity) return;
    for (const InputFile& input : inputs) {
        const std::optional<FileFacts> facts = FactsOfInput(input);
        if (facts && facts->identity == target->identity) throw FileCreateError(output, input.role);
    }
}

}  // namespace tovalune
