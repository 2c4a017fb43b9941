/*
 * Reduces a Shift-JIS string to its kana, then looks up their vowels from the end backwards. Both
 * LastVowel overloads share that walk and differ only in the lookup: a linear search, or one array
 * read through BoinIndex. The index records positions when constructed, so the table must be
 * filled before then and keep its order.
 */
#include "core/reclist/kana_vowel.h"

namespace tovalune {
namespace {

constexpr unsigned kFirstKana = 0x829F;       // ぁ
constexpr unsigned kLastKana = 0x8396;        // ヶ
constexpr unsigned kLongVowelMark = 0x815B;   // ー
constexpr unsigned kVoicedMark = 0x814A;      // ゛
constexpr unsigned kSemiVoicedMark = 0x814B;  // ゜

}  // namespace

bool IsKanaCode(unsigned code) {
    return (code >= kFirstKana && code <= kLastKana) || code == kLongVowelMark ||
           code == kVoicedMark || code == kSemiVoicedMark;
}

SjisString KanaOnly(std::string_view s) {
    SjisString kana;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsLeadByte(ByteAt(s, i))) {
            ++i;
            continue;
        }
        if (i + 1 < s.size() && IsKanaCode(PairCode(s, i))) kana.append(s.substr(i, 2));
        // Both bytes are passed even when the pair is dropped, so a second byte is never taken for
        // a lead byte.
        i += 2;
    }
    return kana;
}

namespace {

// Examines the kana of unit from the last one back; the first that find knows gives the vowel.
template <class FindEntry>
SjisString LastVowelBy(std::string_view unit, const FindEntry& find) {
    const SjisString kana = KanaOnly(unit);
    // KanaOnly returns whole pairs, so steps of two stay on character boundaries.
    for (std::size_t end = kana.size(); end >= 2; end -= 2) {
        if (const TBoin* entry = find(std::string_view(kana).substr(end - 2, 2))) {
            return entry->vowel;
        }
    }
    return {};
}

}  // namespace

SjisString LastVowel(const TBoinTable& table, std::string_view unit) {
    return LastVowelBy(unit, [&table](std::string_view character) -> const TBoin* {
        for (const TBoin& entry : table) {
            if (entry.kana == character) return &entry;
        }
        return nullptr;
    });
}

BoinIndex::BoinIndex(const TBoinTable& table) : table_(table) {
    static_assert(kBoinTableSize < 0xFF, "entry numbers must fit a byte");
    for (std::size_t i = table.size(); i-- > 0;) {  // backwards, so the first entry wins
        const SjisString& kana = table[i].kana;
        // Position 0 is stored as 1, because 0 marks a code without an entry; Find subtracts the 1
        // again.
        if (kana.size() == 2) entryPlusOne_[PairCode(kana, 0)] = static_cast<std::uint8_t>(i + 1);
    }
}

const TBoin* BoinIndex::Find(unsigned code) const {
    // The mask keeps larger codes inside the array: 0x1829F reads the slot of 0x829F.
    const std::uint8_t entry = entryPlusOne_[code & 0xFFFF];
    return entry == 0 ? nullptr : &table_[entry - 1u];
}

SjisString LastVowel(const BoinIndex& index, std::string_view unit) {
    return LastVowelBy(
        unit, [&index](std::string_view character) { return index.Find(PairCode(character, 0)); });
}

}  // namespace tovalune
