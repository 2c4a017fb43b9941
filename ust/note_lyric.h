#pragma once
// The lyric of one note: the one place that decides what a UST's "Lyric=" holds, for the builder
// and for everything that has to say beforehand what the builder will write.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/reclist/kana_vowel.h"
#include "core/text/line_list.h"
#include "core/text/sjis_string.h"
#include "ust/ust_options.h"

namespace tovalune {

// What stands between the prefix and the unit.
enum class LyricJoin {
    dash,   // "- ": a note not joined to a sound before it, withDash set
    bare,   // nothing: the same without withDash
    vowel,  // continuous mode after a unit of the same line: its last vowel and a blank
    blank,  // the same, but that unit has no vowel: the blank alone
};

// Appends to lyric the lyric of a note whose unit is one of a list line cut by SplitMora, and
// unitBefore the unit before it on that line (none for the line's first): the prefix; in
// continuous mode, after a unit of the same line, the vowel unitBefore ends on (see LastVowel)
// and a blank; otherwise "- " when withDash is set; then unit and the suffix. Returns which join
// it wrote. "あかさ" in continuous mode gives "- あ", "a か", "a さ"; "_あ" gives "- _", " あ".
LyricJoin AppendNoteLyric(SjisString& lyric, const UstOptions& options, const BoinIndex& vowels,
                          std::string_view unit, std::optional<std::string_view> unitBefore);

// The same for note units[j] of a line's units.
LyricJoin AppendNoteLyric(SjisString& lyric, const UstOptions& options, const BoinIndex& vowels,
                          const LineList& units, std::size_t j);

}  // namespace tovalune
