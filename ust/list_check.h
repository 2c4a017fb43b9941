#pragma once
// What a recording list will give in a UST, what is wrong in it and what it records, found while
// the list is read line by line.
//
// The lyrics are the builder's own (see AppendNoteLyric), so what is said here about the UST is
// what make writes from the same list, mode and dash, with no prefix or suffix. What the list
// records is judged as a singer records it: the list as it is (each line one recording, its
// single-byte characters and blanks not sung) and as clean leaves it (each of clean's lines one
// recording). Findings are handed on as they are found, none kept: memory grows with the distinct
// lines (to find a line given twice), units, lyrics and aliases only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The kinds of finding, each for one cause, in the order they are given for one line.
enum class FindingKind {
    noSounds,       // the whole list: no sound to sing (no kana at all)
    duplicate,      // the line stood before (not an empty one)
    leadingMark,    // single-byte characters before the line's first double-byte one ("_")
    singleByte,     // other single-byte characters, not blanks, inside or at the end of the line
    blank,          // a blank inside the line: clean breaks it there into more recordings
    trailingBlank,  // the line ends in blanks or tabs: so does its last lyric
    notKana,        // a double-byte character that is neither kana nor "ー", "゛", "゜"
    blankJoin,      // continuous mode, after clean: a unit after one with no vowel ("っ")
    empty,          // an empty line: a closing note with nothing before it
    tooLong,        // a recording of more than kLongestSpanUnits units
};
inline constexpr std::size_t kFindingKinds = 10;

// How much a finding matters, as linters grade them.
enum class Severity {
    error,    // the UST cannot be made or has nothing to sing
    warning,  // the UST is not what the list means, or clean would change the list
    info,     // worth knowing, often meant
};

Severity SeverityOf(FindingKind kind);

// The kind's name in the JSON report and for --fail-on: "leading_mark".
std::string_view KindName(FindingKind kind);

// The kind a name gives (see KindName), if any.
std::optional<FindingKind> KindNamed(std::string_view name);

// One finding. Texts are UTF-8: the line in the list's own characters, the rest decoded from the
// Shift-JIS the UST holds.
struct Finding {
    FindingKind kind = FindingKind::duplicate;
    std::size_t line = 0;       // from 1; 0 for noSounds, which is about the whole list
    std::size_t firstLine = 0;  // duplicate: the line it repeats
    std::string text;           // the line
    // When clean changes the line (leadingMark, singleByte, blank, trailingBlank): the lines clean
    // makes of it, and how many of them are empty.
    std::vector<std::string> cleaned;
    std::size_t newEmptyLines = 0;  // blank, or trailingBlank when there is no blank
    // leadingMark, singleByte, notKana: the characters, each once, in line order.
    std::vector<std::string> characters;
    // The lyrics concerned, in order: notKana, the lyrics the characters end up in; leadingMark,
    // the lyrics that begin with a blank for it; blank, trailingBlank, the lyrics that end in a
    // blank or tab; blankJoin, the lyrics clean's lines give that begin with a blank.
    std::vector<std::string> lyrics;
    std::size_t sounds = 0;  // tooLong: the units of its longest recording
};

// Receives each finding as it is found: those of a line once the next line is read (or at the
// end), by kind; noSounds last.
using FindingSink = std::function<void(const Finding&)>;

struct LyricCount {
    SjisString lyric;  // as after "Lyric=" in the UST
    std::size_t count;
};

// A joined alias that no recording has: vowels[vowel], a blank and the sound.
struct MissingJoin {
    std::size_t vowel;
    SjisString sound;
    SjisString lyric;
};

