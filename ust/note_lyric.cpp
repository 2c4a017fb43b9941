/*
 * Builds one note's lyric from left to right, appending to whatever the caller's string already
 * holds.
 */
#include "ust/note_lyric.h"

#include <string_view>

namespace tovalune {

LyricJoin AppendNoteLyric(SjisString& lyric, const UstOptions& options, const BoinIndex& vowels,
                          const LineList& units, std::size_t j) {
    constexpr std::string_view kDash = "- ";
    LyricJoin join = LyricJoin::bare;
    lyric.append(options.prefix);
    // At j = 0 there is no unit before, so even continuous mode takes the dash branch; the test
    // also keeps units[j - 1] in range.
    if (options.mode == UstMode::continuous && j > 0) {
        const SjisString vowel = LastVowel(vowels, units[j - 1]);
        join = vowel.empty() ? LyricJoin::blank : LyricJoin::vowel;
        lyric.append(vowel);
        lyric.push_back(' ');
    } else if (options.withDash) {
        join = LyricJoin::dash;
        lyric.append(kDash);
    }
    lyric.append(units[j]);
    lyric.append(options.suffix);
    return join;
}

}  // namespace tovalune
