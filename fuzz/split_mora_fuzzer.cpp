// Cutting any byte line into note units.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/line_list.h"
#include "core/mora_split.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line = tovalune::fuzz::AsBytes(data, size);

    tovalune::LineList units{"stale unit"};
    tovalune::SplitMora(line, units);

    std::string joined;
    for (std::size_t j = 0; j < units.Count(); ++j) {
        const std::string_view unit = units[j];
        Check(!unit.empty(), "every unit is non-empty");
        Check(unit.size() % 2 == 0, "every unit has even length");
        for (std::size_t at = 0; at < unit.size(); at += 2) {
            const std::string_view piece = unit.substr(at, 2);
            Check(tovalune::IsMoraStart(piece) == ReferenceStarts().contains(piece),
                  "IsMoraStart matches the characters of the start set");
            if (at == 0) {
                Check(j == 0 || tovalune::IsMoraStart(piece),
                      "every unit after the first begins with a start kana");
            } else {
                Check(!tovalune::IsMoraStart(piece), "a start kana inside a unit begins a new one");
            }
        }
        joined.append(unit);
    }
    Check(joined == line.substr(0, size / 2 * 2), "the units joined give the even-length prefix");
    Check(size < 2 || (units.Count() > 0 && !units[0].empty()),
          "a line of two bytes or more has a non-empty first unit");
    return 0;
}
