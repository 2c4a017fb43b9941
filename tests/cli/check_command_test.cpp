// tovalune-cli check: its reports, exact, and its lyrics held to the UST that make writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli_test_support.h"
#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"
#include "tests/support/test_bytes.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunCli;
using test::Sjis;
using test::WriteBytes;
using Args = std::vector<std::string>;

// It adds nothing to its base and gives these tests a suite name of their own. The tests write
// c.txt, list.txt and the like by bare name and pass the same names to the command, so they rely
// on the base having set up the current folder.
class CheckTest : public test::InTemplateFolder {};

// The JSON of a list of one sound, あ, has these lines at its end in continuous mode.
std::string CoverageOfA(const std::string& missing) {
    // The argument is spliced in raw between the brackets, so it has to arrive quoted and
    // separated by commas, as kMissingAfterIToN is. The last two braces close the coverage object
    // and the whole report, so this must be the final piece of an expected JSON.
    return "  \"sounds\": [\"あ\"],\n"
           "  \"coverage\": {\"vowels\": [\"a\", \"i\", \"u\", \"e\", \"o\", \"n\"], \"missing\": "
           "[" +
           missing + "]}\n}\n";
}

// What every JSON report of c.txt in continuous mode with the dash begins with.
const std::string kContinuousHead =
    "{\n  \"version\": 1,\n  \"list\": \"c.txt\",\n  \"mode\": \"continuous\",\n  \"dash\": "
    "true,\n";

// The end of the JSON of a list with no sound, in continuous mode.
const std::string kNoSounds =
    "  \"sounds\": [],\n"
    "  \"coverage\": {\"vowels\": [\"a\", \"i\", \"u\", \"e\", \"o\", \"n\"], \"missing\": []}\n"
    "}\n";

// For a list whose one sound is あ and whose lyrics include "a あ": one of the six joins is there,
// and these five are left. The "- あ" at the start of a line fills none of them, since the dash is
// not a vowel.
const std::string kMissingAfterIToN = R"("i あ", "u あ", "e あ", "o あ", "n あ")";
// The text form of the same five joins. The raw string opens with a line break, which gives the
// blank line that sets this section off from the one before, so the text in front of it must end
// with its own line break.
const std::string kJoinsMissingAfterIToN = R"(
どの歌詞にもないつながり（母音と、その後に来ない音）:
  i  あ
  u  あ
  e  あ
  o  あ
  n  あ
)";

