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

void SplitMora(std::string_view line, LineList& units) {
    units.Clear();
    const std::size_t size = line.size();
    std::size_t unitStart = 0;
    std::size_t at = 0;
    while (at < size) {
        if (!IsLeadByte(ByteAt(line, at)) || at + 1 == size) {
            ++at;  // a one-byte character is never a start
            continue;
        }
        if (at > unitStart && IsMoraStart(line.substr(at, 2))) {
            units.Add(line.substr(unitStart, at - unitStart));
            unitStart = at;
        }
        at += 2;
    }
    if (size > unitStart) units.Add(line.substr(unitStart));
}

}  // namespace tovalune
