/*
 * Checks the UST text built from a list of kana lines, both as a list of lines and as the bytes
 * sent piece by piece to a callback. Most cases go through one fixture helper, which runs both
 * routes on the same input and compares them, then hands back the built lines for the case's own
 * checks. Later tests drive the writer directly, one call for each list line and then a finishing
 * call, and save to a real file. The last test reads note names into numbers without the fixture.
 */
#include "ust/ust_builder.h"

#include <fstream>
#include <iterator>

#include "core/files/file_error.h"
#include "core/text/tovalune_error.h"
#include "tests/support/test_preamble.h"
#include "ust/note_name.h"

namespace tovalune {
namespace {

class UstBuilderTest : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so each one starts with a freshly
    // filled table.
    UstBuilderTest() { FillBoinTable(boin_); }

    // Builds in memory and, alongside, streamed: every case checks that both give the same bytes.
    LineList Build(const Strings& input, const UstOptions& options, const Strings& header = {"H"},
                   const Strings& body = {"B"}) const {
        // The converted lists are named so that both routes read the very same input.
        const LineList in = ListOf(input);
        const LineList h = ListOf(header);
        const LineList b = ListOf(body);
        LineList built = BuildUst(in, options, h, b, boin_);
        std::string streamed;
        // Only the joined bytes count here; where the writer cuts its pieces is left open.
        WriteUst(in, options, h, b, boin_,
                 [&streamed](std::string_view piece) { streamed.append(piece); });
        // This is an EXPECT because an ASSERT returns without a value, which does not compile in a
        // function that returns a list.
        EXPECT_EQ(streamed, built.Text());
        return built;
    }