// Each row is a small list with the complete reports expected for it, compared byte for byte, so a
// change to any label, space or order in the output shows up here. The exit code follows the
// findings: 0 in the rows that have none, 1 in the others. Repeated lyrics and missing joins are
// reported too, but do not raise it.
TEST_F(CheckTest, EachFindingKindIsReportedInTextAndJson) {
    // One row of the table: a list, the options to check it with, and what must come out in both
    // formats.
    struct Case {
        // Holds __LINE__, so that a failure inside the shared loop can be traced to the row it
        // belongs to.
        int line;
        std::string list;  // the bytes of c.txt
        // Placed after the file name in both runs, so the text and the JSON report are made with
        // the same settings.
        Args options;
        // Expected of both runs: the format must not change the exit code.
        int code;
        std::string text;
        std::string json;
    };
    // The first row shows how the figures come about. あ and ああ give the lyrics "- あ", "- あ" and "a
    // あ": 3 notes, 2 different lyrics, 1 of them repeated. The closing メトロ of each line is counted
    // apart. One sound times six vowels makes 6 joins, of which "a あ" is present, so 5 are
    // missing. In the single mode row, か and き start sounds and drop out of the unused kana, which
    // leaves 71 hiragana and 74 katakana, the 145 of the report.
    const Case cases[] = {
        {__LINE__,
         Sjis("あ\r\nああ"),
         {},
         0,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            2\n"
         "ノート        3（ほかに行ごとの「メトロ」が 2）\n"
         "歌詞          2 種類（2 回以上あるもの 1 種類）\n"
         "音            1 種類\n"
         "つながり      音 1 種類と母音 6 の 6 通りのうち 5 通りがありません\n"
         "指摘          0 件\n"
         "\n"
         "2 回以上ある歌詞:\n"
         "  2 回  「- あ」\n" +
             kJoinsMissingAfterIToN,
         kContinuousHead +
             "  \"lines\": 2,\n"
             "  \"notes\": 3,\n"
             "  \"findings\": [],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あ\", \"count\": 2},\n"
             "    {\"lyric\": \"a あ\", \"count\": 1}\n"
             "  ],\n" +
             CoverageOfA(kMissingAfterIToN)},
        {__LINE__,
         Sjis("あ\r\nい\r\nあ\r\nあ"),
         {},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            4\n"
         "ノート        4（ほかに行ごとの「メトロ」が 4）\n"
         "歌詞          2 種類（2 回以上あるもの 1 種類）\n"
         "音            2 種類\n"
         "つながり      音 2 種類と母音 6 の 12 通りのうち 12 通りがありません\n"
         "指摘          1 件\n"
         "\n"
         "指摘:\n"
         "  1、3、4 行目  「あ」が 3 回あります\n"
         "\n"
         "2 回以上ある歌詞:\n"
         "  3 回  「- あ」\n"
         "\n"
         "どの歌詞にもないつながり（母音と、その後に来ない音）:\n"
         "  a  あ、い\n"
         "  i  あ、い\n"
         "  u  あ、い\n"
         "  e  あ、い\n"
         "  o  あ、い\n"
         "  n  あ、い\n",
         kContinuousHead +
             "  \"lines\": 4,\n"
             "  \"notes\": 4,\n"
             "  \"findings\": [\n"
             "    {\"kind\": \"duplicate\", \"lines\": [1, 3, 4], \"text\": \"あ\"}\n"
             "  ],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あ\", \"count\": 3},\n"
             "    {\"lyric\": \"- い\", \"count\": 1}\n"
             "  ],\n"
             "  \"sounds\": [\"あ\", \"い\"],\n"
             "  \"coverage\": {\"vowels\": [\"a\", \"i\", \"u\", \"e\", \"o\", \"n\"], "
             "\"missing\": "
             "[\"a あ\", \"a い\", \"i あ\", \"i い\", \"u あ\", \"u い\", \"e あ\", \"e い\", "
             "\"o あ\", \"o い\", \"n あ\", \"n い\"]}\n"
             "}\n"},
        // A blank and a single-byte letter: the letter stays in the lyric before the blank.
        {__LINE__,
         Sjis("あa　あ "),
         {},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            1\n"
         "ノート        2（ほかに行ごとの「メトロ」が 1）\n"
         "歌詞          2 種類\n"
         "音            0 種類\n"
         "つながり      音 0 種類と母音 6 の 0 通りのうち 0 通りがありません\n"
         "指摘          1 件\n"
         "\n"
         "指摘:\n"
         "  1 行目  「あa　あ 」に半角文字と空白があります（clean で「あ」「あ」になります）\n",
         kContinuousHead +
             "  \"lines\": 1,\n"
             "  \"notes\": 2,\n"
             "  \"findings\": [\n"
             "    {\"kind\": \"clean\", \"lines\": [1], \"text\": \"あa　あ \", \"cleaned\": "
             "[\"あ\", \"あ\"]}\n"
             "  ],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あa　\", \"count\": 1},\n"
             "    {\"lyric\": \"a あ \", \"count\": 1}\n"
             "  ],\n" +
             kNoSounds},
        {__LINE__,
         Sjis("あ漢ー"),
         {},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            1\n"
         "ノート        1（ほかに行ごとの「メトロ」が 1）\n"
         "歌詞          1 種類\n"
         "音            0 種類\n"
         "つながり      音 0 種類と母音 6 の 0 通りのうち 0 通りがありません\n"
         "指摘          1 件\n"
         "\n"
         "指摘:\n"
         "  1 行目  「あ漢ー」に仮名でない文字「漢」があり、歌詞「- あ漢ー」になります\n",
         kContinuousHead +
             "  \"lines\": 1,\n"
             "  \"notes\": 1,\n"
             "  \"findings\": [\n"
             "    {\"kind\": \"not_kana\", \"lines\": [1], \"text\": \"あ漢ー\", \"characters\": "
             "[\"漢\"], \"lyrics\": [\"- あ漢ー\"]}\n"
             "  ],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あ漢ー\", \"count\": 1}\n"
             "  ],\n" +
             kNoSounds},
        // An empty line between two; the final break adds none.
        {__LINE__,
         Sjis("あ\r\n\r\nああ\r\n"),
         {},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            3\n"
         "ノート        3（ほかに行ごとの「メトロ」が 3）\n"
         "歌詞          2 種類（2 回以上あるもの 1 種類）\n"
         "音            1 種類\n"
         "つながり      音 1 種類と母音 6 の 6 通りのうち 5 通りがありません\n"
         "指摘          1 件\n"
         "\n"
         "指摘:\n"
         "  2 行目  空の行です（前にノートのない「メトロ」になります）\n"
         "\n"
         "2 回以上ある歌詞:\n"
         "  2 回  「- あ」\n" +
             kJoinsMissingAfterIToN,
         kContinuousHead +
             "  \"lines\": 3,\n"
             "  \"notes\": 3,\n"
             "  \"findings\": [\n"
             "    {\"kind\": \"empty\", \"lines\": [2], \"text\": \"\"}\n"
             "  ],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あ\", \"count\": 2},\n"
             "    {\"lyric\": \"a あ\", \"count\": 1}\n"
             "  ],\n" +
             CoverageOfA(kMissingAfterIToN)},
        // Eight sounds are no finding, nine are.
        {__LINE__,
         Sjis("ああああああああ\r\nあああああああああ"),
         {},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            2\n"
         "ノート        17（ほかに行ごとの「メトロ」が 2）\n"
         "歌詞          2 種類（2 回以上あるもの 2 種類）\n"
         "音            1 種類\n"
         "つながり      音 1 種類と母音 6 の 6 通りのうち 5 通りがありません\n"
         "指摘          1 件\n"
         "\n"
         "指摘:\n"
         "  2 行目  「あああああああああ」は 9 音です（終わりのノートの長さは 8 音で止まります）\n"
         "\n"
         "2 回以上ある歌詞:\n"
         "   2 回  「- あ」\n"
         "  15 回  「a あ」\n" +
             kJoinsMissingAfterIToN,
         kContinuousHead +
             "  \"lines\": 2,\n"
             "  \"notes\": 17,\n"
             "  \"findings\": [\n"
             "    {\"kind\": \"long\", \"lines\": [2], \"text\": \"あああああああああ\", "
             "\"sounds\": "
             "9}\n"
             "  ],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あ\", \"count\": 2},\n"
             "    {\"lyric\": \"a あ\", \"count\": 15}\n"
             "  ],\n" +
             CoverageOfA(kMissingAfterIToN)},
        // っ has no vowel: the sound after it is joined by a blank alone.
        {__LINE__,
         Sjis("あっあ"),
         {"--no-dash"},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」なし\n"
         "行            1\n"
         "ノート        3（ほかに行ごとの「メトロ」が 1）\n"
         "歌詞          3 種類\n"
         "音            2 種類\n"
         "つながり      音 2 種類と母音 6 の 12 通りのうち 11 通りがありません\n"
         "指摘          1 件\n"
         "\n"
         "指摘:\n"
         "  1 行目  「あっあ」の歌詞「 あ」は空白で始まります（前の音に母音がありません）\n"
         "\n"
         "どの歌詞にもないつながり（母音と、その後に来ない音）:\n"
         "  a  あ\n"
         "  i  あ、っ\n"
         "  u  あ、っ\n"
         "  e  あ、っ\n"
         "  o  あ、っ\n"
         "  n  あ、っ\n",
         "{\n"
         "  \"version\": 1,\n"
         "  \"list\": \"c.txt\",\n"
         "  \"mode\": \"continuous\",\n"
         "  \"dash\": false,\n"
         "  \"lines\": 1,\n"
         "  \"notes\": 3,\n"
         "  \"findings\": [\n"
         "    {\"kind\": \"blank_join\", \"lines\": [1], \"text\": \"あっあ\", \"lyrics\": [\" "
         "あ\"]}\n"
         "  ],\n"
         "  \"lyrics\": [\n"
         "    {\"lyric\": \"あ\", \"count\": 1},\n"
         "    {\"lyric\": \"a っ\", \"count\": 1},\n"
         "    {\"lyric\": \" あ\", \"count\": 1}\n"
         "  ],\n"
         "  \"sounds\": [\"あ\", \"っ\"],\n"
         "  \"coverage\": {\"vowels\": [\"a\", \"i\", \"u\", \"e\", \"o\", \"n\"], \"missing\": "
         "[\"a あ\", \"i あ\", \"i っ\", \"u あ\", \"u っ\", \"e あ\", \"e っ\", \"o あ\", "
         "\"o っ\", \"n あ\", \"n っ\"]}\n"
         "}\n"},
        // In single mode no lyric begins with a blank, and every kana of the table that starts a
        // sound elsewhere but not in the list is named.
        {__LINE__,
         Sjis("かっきゃ"),
         {"--mode", "single"},
         0,
         "録音リスト          c.txt\n"
         "歌詞の作り方        単独音、「- 」付き\n"
         "行                  1\n"
         "ノート              3（ほかに行ごとの「メトロ」が 1）\n"
         "歌詞                3 種類\n"
         "音                  3 種類\n"
         "音の始めにない仮名  145 文字\n"
         "指摘                0 件\n"
         "\n"
         "音の始めにない仮名:\n"
         "  ひらがな  あ、い、う、え、お、が、ぎ、く、ぐ、け、げ、こ、ご、さ、ざ、し、じ、す、"
         "ず、せ、ぜ、そ、ぞ、た、だ、ち、ぢ、つ、づ、て、で、と、ど、な、に、ぬ、ね、の、は、ば、"
         "ぱ、ひ、び、ぴ、ふ、ぶ、ぷ、へ、べ、ぺ、ほ、ぼ、ぽ、ま、み、む、め、も、や、ゆ、よ、ら、"
         "り、る、れ、ろ、わ、ゐ、ゑ、を、ん\n"
         "  カタカナ  すべて（74 文字）\n",
         "{\n"
         "  \"version\": 1,\n"
         "  \"list\": \"c.txt\",\n"
         "  \"mode\": \"single\",\n"
         "  \"dash\": true,\n"
         "  \"lines\": 1,\n"
         "  \"notes\": 3,\n"
         "  \"findings\": [],\n"
         "  \"lyrics\": [\n"
         "    {\"lyric\": \"- か\", \"count\": 1},\n"
         "    {\"lyric\": \"- っ\", \"count\": 1},\n"
         "    {\"lyric\": \"- きゃ\", \"count\": 1}\n"
         "  ],\n"
         "  \"sounds\": [\"か\", \"っ\", \"きゃ\"],\n"
         "  \"unused_kana\": [\"あ\", \"い\", \"う\", \"え\", \"お\", \"が\", \"ぎ\", \"く\", "
         "\"ぐ\", \"け\", \"げ\", \"こ\", \"ご\", \"さ\", \"ざ\", \"し\", \"じ\", \"す\", \"ず\", "
         "\"せ\", \"ぜ\", \"そ\", \"ぞ\", \"た\", \"だ\", \"ち\", \"ぢ\", \"つ\", \"づ\", \"て\", "
         "\"で\", \"と\", \"ど\", \"な\", \"に\", \"ぬ\", \"ね\", \"の\", \"は\", \"ば\", \"ぱ\", "
         "\"ひ\", \"び\", \"ぴ\", \"ふ\", \"ぶ\", \"ぷ\", \"へ\", \"べ\", \"ぺ\", \"ほ\", \"ぼ\", "
         "\"ぽ\", \"ま\", \"み\", \"む\", \"め\", \"も\", \"や\", \"ゆ\", \"よ\", \"ら\", \"り\", "
         "\"る\", \"れ\", \"ろ\", \"わ\", \"ゐ\", \"ゑ\", \"を\", \"ん\", \"ア\", \"イ\", \"ウ\", "
         "\"エ\", \"オ\", \"カ\", \"ガ\", \"キ\", \"ギ\", \"ク\", \"グ\", \"ケ\", \"ゲ\", \"コ\", "
         "\"ゴ\", \"サ\", \"ザ\", \"シ\", \"ジ\", \"ス\", \"ズ\", \"セ\", \"ゼ\", \"ソ\", \"ゾ\", "
         "\"タ\", \"ダ\", \"チ\", \"ヂ\", \"ツ\", \"ヅ\", \"テ\", \"デ\", \"ト\", \"ド\", \"ナ\", "
         "\"ニ\", \"ヌ\", \"ネ\", \"ノ\", \"ハ\", \"バ\", \"パ\", \"ヒ\", \"ビ\", \"ピ\", \"フ\", "
         "\"ブ\", \"プ\", \"ヘ\", \"ベ\", \"ペ\", \"ホ\", \"ボ\", \"ポ\", \"マ\", \"ミ\", \"ム\", "
         "\"メ\", \"モ\", \"ヤ\", \"ユ\", \"ヨ\", \"ラ\", \"リ\", \"ル\", \"レ\", \"ロ\", \"ワ\", "
         "\"ヰ\", \"ヱ\", \"ヲ\", \"ン\", \"ヴ\"]\n"
         "}\n"},
        // A tab, a quote and a pair that does not decode: escaped for the terminal, and in JSON
        // as JSON escapes them (the pair as the code point that stands for it, U+F8540).
        {__LINE__,
         Sjis("あ") + "\t\"\x85\x40",
         {},
         1,
         "録音リスト    c.txt\n"
         "歌詞の作り方  連続音、「- 」付き\n"
         "行            1\n"
         "ノート        1（ほかに行ごとの「メトロ」が 1）\n"
         "歌詞          1 種類\n"
         "音            0 種類\n"
         "つながり      音 0 種類と母音 6 の 0 通りのうち 0 通りがありません\n"
         "指摘          2 件\n"
         "\n"
         "指摘:\n"
         "  1 行目  「あ\\t\"\\x85\\x40」に半角文字があります（clean "
         "で「あ\\x85\\x40」になります）\n"
         "  1 行目  「あ\\t\"\\x85\\x40」に仮名でない文字「\\x85\\x40」があり、歌詞"
         "「- あ\\t\"\\x85\\x40」になります\n",
         kContinuousHead +
             "  \"lines\": 1,\n"
             "  \"notes\": 1,\n"
             "  \"findings\": [\n"
             "    {\"kind\": \"clean\", \"lines\": [1], \"text\": \"あ\\t\\\"\U000F8540\", "
             "\"cleaned\": "
             "[\"あ\U000F8540\"]},\n"
             "    {\"kind\": \"not_kana\", \"lines\": [1], \"text\": \"あ\\t\\\"\U000F8540\", "
             "\"characters\": [\"\U000F8540\"], \"lyrics\": [\"- あ\\t\\\"\U000F8540\"]}\n"
             "  ],\n"
             "  \"lyrics\": [\n"
             "    {\"lyric\": \"- あ\\t\\\"\U000F8540\", \"count\": 1}\n"
             "  ],\n" +
             kNoSounds},
    };
    // All rows share the name c.txt, because the expected reports contain it. Each turn overwrites
    // the file before running the command, so no row sees the list of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("c.txt", c.list);
        Args args{"check", "c.txt"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Outcome r = RunCli(args);
        EXPECT_EQ(r.code, c.code);
        // Findings belong to the report on stdout. Even when they make the exit code 1, nothing
        // may appear on stderr.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.text);

        // The format is added to the arguments of the first run, so the second reads the same file
        // with the same options and differs in its output format alone.
        args.insert(args.end(), {"--format", "json"});
        r = RunCli(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.json);
    }
}

