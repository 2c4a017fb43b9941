#include "core/reclist/mora_split.h"

#include <bitset>

namespace tovalune {
namespace {

// Every character of both runs, taken as whole two-byte pieces, so that a byte pair straddling
// two characters of a run never counts as a start. Built once: lines are split by the million.
const std::bitset<0x10000>& MoraStartCodes() {
    static const std::bitset<0x10000> codes = [] {
        std::bitset<0x10000> set;
        for (std::string_view run : MoraStartSet) {
            for (std::size_t i = 0; i + 1 < run.size(); i += 2) set.set(PairCode(run, i));
        }
        return set;
    }();
    return codes;
}

}  // namespace

bool IsMoraStart(std::string_view piece) {
    return piece.size() == 2 && MoraStartCodes().test(PairCode(piece, 0));
}

bool MoraUnits::Next(std::string_view& unit) {
    const std::size_t size = line_.size();
    if (start_ >= size) return false;
    // The unit's first character is taken whatever it is; the next start kana ends the unit.
    std::size_t at = start_;
    bool first = true;
    while (at < size) {
        if (!IsLeadByte(ByteAt(line_, at)) || at + 1 == size) {
            ++at;  // a one-byte character is never a start
            first = false;
            continue;
        }
        if (!first && IsMoraStart(line_.substr(at, 2))) break;
        first = false;
        at += 2;
    }
    unit = line_.substr(start_, at - start_);
    start_ = at;
    return true;
}

void SplitMora(std::string_view line, LineList& units) {
    units.Clear();
    MoraUnits walk(line);
    for (std::string_view unit; walk.Next(unit);) units.Add(unit);
}

}  // namespace tovalune