    TBoinTable boin_;
};

// The envelope of a line's first unit, also when it is the only one. It has eleven values where
// the two below have nine.
const std::string kFirst = "Envelope=0,5,100,0,100,100,0,%,0,0,100";
const std::string kMiddle = "Envelope=0,100,100,0,100,100,0,%,0";
// Differs from the middle envelope only in its third value, 35 instead of 100. The tests expect it
// on the third of three units.
const std::string kLast = "Envelope=0,100,35,0,100,100,0,%,0";

TEST_F(UstBuilderTest, WorkedExampleIsByteExact) {
    // Binary mode keeps the line ends as they are on disk; in text mode Windows would turn CR LF
    // into LF and the byte comparison would fail.
    std::ifstream in(TOVALUNE_TEST_DATA_DIR "/worked_example.ust", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened reads as an empty string, so this stops the test with a clear
    // cause before the comparison.
    ASSERT_FALSE(expected.empty());
    UstOptions options;  // continuous, with the dash, C4
    EXPECT_EQ(Build({Sjis("あかさ")}, options).Text(), expected);
}

// One row of the options table: the settings to apply, then the lyrics and pitch they must give.
struct OptionCase {
    // The row's own source line, shown by SCOPED_TRACE when a check in that row fails.
    int line;
    UstMode mode;
    bool withDash;
    std::string prefix;
    std::string suffix;
    std::string noteName;
    Strings lyrics;  // for the units か, きゃ, ん (UTF-8)
    // Expected on the three sung notes; the closing note is expected three lower, for example 57
    // for 60.
    int pitch;
};

TEST_F(UstBuilderTest, OptionsShapeLyricsPitchAndEnvelopes) {
    using enum UstMode;
    // In continuous mode a later lyric opens with the vowel of the unit before it, so きゃ after か
    // is "a きゃ". In single mode the dash, if on, stands before each unit. The prefix goes outside
    // the dash, as in "_- かR". A#3 is 12 * (3 + 1) + 10 = 58, while C1 in the last row gives the
    // fallback 65.
    const OptionCase cases[] = {
        {__LINE__, continuous, true, "", "", "C4", {"- か", "a きゃ", "a ん"}, 60},
        {__LINE__, continuous, false, "", "", "C4", {"か", "a きゃ", "a ん"}, 60},
        {__LINE__, continuous, true, "_", "R", "A#3", {"_- かR", "_a きゃR", "_a んR"}, 58},
        {__LINE__, continuous, false, "", " 強", "B5", {"か 強", "a きゃ 強", "a ん 強"}, 83},
        {__LINE__, single, true, "", "", "C4", {"- か", "- きゃ", "- ん"}, 60},
        {__LINE__, single, false, "", "", "G4", {"か", "きゃ", "ん"}, 67},
        {__LINE__, single, true, "_", "R", "C6", {"_- かR", "_- きゃR", "_- んR"}, 84},
        {__LINE__, single, false, "前", "後", "C1", {"前か後", "前きゃ後", "前ん後"}, 65},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.line);
        UstOptions options;
        options.mode = c.mode;
        options.withDash = c.withDash;
        options.prefix = Sjis(c.prefix);
        options.suffix = Sjis(c.suffix);
        options.noteName = c.noteName;
        const std::string noteNum = "NoteNum=" + std::to_string(c.pitch);
        Strings expected{"H"};
        const std::string envelopes[] = {kFirst, kMiddle, kLast};
        // Three units for four kana, because きゃ is one unit. A single digit after "[#000" is
        // enough for these heads.
        for (int j = 0; j < 3; ++j) {
            expected.push_back("[#000" + std::to_string(j) + "]");
            expected.push_back("B");
            expected.push_back("Lyric=" + Sjis(c.lyrics[static_cast<std::size_t>(j)]));
            expected.push_back(noteNum);
            // Sung notes carry an Envelope line only in continuous mode; the closing note below
            // has one in both modes.
            if (c.mode == continuous) expected.push_back(envelopes[j]);
        }
        // The closing note takes the next section number and the same body. Its two spans are 3
        // units * 480 = 1440.
        expected.insert(expected.end(),
                        {"[#0003]", "B", Sjis("Lyric=メトロ"), "Envelope=0,0,35,0,100,100,0",
                         "PreUtterance=1440", "VoiceOverlap=1440",
                         "NoteNum=" + std::to_string(c.pitch - 3), "[#TRACKEND]"});
        EXPECT_EQ(Lines(Build({Sjis("かきゃん")}, options)), expected);
    }
}

TEST_F(UstBuilderTest, EachLineStartsAfreshInContinuousMode) {
    // Empty header and body templates leave only the generated lines to compare.
    const LineList ust = Build({Sjis("かっき"), Sjis("ん"), ""}, UstOptions{}, {}, {});
    // Section numbers run on through all three list lines, while the preceding vowel and the
    // choice of envelope start again: ん opens with a dash although き came before it in the list.
    EXPECT_EQ(Lines(ust),
              (Strings{
                  "[#0000]",
                  Sjis("Lyric=- か"),
                  "NoteNum=60",
                  kFirst,
                  // っ follows か; き follows っ, which has no vowel, so its lyric opens blank.
                  "[#0001]",
                  Sjis("Lyric=a っ"),
                  "NoteNum=60",
                  kMiddle,
                  "[#0002]",
                  Sjis("Lyric= き"),
                  "NoteNum=60",
                  kLast,
                  "[#0003]",
                  Sjis("Lyric=メトロ"),
                  "Envelope=0,0,35,0,100,100,0",
                  "PreUtterance=1440",
                  "VoiceOverlap=1440",
                  "NoteNum=57",
                  // A single unit gets the first envelope; the closing note is no previous unit.
                  "[#0004]",
                  Sjis("Lyric=- ん"),
                  "NoteNum=60",
                  kFirst,
                  "[#0005]",
                  Sjis("Lyric=メトロ"),
                  "Envelope=0,0,35,0,100,100,0",
                  "PreUtterance=480",
                  "VoiceOverlap=480",
                  "NoteNum=57",
                  // An empty line still gets its closing note, with span 0.
                  "[#0006]",
                  Sjis("Lyric=メトロ"),
                  "Envelope=0,0,35,0,100,100,0",
                  "PreUtterance=0",
                  "VoiceOverlap=0",
                  "NoteNum=57",
                  "[#TRACKEND]",
              }));
}

TEST_F(UstBuilderTest, ClosingSpanGrowsBy480UpTo3840) {
    // The span is 480 for each unit, held at 3840: 7 units give 3360, 8 give 3840, and 9 would
    // give 4320 but stay at 3840.
    const struct {
        int line;
        int units;
        std::string span;
    } cases[] = {{__LINE__, 0, "0"},    {__LINE__, 1, "480"},  {__LINE__, 7, "3360"},
                 {__LINE__, 8, "3840"}, {__LINE__, 9, "3840"}, {__LINE__, 30, "3840"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line;
        for (int k = 0; k < c.units; ++k) line += Sjis("た");
        const LineList ust = Build({line}, UstOptions{}, {}, {});
        // The count is unsigned, so with fewer than four lines the indexes below would wrap round
        // to huge values.
        ASSERT_GE(ust.Count(), 4u);
        // Counted from the end, the lines are the end mark, NoteNum, VoiceOverlap and
        // PreUtterance.
        EXPECT_EQ(ust[ust.Count() - 4], "PreUtterance=" + c.span);
        EXPECT_EQ(ust[ust.Count() - 3], "VoiceOverlap=" + c.span);
    }
}

TEST_F(UstBuilderTest, SectionHeadsGoPastFourDigits) {
    // An empty list line yields just a closing note, which is six lines without a body: head,
    // lyric, envelope, two spans and pitch. Section n therefore starts at index 6 * n, and the end
    // mark comes after 60006 lines.
    const LineList ust = Build(Strings(10'001, ""), UstOptions{}, {}, {});
    ASSERT_EQ(ust.Count(), 10'001u * 6 + 1);
    EXPECT_EQ(ust[0], "[#0000]");
    EXPECT_EQ(ust[6 * 42], "[#0042]");
    EXPECT_EQ(ust[6 * 9'999], "[#9999]");
    // Four digits are a minimum width, not a limit: the number after 9999 is written in full.
    EXPECT_EQ(ust[6 * 10'000], "[#10000]");
    EXPECT_EQ(ust[ust.Count() - 1], "[#TRACKEND]");
}

TEST_F(UstBuilderTest, TemplatesAreCopiedVerbatim) {
    // The empty line and the outer spaces in these templates must come through unchanged.
    const Strings header{"[#SETTING]", "", "Tempo=120"};
    const Strings body{"Length=480", "", " x = y "};
    // Without list lines there are no notes, so the body is not written at all and the end mark
    // follows the header directly.
    EXPECT_EQ(Lines(Build({}, UstOptions{}, header, body)),
              (Strings{"[#SETTING]", "", "Tempo=120", "[#TRACKEND]"}));
    UstOptions single;
    single.mode = UstMode::single;
    // The body comes right after each section head, ahead of the generated lines, and is repeated
    // for the closing note.
    EXPECT_EQ(Lines(Build({Sjis("あ")}, single, {}, body)),
              (Strings{"[#0000]", "Length=480", "", " x = y ", Sjis("Lyric=- あ"), "NoteNum=60",
                       "[#0001]", "Length=480", "", " x = y ", Sjis("Lyric=メトロ"),
                       "Envelope=0,0,35,0,100,100,0", "PreUtterance=480", "VoiceOverlap=480",
                       "NoteNum=57", "[#TRACKEND]"}));
    EXPECT_EQ(Lines(Build({}, UstOptions{}, {}, body)), Strings{"[#TRACKEND]"});
}

TEST_F(UstBuilderTest, PitchOutsideTheRangeFallsBackTo65) {
    // By 12 * (octave + 1) + semitone, D#1 is 27 and B7 is 107, and both are kept; D1 at 26 and C8
    // at 108 fall back to 65. Names without an octave fall back too. The closing pitch is taken
    // after the fallback and is not checked again: 65 gives 62, and 27 gives 24, below the lowest
    // pitch kept.
    const struct {
        int line;
        std::string name;
        std::string noteNum;
        std::string closing;
    } cases[] = {
        {__LINE__, "C1", "NoteNum=65", "NoteNum=62"},
        {__LINE__, "C#1", "NoteNum=65", "NoteNum=62"},
        {__LINE__, "D1", "NoteNum=65", "NoteNum=62"},
        {__LINE__, "D#1", "NoteNum=27", "NoteNum=24"},
        {__LINE__, "C6", "NoteNum=84", "NoteNum=81"},
        {__LINE__, "B7", "NoteNum=107", "NoteNum=104"},
        {__LINE__, "C8", "NoteNum=65", "NoteNum=62"},
        {__LINE__, "", "NoteNum=65", "NoteNum=62"},
        {__LINE__, "C", "NoteNum=65", "NoteNum=62"},
        {__LINE__, "C#", "NoteNum=65", "NoteNum=62"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        UstOptions options;
        options.noteName = c.name;
        const LineList ust = Build({Sjis("あ")}, options, {}, {});
        // With no header or body the first note is head, lyric, pitch, so its pitch is at index 2.
        EXPECT_EQ(ust[2], c.noteNum);
        EXPECT_EQ(ust[ust.Count() - 2], c.closing);
    }
}

TEST_F(UstBuilderTest, SavedFileHoldsTheBuiltBytesAndAFailedSaveKeepsTheOldOne) {
    const test::TempFolder folder;
    const std::string path = folder.File("out.ust");
    // Something must already be there for the save to replace; its bytes differ from any UST built
    // here.
    test::WriteBytes(path, "old\r\n");
    const Strings list(3000, Sjis("あかさたなはまや"));  // a UST of many write pieces
    SaveUstToFile(path, ListOf(list), UstOptions{}, ListOf({"H"}), ListOf({"B"}), boin_,
                  Overwrite::allow);
    // The helper's default templates are the same "H" and "B" that were passed to the save.
    EXPECT_EQ(test::ReadBytes(path), Build(list, UstOptions{}).Text());
    // No temporary or backup file may be left beside the result.
    EXPECT_EQ(test::NamesIn(folder.Path()), Strings{"out.ust"});

    // The folder in this path does not exist, so the file cannot be created and the error must
    // carry the path as given.
    const std::string missing = folder.File("missing/out.ust");
    EXPECT_THAT(
        [&] {
            SaveUstToFile(missing, ListOf(list), UstOptions{}, {}, {}, boin_, Overwrite::refuse);
        },
        ::testing::Throws<FileCreateError>(::testing::Property(&FileCreateError::Path, missing)));
    EXPECT_EQ(test::NamesIn(folder.Path()), Strings{"out.ust"});
}

TEST_F(UstBuilderTest, WriterKeepsItsOwnCopyOfTheOptions) {
    // Unlike the options, the templates are named locals that live until the writer has finished.
    const UstTemplate header(ListOf({"H"}));
    const UstTemplate body(ListOf({"B"}));
    std::string written;
    // A temporary whose life ends with the writer's construction: under AddressSanitizer a writer
    // that kept a reference to it would read a dead stack slot here.
    UstWriter writer(UstOptions{UstMode::single, false, "p", "s", "D4"}, header, body, boin_,
                     [&written](std::string_view piece) { written.append(piece); });
    writer.Line(Sjis("あ"));
    // The output is complete only after this call, so nothing is compared before it.
    writer.Finish();
    const LineList expected =
        Build({Sjis("あ")}, UstOptions{UstMode::single, false, "p", "s", "D4"});
    EXPECT_EQ(written, expected.Text());
}

// A CR, LF or NUL would end the "Lyric=" line early and put the rest into the UST as lines of its
// own; the streaming writer, which make uses, refuses it in the prefix or suffix as BuildUst does.
TEST_F(UstBuilderTest, WriterRefusesALineBreakOrNulInThePrefixOrSuffix) {
    const UstTemplate header(ListOf({"H"}));
    const UstTemplate body(ListOf({"B"}));
    // Each row puts one forbidden byte in either field. The length passed to std::string matters
    // in the NUL rows, since a plain literal would end at the NUL and leave it out.
    const struct {
        int line;
        std::string prefix;
        std::string suffix;
    } cases[] = {
        {__LINE__, "a\rb", ""}, {__LINE__, "\n", ""},         {__LINE__, std::string("a\0", 2), ""},
        {__LINE__, "", "\r"},   {__LINE__, "", "b\n[#0000]"}, {__LINE__, "", std::string("\0", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        UstOptions options;
        options.prefix = c.prefix;
        options.suffix = c.suffix;
        std::string written;
        // The constructor itself must throw, before any line is given to the writer.
        EXPECT_THROW(UstWriter(options, header, body, boin_,
                               [&written](std::string_view piece) { written.append(piece); }),
                     std::invalid_argument);
        // Not even the header may have gone out by then.
        EXPECT_EQ(written, "");
    }
}

// A line with a CR, LF or NUL (a NUL pasted into the window's editor) would make a UST that every
// reader stops short in; it is refused naming its line, and nothing of its notes goes out.
TEST_F(UstBuilderTest, ListLineWithALineBreakOrNulIsRefusedNamingIt) {
    const struct {
        int line;
        Strings list;
        std::string message;
    } cases[] = {
        {__LINE__,
         {std::string("\x82\xa0\0\x82\xa2", 5)},
         "改行（CR、LF）と NUL は使えません（リストの 1 行目）"},
        {__LINE__,
         {Sjis("あ"), Sjis("い"), std::string("\x82\xa4\r", 3)},
         "改行（CR、LF）と NUL は使えません（リストの 3 行目）"},
        {__LINE__,
         {Sjis("あ"), std::string("\n\x82\xa4", 3)},
         "改行（CR、LF）と NUL は使えません（リストの 2 行目）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // First the whole list at once, then the same list line by line, where the writer has to
        // keep the count itself to give the same number.
        EXPECT_THAT([&] { BuildUst(ListOf(c.list), UstOptions{}, {}, {}, boin_); },
                    ::testing::ThrowsMessage<TovaluneError>(::testing::StrEq(c.message)));
        const UstTemplate header(ListOf({"H"}));
        const UstTemplate body(ListOf({"B"}));
        std::string written;
        UstWriter writer(UstOptions{}, header, body, boin_,
                         [&written](std::string_view piece) { written.append(piece); });
        const std::size_t bad = c.list.size() - 1;
        for (std::size_t n = 0; n < bad; ++n) writer.Line(c.list[n]);
        EXPECT_THAT([&] { writer.Line(c.list[bad]); },
                    ::testing::ThrowsMessage<TovaluneError>(::testing::StrEq(c.message)));
        // The notes before the refused line are whole, and none of its own went out.
        writer.Finish();
        // For the one-line case this list is empty, so the output must be just the header and the
        // end mark. Finishing after a refusal has to work as if the bad line had never been given.
        Strings before(c.list.begin(), c.list.begin() + static_cast<std::ptrdiff_t>(bad));
        EXPECT_EQ(written, Build(before, UstOptions{}).Text());
    }
}

TEST(NoteNameToNum, ReadsLetterSharpAndOctave) {
    // C4 is 12 * (4 + 1) = 60 and F#2 is 36 + 6 = 42. No range applies at this level: C1 is 24
    // here, and the fallback to 65 belongs to the UST builder. A name without an octave digit
    // gives 0, an unknown or lower-case letter counts as C, and "C##4" gets no sharp at all.
    const struct {
        int line;
        std::string name;
        int num;
    } cases[] = {
        {__LINE__, "C4", 60},  {__LINE__, "C#4", 61}, {__LINE__, "A4", 69},
        {__LINE__, "C6", 84},  {__LINE__, "C1", 24},  {__LINE__, "B1", 35},
        {__LINE__, "E3", 52},  {__LINE__, "F#2", 42}, {__LINE__, "G0", 19},
        {__LINE__, "", 0},     {__LINE__, "C", 0},    {__LINE__, "Cx", 0},
        {__LINE__, "H4", 60},  {__LINE__, "c4", 60},  {__LINE__, "C##4", 60},
        {__LINE__, "Db4", 62},  // only "#" counts between letter and octave
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(NoteNameToNum(c.name), c.num);
    }
}

}  // namespace
}  // namespace tovalune