// What check's JSON must hold of a UST: the numbers of lines and notes, and the "lyrics" block,
// every "Lyric=" of the UST but the closing notes', each once in first-seen order with its count.
struct UstLyrics {
    // A piece of JSON text, not a number: the "lines" and "notes" entries, laid out with the
    // indentation and line breaks of check's report so that it can be searched for as it stands.
    std::string counts;
    // The whole "lyrics" entry in the same layout, including its closing bracket, comma and line
    // break.
    std::string lyrics;
};

// Takes the UST as make prints it, in Shift-JIS, and works out the figures from its lines alone,
// without using anything check reports. A line of the list ends in one closing note, so the number
// of closing notes stands for the number of lines, and the other "Lyric=" lines are the notes.
UstLyrics LyricsOfUst(const std::string& ust) {
    LineList lines;
    lines.SetText(ust);
    // Encoded as Shift-JIS because it is compared with the undecoded bytes of the UST.
    const std::string closing = Sjis("Lyric=メトロ");
    std::vector<std::pair<std::string, std::size_t>> lyrics;
    std::size_t notes = 0;
    std::size_t closingNotes = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        // This test has to come before the one for the prefix: a closing note also starts with
        // "Lyric=" and would otherwise be counted as a note and listed among the lyrics.
        if (line == closing) {
            ++closingNotes;
            continue;
        }
        if (!line.starts_with("Lyric=")) continue;
        ++notes;
        // The 6 is the length of "Lyric=". Everything after it is kept, including a leading blank,
        // which is part of a lyric such as " あ". It is decoded here because the JSON it will be
        // compared with is UTF-8.
        const std::string lyric = DecodeCp932ToUtf8(line.substr(6));
        // A search through a vector rather than a sorted map, since the report lists lyrics in the
        // order they first appear and sorting would lose that order.
        auto it = std::find_if(lyrics.begin(), lyrics.end(),
                               [&lyric](const auto& entry) { return entry.first == lyric; });
        if (it == lyrics.end()) {
            lyrics.emplace_back(lyric, 1);
        } else {
            ++it->second;
        }
    }
    // Ends with a comma and a line break, so that the caller can append the name of the entry that
    // must come next.
    const std::string counts = "  \"lines\": " + std::to_string(closingNotes) +
                               ",\n  \"notes\": " + std::to_string(notes) + ",\n";
    std::string entries;
    for (const auto& [lyric, count] : lyrics) {
        std::string quoted;
        for (const char ch : lyric) {
            // Going byte by byte is sound because the lyric is already UTF-8, where the bytes of a
            // longer character are never a quote or a backslash. In Shift-JIS the second byte of a
            // character such as ソ equals a backslash and would be escaped by mistake. Control
            // characters are not escaped here, so the fixtures must have none in their lyrics.
            if (ch == '"' || ch == '\\') quoted += '\\';
            quoted += ch;
        }
        // The separator goes in front of every entry but the first, which leaves no comma after
        // the last one. A lyric seen twice becomes {"lyric": "a あ", "count": 2}, indented by four
        // spaces.
        entries += std::string(entries.empty() ? "" : ",\n") + "    {\"lyric\": \"" + quoted +
                   "\", \"count\": " + std::to_string(count) + "}";
    }
    // With no lyrics the entry is written as [] on one line, in the way check writes an empty
    // list, and not as a pair of brackets on separate lines.
    return {counts,
            entries.empty() ? "  \"lyrics\": [],\n" : "  \"lyrics\": [\n" + entries + "\n  ],\n"};
}

