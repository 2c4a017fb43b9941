/*
 * Copies bytes from either end of a string.
 */
#include "core/text/stringtools.h"

namespace tovalune {

SjisString TakeLeft(std::string_view s, std::ptrdiff_t n) {
    if (n <= 0) return {};
    // substr itself stops at the end, so a large n needs no check.
    return SjisString(s.substr(0, static_cast<std::size_t>(n)));
}

SjisString TakeRight(std::string_view s, std::ptrdiff_t n) {
    if (n <= 0) return {};
    const auto count = static_cast<std::size_t>(n);
    // Keeps the subtraction below from wrapping.
    if (count >= s.size()) return SjisString(s);
    return SjisString(s.substr(s.size() - count));
}

}  // namespace tovalune
