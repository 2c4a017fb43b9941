#pragma once
// Kana filtering and the final vowel of a note unit.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/reclist/boin_table.h"
#include "core/text/lifetime_bound.h"
#include "core/text/sjis_string.h"

namespace tovalune {

// True for the two-byte code of a kana KanaOnly keeps: 0x829F-0x8396, "ー", "゛" or "゜".
bool IsKanaCode(unsigned code);

// The double-byte kana of s in order (hiragana and katakana 0x829F-0x8396, plus "ー", "゛" and
// "゜"); every other character is dropped. Scanning follows lead bytes from the first byte on,
// so a lone lead byte at the end is dropped too.
SjisString KanaOnly(std::string_view s);

// The vowel of the last kana of unit that has an entry in table, or empty when none has:
// "かっ" gives "a", "ッ" gives "".
SjisString LastVowel(const TBoinTable& table, std::string_view unit);

// The table indexed by two-byte code, for lookups by the million: the same answers as searching
// the table from its first entry. It refers to the table, which must outlive it.
class BoinIndex {
  public:
    explicit BoinIndex(const TBoinTable& table TOVALUNE_LIFETIME_BOUND);
    // The entry for the two-byte code, or nullptr when the table has none.
    const TBoin* Find(unsigned code) const;

  private:
    const TBoinTable& table_;
    std::array<std::uint8_t, 0x10000> entryPlusOne_{};  // 0: no entry
};

SjisString LastVowel(const BoinIndex& index, std::string_view unit);

}  // namespace tovalune
