// tovalune-cli check: its findings, one per cause, its report, its exit status, and its figures
// held to the UST that make writes and to what clean leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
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
using Lines = std::vector<std::string>;

// It adds nothing to its base and gives these tests a suite name of their own. The tests write
// c.txt, list.txt and the like by bare name and pass the same names to the command, so they rely
// on the base having set up the current folder.
class CheckTest : public test::InTemplateFolder {};

// The text between from and to in text, both left out; empty when either is missing.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) return "";
    const std::size_t end = text.find(to, start + from.size());
    if (end == std::string::npos) return "";
    return text.substr(start + from.size(), end - start - from.size());
}

// The findings of a JSON report, one a line.
Lines JsonFindings(const std::string& json) {
    Lines lines;
    std::istringstream in(Between(json, "  \"findings\": [", "  \"counts\": "));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("    {")) {
            if (line.ends_with(",")) line.pop_back();
            lines.push_back(line.substr(4));
        }
    }
    return lines;
}

// The text report's lines that start with prefix.
Lines LinesStartingWith(const std::string& text, std::string_view prefix) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
}

// The text report's overview: one line for each kind of finding.
Lines Overview(const std::string& text) {
    Lines lines;
    for (const std::string_view severity : {"  エラー", "  警告", "  情報"}) {
        for (const std::string& line : LinesStartingWith(text, severity)) lines.push_back(line);
    }
    return lines;
}

// The text report's findings: the lines of "N 行目".
Lines Details(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(" 行目  ");
        if (line.starts_with("  ") && at != std::string::npos &&
            line.find_first_not_of(" 0123456789") == at + 1) {
            lines.push_back(line.substr(2));
        }
    }
    return lines;
}

