// Cutting any byte line into note units.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/reclist/mora_split.h"
#include "core/text/line_list.h"
#include "fuzz/fuzz_check.h"

namespace {

using tovalune::fuzz::Check;

// The start set as the two runs are meant to be read: character by character, each run from its
// first byte, so a pair straddling two characters never counts.
const std::set<std::string_view>& ReferenceStarts() {
    static const std::set<std::string_view> starts = [] {
        std::set<std::string_view> set;
        for (const std::string_view run : tovalune::MoraStartSet) {
            for (std::size_t i = 0; i + 1 < run.size(); i += 2) set.insert(run.substr(i, 2));
        }
        return set;
    }();
    return starts;
}

// Where each character of line begins, and the line's end: a lead byte takes the next byte,
// whatever it is, unless it is the last byte; every other byte is a character of its own.
std::vector<std::size_t> CharacterBounds(std::string_view line) {
    std::vector<std::size_t> bounds;
    for (std::size_t at = 0; at < line.size();) {
        bounds.push_back(at);
        const bool pair =
            tovalune::IsLeadByte(static_cast<unsigned char>(line[at])) && at + 1 < line.size();
        at += pair ? 2 : 1;
    }
    bounds.push_back(line.size());
    return bounds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = tovalune::fuzz::AsBytes(data, size);
    const std::vector<std::size_t> bounds = CharacterBounds(line);

    tovalune::LineList units{"stale unit"};
    tovalune::SplitMora(line, units);

    std::string joined;
    std::size_t k = 0;  // the character being looked at
    for (std::size_t j = 0; j < units.Count(); ++j) {
        const std::string_view unit = units[j];
        Check(!unit.empty(), "every unit is non-empty");
        Check(k < bounds.size() && bounds[k] == joined.size(),
              "every unit begins on a character boundary");
        joined.append(unit);
        for (; k + 1 < bounds.size() && bounds[k] < joined.size(); ++k) {
            const std::string_view piece = line.substr(bounds[k], bounds[k + 1] - bounds[k]);
            Check(tovalune::IsMoraStart(piece) == ReferenceStarts().contains(piece),
                  "IsMoraStart matches the characters of the start set");
            if (bounds[k] == joined.size() - unit.size()) {
                Check(j == 0 || tovalune::IsMoraStart(piece),
                      "every unit after the first begins with a start kana");
            } else {
                Check(!tovalune::IsMoraStart(piece), "a start kana inside a unit begins a new one");
            }
        }
    }
    Check(joined == line, "the units joined give the line back");
    return 0;
}
