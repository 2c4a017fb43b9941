/*
 * Cuts pieces off the front, back or middle of a string by byte count, clamping counts and
 * positions that fall outside it.
 */
#include "core/stringtools.h"

namespace tovalune {

SjisString TakeLeft(std::string_view s, std::ptrdiff_t n) {
    if (n <= 0) return {};
    return SjisString(s.substr(0, static_cast<std::size_t>(n)));
}

SjisString TakeRight(std::string_view s, std::ptrdiff_t n) {
    if (n <= 0) return {};
    const auto count = static_cast<std::size_t>(n);
    // Also keeps the unsigned s.size() - count below from wrapping round.
    if (count >= s.size()) return SjisString(s);
    return SjisString(s.substr(s.size() - count));
}

SjisString TakeMid(std::string_view s, std::ptrdiff_t pos, std::ptrdiff_t n) {
    if (n <= 0) return {};
    // TakeMid("abc", -1, 4) covers positions -1 to 2: n becomes 2 and pos 1, giving "ab".
    if (pos < 1) {
        n += pos - 1;  // positions before the first byte hold nothing
        pos = 1;
        if (n <= 0) return {};
    }
    const auto start = static_cast<std::size_t>(pos - 1);
    if (start >= s.size()) return {};
    return SjisString(s.substr(start, static_cast<std::size_t>(n)));
}

}  // namespace tovalune
