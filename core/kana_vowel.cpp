/*
 * Filters Shift-JIS text down to its double-byte kana and, by walking that result backwards, looks
 * up the vowel of the last kana the table knows.
 */
#include "core/kana_vowel.h"

namespace tovalune {
namespace {

constexpr unsigned kFirstKana = 0x829F;       // ぁ
constexpr unsigned kLastKana = 0x8396;        // ヶ
constexpr unsigned kLongVowelMark = 0x815B;   // ー
constexpr unsigned kVoicedMark = 0x814A;      // ゛
constexpr unsigned kSemiVoicedMark = 0x814B;  // ゜

bool IsKanaCode(unsigned code) {
    return (code >= kFirstKana && code <= kLastKana) || code == kLongVowelMark ||
           code == kVoicedMark || code == kSemiVoicedMark;
}

}  // namespace

SjisString KanaOnly(std::string_view s) {
    SjisString kana;
    std::size_t i = 0;
    while (i < s.size()) {
        if (!IsLeadByte(ByteAt(s, i))) {
            ++i;
            continue;
        }
        if (i + 1 < s.size() && IsKanaCode(PairCode(s, i))) kana.append(s.substr(i, 2));
        // A pair is passed whole even when it is not kana, so its second byte is not mistaken for
        // a lead byte.
        i += 2;
    }
    return kana;
}

SjisString LastVowel(const TBoinTable& table, std::string_view unit) {
    const SjisString kana = KanaOnly(unit);
    // Kana without an entry are passed over; of two entries for one kana the first counts.
    for (std::size_t end = kana.size(); end >= 2; end -= 2) {
        const std::string_view character = std::string_view(kana).substr(end - 2, 2);
        for (const TBoin& entry : table) {
            if (entry.kana == character) return entry.vowel;
        }
    }
    return {};
}

}  // namespace tovalune
