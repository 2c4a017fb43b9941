/*
 * Builds a note's lyric by appending to what the caller's string already holds; the overload for a
 * whole line only finds the unit before and leaves every choice to the other.
 */
#include "ust/note_lyric.h"

namespace tovalune {

LyricJoin AppendNoteLyric(SjisString& lyric, const UstOptions& options, const BoinIndex& vowels,
                          std::string_view unit, std::optional<std::string_view> unitBefore) {
    constexpr std::string_view kDash = "- ";
    LyricJoin join = LyricJoin::bare;
    lyric.append(options.prefix);
    // In continuous mode only a unit with none before it can get the dash; in any other mode
    // unitBefore is ignored and withDash alone decides.
    if (options.mode == UstMode::continuous && unitBefore) {
        const SjisString vowel = LastVowel(vowels, *unitBefore);
        join = vowel.empty() ? LyricJoin::blank : LyricJoin::vowel;
        lyric.append(vowel);
        lyric.push_back(' ');
    } else if (options.withDash) {
        join = LyricJoin::dash;
        lyric.append(kDash);
    }
    lyric.append(unit);
    lyric.append(options.suffix);
    return join;
}

LyricJoin AppendNoteLyric(SjisString& lyric, const UstOptions& options, const BoinIndex& vowels,
                          const LineList& units, std::size_t j) {
    const std::optional<std::string_view> before =
        j > 0 ? std::optional<std::string_view>(units[j - 1]) : std::nullopt;
    return AppendNoteLyric(lyric, options, vowels, units[j], before);
}

}  // namespace tovalune
