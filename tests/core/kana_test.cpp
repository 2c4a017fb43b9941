#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/reclist/boin_table.h"
#include "core/reclist/kana_vowel.h"
#include "core/reclist/mora_split.h"
#include "tests/support/test_bytes.h"

namespace tovalune {
namespace {

using test::Lines;
using test::Sjis;
using Strings = std::vector<std::string>;

TEST(BoinTable, CoversEveryKanaButTheSmallTsuInCodeOrder) {
    TBoinTable table;
    FillBoinTable(table);
    std::set<unsigned> codes;
    unsigned previous = 0;
    for (const TBoin& entry : table) {
        ASSERT_EQ(entry.kana.size(), 2u);
        const unsigned code = PairCode(entry.kana, 0);
        EXPECT_GT(code, previous) << std::hex << code;
        previous = code;
        codes.insert(code);
        EXPECT_TRUE(std::string_view("aiueon").find(entry.vowel) != std::string_view::npos &&
                    entry.vowel.size() == 1)
            << entry.vowel;
    }
    for (unsigned code = 0x829F; code <= 0x8396; ++code) {
        const bool isKana = code <= 0x82F1 || (code >= 0x8340 && code != 0x837F);
        const bool isSmallTsu = code == 0x82C1 || code == 0x8362;  // っ ッ
        EXPECT_EQ(codes.count(code) == 1, isKana && !isSmallTsu) << std::hex << code;
    }
}

// Every entry's vowel, checked against the kana listed by hand per vowel, as a reader of the
// tool's documentation sees them (UTF-8 here; the table is Shift-JIS): 38 + 30 + 33 + 30 + 34 + 2.
TEST(BoinTable, GivesEveryKanaTheVowelOfItsSound) {
    const struct {
        std::string vowel;
        std::string kana;
    } listing[] = {
        {"a", "ぁあかがさざただなはばぱまゃやらゎわァアカガサザタダナハバパマャヤラヮワヵヶ"},
        {"i", "ぃいきぎしじちぢにひびぴみりゐィイキギシジチヂニヒビピミリヰ"},
        {"u", "ぅうくぐすずつづぬふぶぷむゅゆるゥウクグスズツヅヌフブプムュユルヴ"},
        {"e", "ぇえけげせぜてでねへべぺめれゑェエケゲセゼテデネヘベペメレヱ"},
        {"o", "ぉおこごそぞとどのほぼぽもょよろをォオコゴソゾトドノホボポモョヨロヲ"},
        {"n", "んン"},
    };
    TBoinTable table;
    FillBoinTable(table);
    std::map<std::string, std::string> expected;  // Shift-JIS kana to vowel
    for (const auto& row : listing) {
        const std::string kana = Sjis(row.kana);
        for (std::size_t i = 0; i + 1 < kana.size(); i += 2) {
            EXPECT_TRUE(expected.emplace(kana.substr(i, 2), row.vowel).second) << row.vowel;
        }
    }
    ASSERT_EQ(expected.size(), 167u);
    ASSERT_EQ(table.size(), 167u);
    for (const TBoin& entry : table) {
        const auto found = expected.find(entry.kana);
        ASSERT_NE(found, expected.end()) << std::hex << PairCode(entry.kana, 0);
        EXPECT_EQ(entry.vowel, found->second) << std::hex << PairCode(entry.kana, 0);
    }
}

struct VowelCase {
    int line;
    std::string unit;  // UTF-8
    std::string vowel;
};

TEST(LastVowel, EndsOnTheLastKanaWithAVowel) {
    const VowelCase cases[] = {
        {__LINE__, "か", "a"},   {__LINE__, "きゃ", "a"},  {__LINE__, "ふぁ", "a"},
        {__LINE__, "ん", "n"},   {__LINE__, "ン", "n"},    {__LINE__, "ヴ", "u"},
        {__LINE__, "かっ", "a"}, {__LINE__, "あー", "a"},  {__LINE__, "が゛", "a"},
        {__LINE__, "ッ", ""},    {__LINE__, "ー", ""},     {__LINE__, "", ""},
        {__LINE__, "ＡＢ", ""},  {__LINE__, "ab か", "a"}, {__LINE__, "ヱ", "e"},
        {__LINE__, "ヲ", "o"},   {__LINE__, "ヵ", "a"},    {__LINE__, "ヶ", "a"},
        {__LINE__, "ゐ", "i"},   {__LINE__, "かき", "i"},  {__LINE__, "きゅっー", "u"},
    };
    TBoinTable table;
    FillBoinTable(table);
    for (const VowelCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LastVowel(table, Sjis(c.unit)), c.vowel);
        EXPECT_EQ(LastVowel(BoinIndex(table), Sjis(c.unit)), c.vowel);
    }
}

TEST(BoinIndex, AgreesWithSearchingTheTable) {
    TBoinTable table;
    FillBoinTable(table);
    table[100].kana = table[3].kana;  // a later duplicate of an earlier kana must not win
    const BoinIndex index(table);
    for (unsigned code = 0; code < 0x10000; ++code) {
        const std::string character{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const TBoin* found = index.Find(code);
        const TBoin* searched = nullptr;
        for (const TBoin& entry : table) {
            if (entry.kana == character) {
                searched = &entry;
                break;
            }
        }
        ASSERT_EQ(found, searched) << std::hex << code;
    }
}

TEST(KanaOnly, KeepsKanaAndMarksDropsTheRest) {
    struct Case {
        int line;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {__LINE__, Sjis("aかbキ1"), Sjis("かキ")},
        {__LINE__, Sjis("ー゛゜っ"), Sjis("ー゛゜っ")},
        {__LINE__, Sjis("漢字ＡＢ、か"), Sjis("か")},
        {__LINE__, Sjis("ｶか"), Sjis("か")},     // half-width katakana is one byte
        {__LINE__, "\x82\xA9\x82", Sjis("か")},  // a lone lead byte at the end
        {__LINE__, "a\x82\xA9", Sjis("か")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(KanaOnly(c.in), c.out);
    }
}

struct SplitCase {
    int line;
    std::string in;
    Strings units;
};

TEST(SplitMora, CutsAtEveryStartKana) {
    const SplitCase cases[] = {
        {__LINE__, Sjis("あかさ"), {Sjis("あ"), Sjis("か"), Sjis("さ")}},
        {__LINE__, Sjis("きゃきゅきょ"), {Sjis("きゃ"), Sjis("きゅ"), Sjis("きょ")}},
        {__LINE__, Sjis("ふぁ"), {Sjis("ふぁ")}},
        {__LINE__, Sjis("ヴぁ"), {Sjis("ヴぁ")}},
        {__LINE__, Sjis("あっか"), {Sjis("あ"), Sjis("っ"), Sjis("か")}},
        {__LINE__, Sjis("かー"), {Sjis("かー")}},
        {__LINE__, Sjis("が゛"), {Sjis("が゛")}},
        {__LINE__, Sjis("ーあ"), {Sjis("ー"), Sjis("あ")}},
        {__LINE__, Sjis("ぁ"), {Sjis("ぁ")}},
        {__LINE__, Sjis("ヵヶゎ"), {Sjis("ヵヶゎ")}},
        {__LINE__,
         Sjis("ゐヰゑヱをヲんン"),
         {Sjis("ゐ"), Sjis("ヰ"), Sjis("ゑ"), Sjis("ヱ"), Sjis("を"), Sjis("ヲ"), Sjis("ん"),
          Sjis("ン")}},
        {__LINE__, Sjis("ＡＢか"), {Sjis("ＡＢ"), Sjis("か")}},
        {__LINE__, "", {}},
        // A pair straddling two characters of the start runs is no start: 0xA0 0x83 is the
        // trail of あ followed by the lead of ア.
        {__LINE__, "\xA0\x83", {"\xA0\x83"}},
        // A lead byte takes the next byte whatever it is, a blank included.
        {__LINE__, "\x82 \x82\xA0", {"\x82 ", Sjis("あ")}},
    };
    LineList units{"left over"};
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        SplitMora(c.in, units);
        EXPECT_EQ(Lines(units), c.units);
    }
}

// Lines with one-byte characters, where a fixed two-byte grid cut characters in half or lost the
// last byte: taken character by character, no unit holds half a character and nothing is lost.
TEST(SplitMora, OneByteCharactersJoinTheUnitBeforeThem) {
    const SplitCase cases[] = {
        {__LINE__, Sjis("かaさ"), {Sjis("かa"), Sjis("さ")}},  // grid: "か", "a" + half of さ
        {__LINE__, Sjis("_ああい"), {"_", Sjis("あ"), Sjis("あ"), Sjis("い")}},  // grid: one unit
        {__LINE__,
         Sjis("_ああいあうえあ"),
         {"_", Sjis("あ"), Sjis("あ"), Sjis("い"), Sjis("あ"), Sjis("う"), Sjis("え"), Sjis("あ")}},
        {__LINE__, Sjis("_あ_い_う"), {Sjis("_"), Sjis("あ_"), Sjis("い_"), Sjis("う")}},
        {__LINE__, Sjis("あいR"), {Sjis("あ"), Sjis("いR")}},           // grid: the R lost
        {__LINE__, "abc", {"abc"}},                                     // grid: "ab"
        {__LINE__, Sjis("aあ"), {"a", Sjis("あ")}},                     // grid: "a" + half of あ
        {__LINE__, Sjis("あ") + "b", {Sjis("あ") + "b"}},               // grid: the b lost
        {__LINE__, "\xB6\xB7" + Sjis("か"), {"\xB6\xB7", Sjis("か")}},  // ｶｷ, half-width
        {__LINE__, Sjis("か") + "\x82", {Sjis("か") + "\x82"}},         // a lone lead byte last
        {__LINE__, "\x82", {"\x82"}},
    };
    LineList units{"left over"};
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        SplitMora(c.in, units);
        EXPECT_EQ(Lines(units), c.units);
    }
}

TEST(MoraStartSet, HoldsTheFullSizeKanaAndNoSmallOnes) {
    std::size_t characters = 0;
    for (std::string_view run : MoraStartSet) characters += run.size() / 2;
    EXPECT_EQ(characters, 149u);
    for (const char* start : {"あ", "ア", "ヴ", "っ", "ッ", "ゐ", "ヰ", "ゑ", "ヱ", "を", "ヲ",
                              "ん", "ン", "ぱ", "ポ", "な", "ナ"}) {
        EXPECT_TRUE(IsMoraStart(Sjis(start))) << start;
    }
    for (const char* joins : {"ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ャ",
                              "ヮ", "ヵ", "ヶ", "ー", "゛", "゜", "　", "Ａ"}) {
        EXPECT_FALSE(IsMoraStart(Sjis(joins))) << joins;
    }
}

}  // namespace
}  // namespace tovalune
