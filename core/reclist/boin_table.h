#pragma once
// The vowel of every kana: what a continuous lyric puts before the next sound.

#include <array>
#include <cstddef>

#include "core/text/sjis_string.h"

namespace tovalune {

// One kana (a double-byte character) and the vowel it ends on: "a", "i", "u", "e", "o" or "n".
struct TBoin {
    SjisString kana;
    SjisString vowel;
};

inline constexpr std::size_t kBoinTableSize = 167;
using TBoinTable = std::array<TBoin, kBoinTableSize>;

// Fills the table: every hiragana and katakana of Shift-JIS (0x829F to 0x8396) but the small
// "っ" and "ッ", in code order. Small kana carry the vowel of their own sound.
void FillBoinTable(TBoinTable& table);

}  // namespace tovalune
