#pragma once
// Cutting a list line into note units: each unit begins with a kana that starts a new sound and
// takes the small kana and marks after it.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/text/line_list.h"
#include "core/text/sjis_string.h"

namespace tovalune {

// The 149 kana that begin a new unit, as two runs of double-byte characters searched one after
// the other. Small vowels and glides, "ヵ", "ヶ", "ー", "゛" and "゜" are not in it.
inline constexpr std::array<std::string_view, 2> MoraStartSet = {
    "\x82\xA0\x83\x41\x82\xA2\x83\x43\x82\xA4\x83\x45\x83\x94\x82\xA6"  // あアいイうウヴえ
    "\x83\x47\x82\xA8\x83\x49\x82\xA9\x83\x4A\x82\xAA\x83\x4B\x82\xAB"  // エおオかカがガき
    "\x83\x4C\x82\xAC\x83\x4D\x82\xAD\x83\x4E\x82\xAE\x83\x4F\x82\xAF"  // キぎギくクぐグけ
    "\x83\x50\x82\xB0\x83\x51\x82\xB1\x83\x52\x82\xB2\x83\x53\x82\xB3"  // ケげゲこコごゴさ
    "\x83\x54\x82\xB4\x83\x55\x82\xB5\x83\x56\x82\xB6\x83\x57\x82\xB7"  // サざザしシじジす
    "\x83\x58\x82\xB8\x83\x59\x82\xB9\x83\x5A\x82\xBA\x83\x5B\x82\xBB"  // スずズせセぜゼそ
    "\x83\x5C\x82\xBC\x83\x5D\x82\xBD\x83\x5E\x82\xBE\x83\x5F\x82\xBF"  // ソぞゾたタだダち
    "\x83\x60\x82\xC0\x83\x61\x82\xC1\x83\x62\x82\xC2\x83\x63\x82\xC3"  // チぢヂっッつツづ
    "\x83\x64\x82\xC4\x83\x65\x82\xC5\x83\x66\x82\xC6\x83\x67\x82\xC7"  // ヅてテでデとトど
    "\x83\x68\x82\xC8",                                                 // ドな
    "\x83\x69\x82\xC9\x83\x6A\x82\xCA\x83\x6B\x82\xCB\x83\x6C\x82\xCC"  // ナにニぬヌねネの
    "\x83\x6D\x82\xCD\x83\x6E\x82\xCE\x83\x6F\x82\xCF\x83\x70\x82\xD0"  // ノはハばバぱパひ
    "\x83\x71\x82\xD1\x83\x72\x82\xD2\x83\x73\x82\xD3\x83\x74\x82\xD4"  // ヒびビぴピふフぶ
    "\x83\x75\x82\xD5\x83\x76\x82\xD6\x83\x77\x82\xD7\x83\x78\x82\xD8"  // ブぷプへヘべベぺ
    "\x83\x79\x82\xD9\x83\x7A\x82\xDA\x83\x7B\x82\xDB\x83\x7C\x82\xDC"  // ペほホぼボぽポま
    "\x83\x7D\x82\xDD\x83\x7E\x82\xDE\x83\x80\x82\xDF\x83\x81\x82\xE0"  // マみミむムめメも
    "\x83\x82\x82\xE2\x83\x84\x82\xE4\x83\x86\x82\xE6\x83\x88\x82\xE7"  // モやヤゆユよヨら
    "\x83\x89\x82\xE8\x83\x8A\x82\xE9\x83\x8B\x82\xEA\x83\x8C\x82\xEB"  // ラりリるルれレろ
    "\x83\x8D\x82\xED\x83\x8F\x82\xEE\x83\x90\x82\xEF\x83\x91\x82\xF0"  // ロわワゐヰゑヱを
    "\x83\x92\x82\xF1\x83\x93"                                          // ヲんン
};

// True when the two-byte piece equals a character of MoraStartSet (whole characters only).
bool IsMoraStart(std::string_view piece);

// Clears units and fills it with the units of line, which is taken character by character from
// its first byte: a lead byte with the byte after it, whatever that is; every other byte, and a
// lead byte that is the line's last, is a one-byte character. A unit begins at each start kana;
// everything else, one-byte characters included, joins the unit before it, or the first unit
// when no start has come yet. The units joined give the line back; none holds half a character.
// "きゃきゅ" gives "きゃ", "きゅ"; "かaさ" gives "かa", "さ"; "_ああ" gives "_", "あ", "あ";
// "" gives no unit.
void SplitMora(std::string_view line, LineList& units);

// The same units one after another, each a view into line, so that walking a line costs no
// memory however many units it holds. line must outlive the walk.
class MoraUnits {
  public:
    explicit MoraUnits(std::string_view line) : line_(line) {}
    // Sets unit to the next unit and returns true, or returns false after the last.
    bool Next(std::string_view& unit);

  private:
    std::string_view line_;
    std::size_t start_ = 0;
};

}  // namespace tovalune