// Holds check to the real output of make instead of to fixed text. If the rules for lyrics change
// in one command and not in the other, this fails, while a change made to both passes without new
// expected values.
TEST_F(CheckTest, LyricsAndCountsAreThoseOfTheUstMakeWrites) {
    // The fixtures are located through this build-time path because the current folder is the
    // test's own and not the source tree.
    const fs::path source = TOVALUNE_SOURCE_DIR;
    const std::vector<fs::path> fixtures = {
        source / "examples" / "reclist.txt",
        source / "tests" / "gui" / "data" / "kana_list.txt",
        source / "tests" / "cli" / "data" / "vcv_list.txt",
        source / "tests" / "cli" / "data" / "cv_list_utf8.txt",
    };
    // Both modes, each with and without the dash; leaving out the mode gives the continuous one.
    const std::vector<Args> choices = {
        {}, {"--no-dash"}, {"--mode", "single"}, {"--mode", "single", "--no-dash"}};
    for (const fs::path& fixture : fixtures) {
        SCOPED_TRACE(fixture.string());
        // Both commands read this copy, so they are sure to be given the same bytes.
        WriteBytes("list.txt", test::ReadBytes(fixture));
        for (const Args& options : choices) {
            // The first choice is empty, and back() must not be called on an empty vector.
            SCOPED_TRACE(options.empty() ? "" : options.back());
            Args make{"make", "list.txt"};
            make.insert(make.end(), options.begin(), options.end());
            const Outcome ust = RunCli(make);
            // An assertion that ends the test: without a UST from make there is nothing to compare
            // the report with.
            ASSERT_EQ(ust.code, 0);
            Args check{"check", "list.txt", "--format", "json"};
            check.insert(check.end(), options.begin(), options.end());
            const Outcome json = RunCli(check);
            // A fixture may or may not have findings, so 0 and 1 are both accepted; 2 would mean
            // that the command line was refused. A list that failed to load would also give 1, but
            // the searches below would then find no report.
            EXPECT_NE(json.code, 2);
            // Between the notes and the lyrics stand the findings.
            const UstLyrics expected = LyricsOfUst(ust.out);
            // The name of the next entry is part of the search text, so the counts must stand
            // directly before the findings.
            EXPECT_NE(json.out.find(expected.counts + "  \"findings\": "), std::string::npos)
                << json.out;
            // Tied down at both ends: the bracket closes the findings and "sounds" follows. An
            // extra lyric before or after the expected ones would break the match, which a search
            // for the entries alone would not notice.
            EXPECT_NE(json.out.find("],\n" + expected.lyrics + "  \"sounds\": "), std::string::npos)
                << json.out;
        }
    }
}

