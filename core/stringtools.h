#pragma once
// Byte-counting substring helpers. A cut may fall between the two bytes of a character.

#include <cstddef>

#include "core/sjis_string.h"

namespace tovalune {

// The first n bytes of s; all of s when n >= its length; empty when n <= 0.
SjisString TakeLeft(std::string_view s, std::ptrdiff_t n);

// The last n bytes of s; all of s when n >= its length; empty when n <= 0.
SjisString TakeRight(std::string_view s, std::ptrdiff_t n);

// At most n bytes of s from the 1-based position pos. A position past the end gives the empty
// string and a piece running past the end is cut there: TakeMid("abc", 3, 2) is "c".
SjisString TakeMid(std::string_view s, std::ptrdiff_t pos, std::ptrdiff_t n);

}  // namespace tovalune
