#pragma once
// Byte-counting substring helpers. A cut may fall between the two bytes of a character.

#include <cstddef>

#include "core/text/sjis_string.h"

namespace tovalune {

// The first n bytes of s; all of s when n >= its length; empty when n <= 0.
SjisString TakeLeft(std::string_view s, std::ptrdiff_t n);

// The last n bytes of s; all of s when n >= its length; empty when n <= 0.
SjisString TakeRight(std::string_view s, std::ptrdiff_t n);

}  // namespace tovalune