// Five sounds and six vowels make 30 joins. The list has four of them, so 26 must be named. Lines
// are not joined to each other: さ ends one line and ん starts the next, yet "a ん" is missing.
TEST_F(CheckTest, CoverageNamesEveryJoinNoLyricHas) {
    // あかあさ gives a か, a あ, a さ; んあ gives n あ; きゃあ gives a あ again.
    WriteBytes("vcv.txt", Sjis("あかあさ\r\nんあ\r\nきゃあ\r\n"));
    const Outcome r = RunCli({"check", "vcv.txt", "--format", "json"});
    // Missing joins are no finding, so the exit code stays 0 however many there are.
    EXPECT_EQ(r.code, 0);
    // The sounds come in the order they first appear, and the joins go vowel by vowel with the
    // sounds in that same order. The search text runs to the end of the report, so no further join
    // can follow the last one.
    EXPECT_NE(r.out.find("  \"sounds\": [\"あ\", \"か\", \"さ\", \"ん\", \"きゃ\"],\n"
                         "  \"coverage\": {\"vowels\": [\"a\", \"i\", \"u\", \"e\", \"o\", \"n\"], "
                         "\"missing\": [\"a ん\", \"a きゃ\", "
                         "\"i あ\", \"i か\", \"i さ\", \"i ん\", \"i きゃ\", "
                         "\"u あ\", \"u か\", \"u さ\", \"u ん\", \"u きゃ\", "
                         "\"e あ\", \"e か\", \"e さ\", \"e ん\", \"e きゃ\", "
                         "\"o あ\", \"o か\", \"o さ\", \"o ん\", \"o きゃ\", "
                         "\"n か\", \"n さ\", \"n ん\", \"n きゃ\"]}\n}\n"),
              std::string::npos)
        << r.out;
}