// What a list records, taken as it is or as clean leaves it.
struct Recorded {
    std::size_t lines = 0;
    std::size_t recordings = 0;  // the lines that are not empty
    std::size_t emptyLines = 0;  // (as it is, a line with nothing to sing is still a recording)
    // The distinct units made of kana only that begin with a kana that starts a unit (see
    // IsMoraStart), in first-seen order.
    std::vector<SjisString> sounds;
    // Every distinct alias its recordings give, in first-seen order: what AppendNoteLyric makes
    // of each sound of a recording ("- か", "a か"; none begins with a blank).
    std::vector<SjisString> aliases;
    // Continuous mode: for each vowel in order, each sound whose joined alias ("a か") is missing.
    std::vector<MissingJoin> missingJoins;
    // Continuous mode with the dash: the sounds whose head alias ("- か") is missing.
    std::vector<SjisString> missingHeads;
    // The kana of the scripts the sounds use (hiragana, katakana) that start a unit but begin no
    // sound, in table order; ゐ, ゑ, ヰ, ヱ, which lists leave out, are not counted.
    std::vector<SjisString> unusedKana;
};

struct ListCheckResult {
    UstMode mode = UstMode::continuous;
    bool withDash = true;
    std::size_t lines = 0;
    std::size_t notes = 0;  // one per unit; the closing notes, one per line, not counted
    std::array<std::size_t, kFindingKinds> counts{};  // the findings by kind
    std::vector<LyricCount> lyrics;  // every lyric of the notes, each once, in first-seen order
    // The vowels of the vowel table ("a", "i", "u", "e", "o", "n"), in its order.
    std::vector<SjisString> vowels;
    bool cleanChanges = false;  // clean would change a line
    Recorded asIs;
    Recorded cleaned;  // the same as asIs when clean changes nothing

    std::size_t CountOf(Severity severity) const;
};

class ListChecker {
  public:
    // table must outlive the checker; sink may be empty.
    ListChecker(UstMode mode, bool withDash, const TBoinTable& table TOVALUNE_LIFETIME_BOUND,
                FindingSink sink = {});
    ~ListChecker();
    ListChecker(const ListChecker&) = delete;
    ListChecker& operator=(const ListChecker&) = delete;

    // The next line of the list, in Shift-JIS; original is the line as read when the list was
    // not Shift-JIS (UTF-8), for the findings' texts, which otherwise (original empty) decode sjis.
    void Line(std::string_view sjis, std::string_view original = {});

    // Hands on the last findings and returns the result; call it once, after the last line.
    ListCheckResult Finish();

  private:
    struct MadeLyric {
        std::uint32_t lyric = 0;  // in result_.lyrics
        LyricJoin join = LyricJoin::bare;
    };
    class LineSet;
    struct Tally;

    void Analyse(std::string_view sjis, std::string_view original);
    void CleanFindings(std::string_view sjis, std::string_view original);
    Finding& Add(FindingKind kind, std::string_view sjis, std::string_view original);
    void HandOn();
    // Takes the sounds and aliases of recording (double-byte characters only) into tally;
    // appends to blankJoins the lyrics it gives that begin with a blank; returns its units.
    std::size_t Record(Tally& tally, std::string_view recording,
                       std::vector<std::string>* blankJoins);
    void Coverage(Tally& tally, Recorded& recorded) const;

    UstOptions options_;
    const TBoinTable& table_;
    BoinIndex vowels_;
    FindingSink sink_;
    ListCheckResult result_;
    std::size_t number_ = 0;
    std::vector<Finding> pending_;   // the last line's findings, not yet handed on
    bool pendingEmptyRest_ = false;  // the last line ends in a blank: clean's empty rest after it
    LineList lineUnits_;
    LineList recordingUnits_;
    std::vector<std::uint32_t> lineLyrics_;
    SjisString lyric_;
    SjisString stripped_;
    std::vector<SjisString> pieces_;
    // The distinct units and lyrics, numbered in first-seen order; the lyrics' counts are kept in
    // result_.lyrics, under the same numbers. Each has flags: whether a unit is a sound, and
    // whether each tally has taken it.
    TextIndex units_;
    std::vector<std::uint8_t> unitFlags_;
    TextIndex lyrics_;
    std::vector<std::uint8_t> lyricFlags_;
    // The lyric of a unit after a unit: the unit before plus one in the upper half (0 for none),
    // the unit in the lower.
    KeyIndex<MadeLyric> lyricOfPair_;
    std::unique_ptr<LineSet> lines_;
    std::unique_ptr<Tally> asIs_;
    std::unique_ptr<Tally> cleaned_;
};

}  // namespace tovalune