// Each row: a small list, its findings as JSON has them, and the text's overview and findings.
TEST_F(CheckTest, EachCauseGivesOneFindingPerLine) {
    struct Case {
        int line;
        std::string list;  // the bytes of c.txt
        Args options;
        int code;
        Lines json;      // the findings of the JSON report
        Lines overview;  // the text's lines of each kind
        Lines details;   // the text's findings
    };
    const std::string leadingMark = "clean で消えます（このままでは次の歌詞が空白で始まります）";
    const std::string trailing =
        "歌詞の終わりに残り、UST を読むソフトによって扱いが違います（clean で消えます）";
    const Case cases[] = {
        // The leading "_" of a continuous list: one finding a line, its consequences with it,
        // grouped into one line of the overview.
        {__LINE__,
         Sjis("_あかさ\r\n_かさた\r\n_さ"),
         {},
         0,
         {R"({"kind": "leading_mark", "severity": "warning", "line": 1, "text": "_あかさ", "characters": ["_"], "lyrics": [" あ"], "cleaned": ["あかさ"], "new_empty_lines": 0})",
          R"({"kind": "leading_mark", "severity": "warning", "line": 2, "text": "_かさた", "characters": ["_"], "lyrics": [" か"], "cleaned": ["かさた"], "new_empty_lines": 0})",
          R"({"kind": "leading_mark", "severity": "warning", "line": 3, "text": "_さ", "characters": ["_"], "lyrics": [" さ"], "cleaned": ["さ"], "new_empty_lines": 0})"},
         {"  警告    行頭の「_」: 3 行（1–3 行目）— " + leadingMark},
         {"1 行目  「_あかさ」の行頭に半角文字「_」があります。歌詞「 あ」は空白で始まります。"
          "clean で「あかさ」になります",
          "2 行目  「_かさた」の行頭に半角文字「_」があります。歌詞「 か」は空白で始まります。"
          "clean で「かさた」になります",
          "3 行目  「_さ」の行頭に半角文字「_」があります。歌詞「 さ」は空白で始まります。"
          "clean で「さ」になります"}},
        // What clean makes of each line is its own: the empty rest after a final blank is
        // clean's on the first line, not on the last.
        {__LINE__,
         Sjis("あ か \r\n_い\r\nう \r\n"),
         {},
         0,
         {R"({"kind": "blank", "severity": "warning", "line": 1, "text": "あ か ", "lyrics": ["- あ "], "cleaned": ["あ", "か", ""], "new_empty_lines": 1})",
          R"({"kind": "trailing_blank", "severity": "warning", "line": 1, "text": "あ か ", "lyrics": ["a か "], "cleaned": ["あ", "か", ""], "new_empty_lines": 0})",
          R"({"kind": "leading_mark", "severity": "warning", "line": 2, "text": "_い", "characters": ["_"], "lyrics": [" い"], "cleaned": ["い"], "new_empty_lines": 0})",
          R"({"kind": "trailing_blank", "severity": "warning", "line": 3, "text": "う ", "lyrics": ["- う "], "cleaned": ["う"], "new_empty_lines": 0})"},
         {"  警告    行頭の「_」: 1 行（2 行目）— " + leadingMark,
          "  警告    行の中の空白: 1 行（1 行目）— clean でそこから行が分かれます",
          "  警告    行末の空白とタブ: 2 行（1、3 行目）— " + trailing},
         {"2 行目  「_い」の行頭に半角文字「_」があります。歌詞「 い」は空白で始まります。clean で"
          "「い」になります",
          "1 行目  「あ か 」に空白があります。歌詞「- あ 」は空白で終わります。clean "
          "で「あ」「か」"
          "の 2 行と空の行 1 行になります",
          "1 行目  「あ か 」は空白かタブで終わります。歌詞「a か 」も同じです。clean "
          "で「あ」「か」"
          "の 2 行と空の行 1 行になります",
          "3 行目  「う 」は空白かタブで終わります。歌詞「- う 」も同じです。clean で「う」になり"
          "ます"}},
        // A mark at the end hides no sound (see CoverageIsOfTheListAsRecorded).
        {__LINE__,
         Sjis("えんええおえあえR"),
         {},
         0,
         {R"({"kind": "single_byte", "severity": "warning", "line": 1, "text": "えんええおえあえR", "characters": ["R"], "cleaned": ["えんええおえあえ"], "new_empty_lines": 0})"},
         {"  警告    半角文字「R」: 1 行（1 行目）— clean で消えます"},
         {"1 行目  「えんええおえあえR」に半角文字「R」があります。clean で「えんええおえあえ」に"
          "なります"}},
        // Eight sounds after a "_" are no long line; nine sounds are.
        {__LINE__,
         Sjis("_ああああああああ\r\nあああああああああ"),
         {},
         0,
         {R"({"kind": "leading_mark", "severity": "warning", "line": 1, "text": "_ああああああああ", "characters": ["_"], "lyrics": [" あ"], "cleaned": ["ああああああああ"], "new_empty_lines": 0})",
          R"({"kind": "long", "severity": "info", "line": 2, "text": "あああああああああ", "sounds": 9})"},
         {"  警告    行頭の「_」: 1 行（1 行目）— " + leadingMark,
          "  情報    9 音以上の行: 1 行（2 行目）— 終わりのノートの PreUtterance と VoiceOverlap "
          "は 8 音分で止まります"},
         {"1 行目  「_ああああああああ」の行頭に半角文字「_」があります。歌詞「 あ」は空白で始ま"
          "ります。clean で「ああああああああ」になります",
          "2 行目  「あああああああああ」は 9 音です"}},
        // A romaji list: nothing to sing, an error; clean would leave empty lines only.
        {__LINE__,
         "a\r\nka\r\n",
         {},
         1,
         {R"({"kind": "single_byte", "severity": "warning", "line": 1, "text": "a", "characters": ["a"], "cleaned": [""], "new_empty_lines": 1})",
          R"({"kind": "single_byte", "severity": "warning", "line": 2, "text": "ka", "characters": ["k", "a"], "cleaned": [""], "new_empty_lines": 1})",
          R"({"kind": "no_sounds", "severity": "error", "line": null})"},
         {"  エラー  仮名の音がない: UST に歌う音がありません",
          "  警告    半角文字「a」「k」: 2 行（1–2 行目）— clean で消えます"},
         {"1 行目  「a」に半角文字「a」があります。clean で空の行になります",
          "2 行目  「ka」に半角文字「k」「a」があります。clean で空の行になります"}},
        // A tab at the end stays in the lyric, which UST readers take differently.
        {__LINE__,
         Sjis("あか\t\r\nさ"),
         {},
         0,
         {R"({"kind": "trailing_blank", "severity": "warning", "line": 1, "text": "あか\t", "lyrics": ["a か\t"], "cleaned": ["あか"], "new_empty_lines": 0})"},
         {"  警告    行末の空白とタブ: 1 行（1 行目）— " + trailing},
         {"1 行目  「あか\\t」は空白かタブで終わります。歌詞「a か\\t」も同じです。clean で「あか」"
          "になります"}},
        // Two blanks in a row: clean makes an empty line between.
        {__LINE__,
         Sjis("あ  か\r\nさ"),
         {},
         0,
         {R"({"kind": "blank", "severity": "warning", "line": 1, "text": "あ  か", "lyrics": ["- あ  "], "cleaned": ["あ", "", "か"], "new_empty_lines": 1})"},
         {"  警告    行の中の空白: 1 行（1 行目）— clean でそこから行が分かれます"},
         {"1 行目  「あ  か」に空白があります。歌詞「- あ  」は空白で終わります。clean で「あ」"
          "「か」の 2 行と空の行 1 行になります"}},
        {__LINE__,
         Sjis("あ\r\nい\r\nあ\r\nあ"),
         {},
         0,
         {R"({"kind": "duplicate", "severity": "warning", "line": 3, "text": "あ", "first_line": 1})",
          R"({"kind": "duplicate", "severity": "warning", "line": 4, "text": "あ", "first_line": 1})"},
         {"  警告    同じ行: 2 行（3–4 行目）— 同じものを 2 回録音することになります"},
         {"3 行目  「あ」は 1 行目と同じです", "4 行目  「あ」は 1 行目と同じです"}},
        {__LINE__,
         Sjis("あ\r\nか漢"),
         {},
         0,
         {R"({"kind": "not_kana", "severity": "warning", "line": 2, "text": "か漢", "characters": ["漢"], "lyrics": ["- か漢"]})"},
         {"  警告    仮名でない文字「漢」: 1 行（2 行目）— 歌詞に入ります（息や特別な音の印なら、"
          "そのままで構いません）"},
         {"2 行目  「か漢」に仮名でない文字「漢」があり、歌詞「- か漢」に入ります"}},
        // っ has no vowel: the sound after it is joined by a blank alone, clean or not.
        {__LINE__,
         Sjis("あっあ"),
         {"--no-dash"},
         0,
         {R"({"kind": "blank_join", "severity": "warning", "line": 1, "text": "あっあ", "lyrics": [" あ"]})"},
         {"  警告    空白で始まる歌詞: 1 行（1 行目）— 前の音に母音がなく、歌詞が空白で始まります"},
         {"1 行目  「あっあ」の歌詞「 あ」は空白で始まります（前の音に母音がありません）"}},
        {__LINE__,
         Sjis("あ\r\n\r\nい\r\n"),
         {},
         0,
         {R"({"kind": "empty", "severity": "info", "line": 2, "text": ""})"},
         {"  情報    空の行: 1 行（2 行目）— 前にノートのない「メトロ」になります"},
         {"2 行目  空の行です"}},
        // A tab, a quote, a backslash and a pair that does not decode: escaped for the terminal,
        // and in JSON as JSON escapes them (the pair as the code point that stands for it).
        {__LINE__,
         Sjis("い\r\nあ") + "\t\"\\\x85\x40",
         {},
         0,
         {"{\"kind\": \"single_byte\", \"severity\": \"warning\", \"line\": 2, \"text\": "
          "\"あ\\t\\\"\\\\\U000F8540\", \"characters\": [\"\\t\", \"\\\"\", \"\\\\\"], "
          "\"cleaned\": [\"あ\U000F8540\"], \"new_empty_lines\": 0}",
          "{\"kind\": \"not_kana\", \"severity\": \"warning\", \"line\": 2, \"text\": "
          "\"あ\\t\\\"\\\\\U000F8540\", \"characters\": [\"\U000F8540\"], \"lyrics\": [\"- "
          "あ\\t\\\"\\\\\U000F8540\"]}"},
         {"  警告    半角文字「\\t」「\"」「\\」: 1 行（2 行目）— clean で消えます",
          "  警告    仮名でない文字「\\x85\\x40」: 1 行（2 行目）— 歌詞に入ります（息や特別な音の"
          "印なら、そのままで構いません）"},
         {"2 行目  「あ\\t\"\\\\x85\\x40」に半角文字「\\t」「\"」「\\」があります。clean で"
          "「あ\\x85\\x40」になります",
          "2 行目  「あ\\t\"\\\\x85\\x40」に仮名でない文字「\\x85\\x40」があり、歌詞"
          "「- あ\\t\"\\\\x85\\x40」に入ります"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("c.txt", c.list);
        Args args{"check", "c.txt"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        Outcome r = RunCli(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Overview(r.out), c.overview) << r.out;
        EXPECT_EQ(Details(r.out), c.details) << r.out;

        args.insert(args.end(), {"--format", "json"});
        r = RunCli(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(JsonFindings(r.out), c.json) << r.out;
    }
}

// The whole report of a list that clean would change: the summary gives the list as it is and as
// clean leaves it; the aliases it lacks are named by vowel, and by head.
TEST_F(CheckTest, ReportGivesTheSummaryFirstThenEachKindThenTheFindings) {
    // Every hiragana that starts a sound, but あ, か and ゐ, ゑ: as the report lists them.
    const std::string kUnused =
        "い、う、え、お、が、き、ぎ、く、ぐ、け、げ、こ、ご、さ、ざ、し、じ、す、ず、せ、ぜ、そ、ぞ"
        "、た、だ、ち、ぢ、つ、づ、て、で、と、ど、な、に、ぬ、ね、の、は、ば、ぱ、ひ、び、ぴ、ふ、"
        "ぶ、ぷ、へ、べ、ぺ、ほ、ぼ、ぽ、ま、み、む、め、も、や、ゆ、よ、ら、り、る、れ、ろ、わ、を"
        "、ん";
    std::string kUnusedJson;
    for (std::size_t at = 0; at < kUnused.size();) {
        const std::size_t end = std::min(kUnused.find("、", at), kUnused.size());
        kUnusedJson += (kUnusedJson.empty() ? "\"" : ", \"") + kUnused.substr(at, end - at) + "\"";
        at = end == kUnused.size() ? end : end + std::string("、").size();
    }
    WriteBytes("c.txt", Sjis("_あか\r\nか あ\r\n"));
    Outcome r = RunCli({"check", "c.txt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    // As it is, "か あ" records "a あ"; clean breaks it into two recordings, and loses it.
    EXPECT_EQ(r.out,
              "録音リスト          c.txt\n"
              "歌詞の作り方        連続音、「- 」付き\n"
              "判定                エラー 0 件、警告 2 件、情報 0 件\n"
              "行                  2 行（clean 後 3 行）\n"
              "空の行              0 行（clean 後 0 行）\n"
              "ノート              5（ほかに行ごとの「メトロ」が 2）\n"
              "歌詞                5 種類\n"
              "音                  2 種類（clean 後 2 種類）\n"
              "足りないエイリアス  「a か」の形 10 個、「- か」の形 0 個（clean 後 「a か」の形 "
              "11 個、「- か」の形 0 個）\n"
              "音の始めにない仮名  69 文字（clean 後 69 文字）\n"
              "\n"
              "指摘\n"
              "  警告    行頭の「_」: 1 行（1 行目）— clean "
              "で消えます（このままでは次の歌詞が空白で始まります）\n"
              "  警告    行の中の空白: 1 行（2 行目）— clean でそこから行が分かれます\n"
              "\n"
              "行頭の「_」\n"
              "  1 行目  「_あか」の行頭に半角文字「_」があります。歌詞「 "
              "あ」は空白で始まります。clean で「あか」になります\n"
              "\n"
              "行の中の空白\n"
              "  2 行目  「か あ」に空白があります。歌詞「- か 」は空白で終わります。clean "
              "で「か」「あ」の 2 行になります\n"
              "\n"
              "足りないエイリアス（そのまま）\n"
              "  i:  i あ、i か\n"
              "  u:  u あ、u か\n"
              "  e:  e あ、e か\n"
              "  o:  o あ、o か\n"
              "  n:  n あ、n か\n"
              "\n"
              "音の始めにない仮名（そのまま）\n"
              "  ひらがな  " +
                  kUnused +
                  "\n"
                  "\n"
                  "足りないエイリアス（clean 後）\n"
                  "  a:  a あ\n"
                  "  i:  i あ、i か\n"
                  "  u:  u あ、u か\n"
                  "  e:  e あ、e か\n"
                  "  o:  o あ、o か\n"
                  "  n:  n あ、n か\n"
                  "\n"
                  "音の始めにない仮名（clean 後）\n"
                  "  ひらがな  " +
                  kUnused + "\n");

    r = RunCli({"check", "c.txt", "--format", "json"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out,
        "{\n"
        "  \"version\": 2,\n"
        "  \"list\": \"c.txt\",\n"
        "  \"mode\": \"continuous\",\n"
        "  \"dash\": true,\n"
        "  \"findings\": [\n"
        "    {\"kind\": \"leading_mark\", \"severity\": \"warning\", \"line\": 1, \"text\": "
        "\"_あか\", \"characters\": [\"_\"], \"lyrics\": [\" あ\"], \"cleaned\": [\"あか\"], "
        "\"new_empty_lines\": 0},\n"
        "    {\"kind\": \"blank\", \"severity\": \"warning\", \"line\": 2, \"text\": \"か あ\", "
        "\"lyrics\": [\"- か \"], \"cleaned\": [\"か\", \"あ\"], \"new_empty_lines\": 0}\n"
        "  ],\n"
        "  \"counts\": {\"no_sounds\": 0, \"duplicate\": 0, \"leading_mark\": 1, \"single_byte\": "
        "0, \"blank\": 1, \"trailing_blank\": 0, \"not_kana\": 0, \"blank_join\": 0, \"empty\": 0, "
        "\"long\": 0},\n"
        "  \"severities\": {\"error\": 0, \"warning\": 2, \"info\": 0},\n"
        "  \"lines\": 2,\n"
        "  \"notes\": 5,\n"
        "  \"lyrics\": [\n"
        "    {\"lyric\": \"- _\", \"count\": 1},\n"
        "    {\"lyric\": \" あ\", \"count\": 1},\n"
        "    {\"lyric\": \"a か\", \"count\": 1},\n"
        "    {\"lyric\": \"- か \", \"count\": 1},\n"
        "    {\"lyric\": \"a あ\", \"count\": 1}\n"
        "  ],\n"
        "  \"vowels\": [\"a\", \"i\", \"u\", \"e\", \"o\", \"n\"],\n"
        "  \"clean_changes\": true,\n"
        "  \"as_is\": {\"lines\": 2, \"recordings\": 2, \"empty_lines\": 0, \"sounds\": [\"あ\", "
        "\"か\"], \"missing\": [\"i あ\", \"i か\", \"u あ\", \"u か\", \"e あ\", \"e か\", \"o "
        "あ\", \"o か\", \"n あ\", \"n か\"], \"missing_heads\": [], \"unused_kana\": [" +
            kUnusedJson +
            "], \"aliases\": [\"- あ\", \"a か\", \"- か\", \"a あ\"]},\n"
            "  \"after_clean\": {\"lines\": 3, \"recordings\": 3, \"empty_lines\": 0, \"sounds\": "
            "[\"あ\", \"か\"], \"missing\": [\"a あ\", \"i あ\", \"i か\", \"u あ\", \"u か\", \"e "
            "あ\", \"e か\", \"o あ\", \"o か\", \"n あ\", \"n か\"], \"missing_heads\": [], "
            "\"unused_kana\": [" +
            kUnusedJson +
            "], \"aliases\": [\"- あ\", \"a か\", \"- か\"]}\n"
            "}\n");
}

TEST_F(CheckTest, ExitStatusFollowsTheSeverities) {
    struct Case {
        int line;
        std::string list;
        Args options;
        int code;
    };
    const std::string warning = Sjis("あ\r\nか漢");  // not_kana
    const std::string info = Sjis("あ\r\n\r\nい");   // empty
    const Case cases[] = {
        {__LINE__, warning, {}, 0},
        {__LINE__, warning, {"--strict"}, 1},
        {__LINE__, warning, {"--fail-on", "not_kana"}, 1},
        {__LINE__, warning, {"--fail-on=empty,long"}, 0},
        {__LINE__, info, {"--strict"}, 0},
        {__LINE__, info, {"--fail-on", "long,empty"}, 1},
        {__LINE__, "a\r\n", {}, 1},  // no_sounds, an error
        {__LINE__, Sjis("あ"), {"--strict", "--fail-on", "empty"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("c.txt", c.list);
        for (const std::string format : {"text", "json"}) {
            Args args{"check", "c.txt", "--format", format};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, c.code) << format;
            EXPECT_EQ(r.err, "");
            EXPECT_NE(r.out, "");
        }
    }
}

// Sounds as a recording holds them: a mark after a sound or before it hides nothing, and the kana
// asked for are those of the script the list is written in.
TEST_F(CheckTest, CoverageIsOfTheListAsRecorded) {
    // "えR" records え after a: "a え" is no miss, as it is or after clean.
    WriteBytes("vcv.txt", Sjis("えんええおえあえR\r\n"));
    Outcome r = RunCli({"check", "vcv.txt", "--format", "json"});
    for (const std::string key : {"  \"as_is\": ", "  \"after_clean\": "}) {
        SCOPED_TRACE(key);
        const std::string recorded = Between(r.out, key, "\n");
        EXPECT_NE(recorded.find("\"sounds\": [\"え\", \"ん\", \"お\", \"あ\"]"), std::string::npos)
            << recorded;
        EXPECT_NE(recorded.find("\"missing\": [\"a ん\", \"a お\", \"a あ\", \"i え\""),
                  std::string::npos)
            << recorded;
        EXPECT_NE(recorded.find("\"missing_heads\": [\"- ん\", \"- お\", \"- あ\"]"),
                  std::string::npos)
            << recorded;
    }
    r = RunCli({"check", "vcv.txt"});
    EXPECT_NE(r.out.find("\n足りないエイリアス\n"
                         "  a:  a ん、a お、a あ\n"
                         "  i:  i え、i ん、i お、i あ\n"
                         "  u:  u え、u ん、u お、u あ\n"
                         "  o:  o ん、o お、o あ\n"
                         "  n:  n ん、n お、n あ\n"
                         "  -:  - ん、- お、- あ\n"),
              std::string::npos)
        << r.out;

    // "_あ_か_さ" records あ, か and さ, each starting a sound.
    WriteBytes("cv.txt", Sjis("_あ_か_さ\r\n"));
    r = RunCli({"check", "cv.txt", "--mode", "single", "--format", "json"});
    const std::string asIs = Between(r.out, "  \"as_is\": ", "\n");
    EXPECT_NE(asIs.find("\"sounds\": [\"あ\", \"か\", \"さ\"], \"unused_kana\": [\"い\", \"う\", "
                        "\"え\", \"お\", \"が\", \"き\""),
              std::string::npos)
        << asIs;

    // A hiragana CV list with a ヴ sound is asked for the hiragana it lacks, no katakana, and
    // not ゐ or ゑ; a katakana list for katakana.
    std::string hiragana;
    for (const std::string_view kana :
         {"あ", "い", "か", "さ", "し", "す", "せ", "そ", "た", "ち", "つ", "て", "と"}) {
        hiragana += std::string(kana) + "\r\n";
    }
    struct Case {
        int line;
        std::string list;
        std::string unused;  // the text report's row
        std::string kana;    // the start of its list
        std::string other;   // the other script's row, which it lacks
    };
    const Case cases[] = {
        {__LINE__, hiragana, "音の始めにない仮名  58 文字", "  ひらがな  う、え、お、が、き",
         "カタカナ"},
        {__LINE__, hiragana + "ヴァ\r\n", "音の始めにない仮名  58 文字",
         "  ひらがな  う、え、お、が、き", "カタカナ"},
        {__LINE__, "ア\r\nイ\r\nウ\r\nエ\r\n", "音の始めにない仮名  68 文字",
         "  カタカナ  オ、カ、ガ", "ひらがな"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("cv.txt", Sjis(c.list));
        r = RunCli({"check", "cv.txt", "--mode", "single"});
        EXPECT_NE(r.out.find(c.unused), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.kana), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(c.other), std::string::npos) << r.out;
        for (const std::string_view archaic : {"ゐ", "ゑ", "ヰ", "ヱ"}) {
            EXPECT_EQ(r.out.find(archaic), std::string::npos) << r.out;
        }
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

// The fixtures, and two lists that clean would change.
std::vector<std::pair<std::string, std::string>> Fixtures() {
    const fs::path source = TOVALUNE_SOURCE_DIR;
    std::vector<std::pair<std::string, std::string>> lists;
    for (const fs::path& fixture : {
             source / "examples" / "reclist.txt",
             source / "tests" / "gui" / "data" / "kana_list.txt",
             source / "tests" / "cli" / "data" / "vcv_list.txt",
             source / "tests" / "cli" / "data" / "cv_list_utf8.txt",
         }) {
        lists.emplace_back(fixture.filename().string(), test::ReadBytes(fixture));
    }
    lists.emplace_back("uncleaned", Sjis("_あかさ\r\nか  あ\r\n\r\nえR い\r\nたっち \r\nあかさ"));
    lists.emplace_back("blank at the end", Sjis("_あ_か_さ\r\nさ　た "));
    return lists;
}

const std::vector<Args> kChoices = {
    {}, {"--no-dash"}, {"--mode", "single"}, {"--mode", "single", "--no-dash"}};

TEST_F(CheckTest, LyricsAndCountsAreThoseOfTheUstMakeWrites) {
    for (const auto& [name, bytes] : Fixtures()) {
        SCOPED_TRACE(name);
        WriteBytes("list.txt", bytes);
        for (const Args& options : kChoices) {
            SCOPED_TRACE(options.empty() ? "" : options.back());
            Args make{"make", "list.txt"};
            make.insert(make.end(), options.begin(), options.end());
            const Outcome ust = RunCli(make);
            ASSERT_EQ(ust.code, 0);
            Args check{"check", "list.txt", "--format", "json"};
            check.insert(check.end(), options.begin(), options.end());
            const Outcome json = RunCli(check);
            EXPECT_NE(json.code, 2);
            const UstLyrics expected = LyricsOfUst(ust.out);
            EXPECT_NE(json.out.find("},\n" + expected.counts), std::string::npos) << json.out;
            EXPECT_NE(json.out.find(expected.counts + expected.lyrics + "  \"vowels\": "),
                      std::string::npos)
                << json.out;
        }
    }
}

// What check says of the list as clean leaves it is what it says of clean's output as it is.
TEST_F(CheckTest, AfterCleanIsWhatCheckSaysOfCleansOutput) {
    for (const auto& [name, bytes] : Fixtures()) {
        SCOPED_TRACE(name);
        WriteBytes("list.txt", bytes);
        ASSERT_EQ(RunCli({"clean", "list.txt", "-o", "cleaned.txt", "--force"}).code, 0);
        for (const Args& options : kChoices) {
            SCOPED_TRACE(options.empty() ? "" : options.back());
            Args check{"check", "list.txt", "--format", "json"};
            check.insert(check.end(), options.begin(), options.end());
            const std::string before = RunCli(check).out;
            check[1] = "cleaned.txt";
            const std::string after = RunCli(check).out;
            const std::string expected = Between(before, "  \"after_clean\": ", "\n");
            EXPECT_NE(expected, "");
            EXPECT_EQ(Between(after, "  \"as_is\": ", ",\n"), expected);
            EXPECT_EQ(Between(after, "  \"after_clean\": ", "\n"), expected);
            EXPECT_NE(after.find("  \"clean_changes\": false,"), std::string::npos);
        }
    }
}

TEST_F(CheckTest, CompareNamesWhatOnlyOneListRecords) {
    // A records あ, か and their joins; B records あ and さ. Both are taken as clean leaves them.
    WriteBytes("a.txt", Sjis("あかあ\r\n"));
    WriteBytes("b.txt", Sjis("_あさ\r\n"));
    Outcome r = RunCli({"check", "a.txt", "--compare", "b.txt", "--format", "json"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("  \"compare\": {\"list\": \"b.txt\", "
                         "\"sounds\": {\"only_here\": [\"か\"], \"only_there\": [\"さ\"], "
                         "\"both\": [\"あ\"]}, "
                         "\"aliases\": {\"only_here\": [\"a か\", \"a あ\"], \"only_there\": "
                         "[\"a さ\"], \"both\": [\"- あ\"]}}\n}\n"),
              std::string::npos)
        << r.out;
    r = RunCli({"check", "a.txt", "--compare", "b.txt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\n音（clean 後）\n"
                         "  a.txt だけ  か\n"
                         "  b.txt だけ  さ\n"
                         "  両方        1 個\n"
                         "\n"
                         "エイリアス（clean 後）\n"
                         "  a.txt だけ  a か、a あ\n"
                         "  b.txt だけ  a さ\n"
                         "  両方        1 個\n"),
              std::string::npos)
        << r.out;
    // B is read as A is: one that cannot be read fails the check.
    r = RunCli({"check", "a.txt", "--compare", "none.txt"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, RunCli({"check", "none.txt"}).err);
}

TEST_F(CheckTest, TextShowsSomeFindingsOfEachKindAndAllWithAll) {
    std::string list;
    for (int n = 0; n < 25; ++n) list += "_あ\r\n\r\n";
    WriteBytes("c.txt", Sjis(list));
    Outcome r = RunCli({"check", "c.txt"});
    EXPECT_NE(r.out.find("  警告    行頭の「_」: 25 行（1、3、5、7、9、11、13、15 行目ほか）— "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n行頭の「_」（25 件のうち 20 件。すべては --all で）\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n空の行（25 件のうち 20 件。すべては --all で）\n"), std::string::npos)
        << r.out;
    // 25 leading marks, 25 empty lines, 24 duplicates: 20 of each shown.
    EXPECT_EQ(Details(r.out).size(), 60u);
    r = RunCli({"check", "c.txt", "--all"});
    EXPECT_NE(r.out.find("\n行頭の「_」\n"), std::string::npos) << r.out;
    EXPECT_EQ(Details(r.out).size(), 74u);
    // JSON has every finding whatever it is asked.
    r = RunCli({"check", "c.txt", "--format", "json"});
    EXPECT_EQ(JsonFindings(r.out).size(), 74u);
    EXPECT_NE(r.out.find("\"leading_mark\": 25, "), std::string::npos);
}

TEST_F(CheckTest, ReadsTheListAsMakeDoes) {
    // A UTF-8 list's findings show its own characters: U+301C stays, though its lyric, made from
    // Shift-JIS 81 60, reads back as U+FF5E.
    WriteBytes("utf8.txt", "\xEF\xBB\xBFふぁ〜\n");
    Outcome r = RunCli({"check", "utf8.txt", "--format", "json"});
    EXPECT_NE(r.out.find("{\"kind\": \"not_kana\", \"severity\": \"warning\", \"line\": 1, "
                         "\"text\": \"ふぁ〜\", \"characters\": [\"～\"], \"lyrics\": "
                         "[\"- ふぁ～\"]}"),
              std::string::npos)
        << r.out;

    // A name is written as given, a backslash in it as JSON has it.
    fs::create_directory("sub");
    WriteBytes("sub\\c.txt", Sjis("あ"));
    r = RunCli({"check", "sub\\c.txt", "--format", "json"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("  \"list\": \"sub\\\\c.txt\",\n"), std::string::npos) << r.out;

    // A file that cannot be read fails as it fails make, and nothing is reported.
    WriteBytes("bad.txt", "あ\nゔ\n");
    for (const std::string list : {"bad.txt", "none.txt"}) {
        SCOPED_TRACE(list);
        r = RunCli({"check", list});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
        EXPECT_EQ(r.err, RunCli({"make", list}).err);
    }
}

}  // namespace
}  // namespace tovalune
