#pragma once
// Kana filtering and the final vowel of a note unit.

#include <string_view>

#include "core/boin_table.h"
#include "core/sjis_string.h"

namespace tovalune {

// The double-byte kana of s in order (hiragana and katakana 0x829F-0x8396, plus "ー", "゛" and
// "゜"); every other character is dropped. Scanning follows lead bytes from the first byte on,
// so a lone lead byte at the end is dropped too.
SjisString KanaOnly(std::string_view s);

// The vowel of the last kana of unit that has an entry in table, or empty when none has:
// "かっ" gives "a", "ッ" gives "".
SjisString LastVowel(const TBoinTable& table, std::string_view unit);

}  // namespace tovalune
