#pragma once
// What a recording list will give in a UST, and what is wrong or missing in it, found while the
// list is read line by line.
//
// The lyrics are the builder's own (see AppendNoteLyric), so what is said here about the UST is
// what make writes from the same list, mode and dash, with no prefix or suffix. The list itself
// is never held: memory grows with the distinct lyrics, the distinct lines (to find a line given
// twice) and the findings.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/reclist/boin_table.h"
#include "core/reclist/kana_vowel.h"
#include "core/text/lifetime_bound.h"
#include "core/text/line_list.h"
#include "core/text/sjis_string.h"
#include "ust/note_lyric.h"
#include "ust/text_index.h"
#include "ust/ust_options.h"

namespace tovalune {

// The kinds of finding, in the order they are given for one line.
enum class FindingKind {
    duplicate,  // the same line more than once (not an empty one)
    clean,      // clean would change the line: single-byte characters, blanks
    notKana,    // a double-byte character that is neither kana nor "ー", "゛", "゜"
    empty,      // an empty line: a closing note with nothing before it
    tooLong,    // more than kLongestSpanUnits units: the closing note's span stops growing
    blankJoin,  // continuous mode: a unit after one with no vowel, whose lyric begins with a blank
};

// One finding. Texts are UTF-8: the line in the list's own characters, the rest decoded from the
// Shift-JIS the UST holds.
struct Finding {
    FindingKind kind = FindingKind::duplicate;
    std::vector<std::size_t> lines;       // from 1, in order; more than one for duplicate only
    std::string text;                     // the line
    std::vector<std::string> cleaned;     // clean: the lines clean makes of it
    bool blanks = false;                  // clean: it breaks the line at a blank
    bool singleBytes = false;             // clean: it drops a single-byte character
    std::vector<std::string> characters;  // notKana: the characters, each once, in line order
    std::vector<std::string> lyrics;      // notKana, blankJoin: the lyrics concerned, in order
    std::size_t units = 0;                // tooLong: how many
};

struct LyricCount {
    SjisString lyric;  // as after "Lyric=" in the UST
    std::size_t count;
};

// A joined lyric that no note has: vowels[vowel], a blank and the sound.
struct MissingJoin {
    std::size_t vowel;
    SjisString sound;
    SjisString lyric;
};

struct ListCheckResult {
    UstMode mode = UstMode::continuous;
    bool withDash = true;
    std::size_t lines = 0;
    std::size_t notes = 0;           // one per unit; the closing notes, one per line, not counted
    std::vector<Finding> findings;   // by first line, then by kind
    std::vector<LyricCount> lyrics;  // every lyric of the notes, each once, in first-seen order
    // The distinct units made of kana only that begin with a kana that starts a unit (see
    // IsMoraStart), in first-seen order.
    std::vector<SjisString> sounds;
    // Continuous mode: the vowels of the vowel table ("a", "i", "u", "e", "o", "n"), and for each
    // vowel in that order, each sound in its order whose joined lyric ("a か") no note has.
    std::vector<SjisString> vowels;
    std::vector<MissingJoin> missingJoins;
    // Single mode: the table's kana that start a unit but begin no sound, in table order.
    std::vector<SjisString> unusedKana;
};

class ListChecker {
  public:
    // table must outlive the checker.
    ListChecker(UstMode mode, bool withDash, const TBoinTable& table TOVALUNE_LIFETIME_BOUND);
    ~ListChecker();
    ListChecker(const ListChecker&) = delete;
    ListChecker& operator=(const ListChecker&) = delete;

    // The next line of the list, in Shift-JIS; original is the line as read when the list was
    // not Shift-JIS (UTF-8), for the findings' texts, which otherwise (original empty) decode sjis.
    void Line(std::string_view sjis, std::string_view original = {});

    // The result, after the last line; call it once.
    ListCheckResult Finish();

  private:
    struct MadeLyric {
        std::uint32_t lyric = 0;  // in result_.lyrics
        LyricJoin join = LyricJoin::bare;
    };
    class LineSet;

    void Analyse(std::string_view sjis, std::string_view original);
    Finding NewFinding(FindingKind kind, std::string_view sjis, std::string_view original) const;
    void AddFinding(FindingKind kind, std::string_view sjis, std::string_view original);
    void Coverage();

    UstOptions options_;
    const TBoinTable& table_;
    BoinIndex vowels_;
    ListCheckResult result_;
    std::size_t number_ = 0;
    std::size_t lastCleanFinding_;  // the last line's clean finding, or npos
    bool lastEndsWithBlank_ = false;
    LineList lineUnits_;
    std::vector<std::uint32_t> lineLyrics_;
    SjisString lyric_;
    // The distinct units and lyrics, numbered in first-seen order; the lyrics' counts are kept in
    // result_.lyrics, under the same numbers.
    TextIndex units_;
    TextIndex lyrics_;
    // The lyric of a unit after a unit: the unit before plus one in the upper half (0 for none),
    // the unit in the lower.
    KeyIndex<MadeLyric> lyricOfPair_;
    std::unique_ptr<LineSet> lines_;
    std::vector<Finding> duplicates_;                           // in the order of their second line
    std::unordered_map<std::size_t, std::size_t> duplicateOf_;  // first line: its duplicate
};

}  // namespace tovalune