// Covers the two sides of reading: a marked UTF-8 list that loads, and lists that do not load, for
// which check must behave as make does.
TEST_F(CheckTest, ReadsTheListAsMakeDoes) {
    // A UTF-8 list's findings show its own characters: U+301C stays, though its lyric, made from
    // Shift-JIS 81 60, reads back as U+FF5E.
    WriteBytes("utf8.txt", "\xEF\xBB\xBFふぁ〜\n");
    Outcome r = RunCli({"check", "utf8.txt", "--format", "json"});
    EXPECT_EQ(r.code, 1);
    // The wave dashes here look alike but are different characters: "text" has U+301C as in the
    // file, "characters" and "lyrics" have U+FF5E. Replacing one by the other while editing would
    // make the test fail.
    EXPECT_NE(r.out.find("{\"kind\": \"not_kana\", \"lines\": [1], \"text\": \"ふぁ〜\", "
                         "\"characters\": [\"～\"], \"lyrics\": [\"- ふぁ～\"]}"),
              std::string::npos)
        << r.out;

    // A file that cannot be read fails as it fails make, and nothing is reported.
    WriteBytes("bad.txt", "あ\nゔ\n");
    // The first list has a usable line before ゔ, which Shift-JIS cannot express, so it also shows
    // that no partial report is printed for what came before the failure. The second file is never
    // created.
    for (const std::string list : {"bad.txt", "none.txt"}) {
        SCOPED_TRACE(list);
        r = RunCli({"check", list});
        // Findings give 1 as well; what tells a failure apart is the empty stdout and the message
        // on stderr.
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        // Keeps the next comparison meaningful, since two empty messages would also be equal.
        EXPECT_NE(r.err, "");
        // Compared with what make says about the same file and not with fixed wording, so the
        // message may be reworded as long as both commands agree.
        EXPECT_EQ(r.err, RunCli({"make", list}).err);
    }
}

}  // namespace
}  // namespace tovalune
