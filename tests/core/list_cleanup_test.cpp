#include "core/list_cleanup.h"

#include <gtest/gtest.h>

#include <random>

#include "test_bytes.h"

namespace tovalune {
namespace {

using test::Lines;
using test::ListOf;
using test::Sjis;
using Strings = std::vector<std::string>;

struct CleanCase {
    int line;
    Strings in;
    Strings out;
};

TEST(CleanList, BreaksAtBlanksAndDropsSingleBytes) {
    const std::string a = Sjis("あ"), i = Sjis("い"), u = Sjis("う"), ka = Sjis("か");
    const std::string wide = Sjis("　");
    const CleanCase cases[] = {
        {__LINE__, {a + " " + i}, {a, i}},
        {__LINE__, {a + wide + i}, {a, i}},
        {__LINE__, {a + "  " + i}, {a, "", i}},
        {__LINE__, {a + wide + wide + i}, {a, "", i}},
        {__LINE__, {a + " " + i + wide + u}, {a, i, u}},
        {__LINE__, {" " + a}, {"", a}},
        {__LINE__, {wide + a}, {"", a}},
        // A line other than the last that ends in a blank is followed by a new empty line.
        {__LINE__, {a + " ", i}, {a, "", i}},
        // The last line's empty rest after a final blank is not added...
        {__LINE__, {a, i + " "}, {a, i}},
        {__LINE__, {i + wide}, {i}},
        {__LINE__, {" "}, {""}},
        // ...but a second blank still leaves one empty line.
        {__LINE__, {i + "  "}, {i, ""}},
        // A rest made only of single bytes is a line of its own that cleans to empty.
        {__LINE__, {a + " b"}, {a, ""}},
        {__LINE__, {"1." + a + i + u}, {a + i + u}},
        {__LINE__, {"ka-" + ka}, {ka}},
        {__LINE__, {a + "\t" + i}, {a + i}},
        {__LINE__, {Sjis("ｱｲｳ") + a}, {a}},  // half-width katakana are single bytes
        {__LINE__, {Sjis("ＡＢＣ１")}, {Sjis("ＡＢＣ１")}},
        {__LINE__, {Sjis("漢字、か")}, {Sjis("漢字、か")}},
        // A blank or tab straight after a lead byte is that character's second byte.
        {__LINE__, {"\x82 " + a}, {"\x82 " + a}},
        {__LINE__, {"\x82\t"}, {"\x82\t"}},
        {__LINE__, {"\x81\x81@"}, {"\x81\x81"}},  // 0x81 0x40 only counts at a boundary
        {__LINE__, {a + "\x82"}, {a + "\x82"}},   // a lone lead byte at the end stays
        {__LINE__, {"", a, ""}, {"", a, ""}},
        {__LINE__, {}, {}},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.line);
        LineList list = ListOf(c.in);
        CleanList(list);
        EXPECT_EQ(Lines(list), c.out);
    }
}

TEST(CleanList, AddsOneLinePerBlankAndKeepsOrder) {
    LineList list;
    list.Add(Sjis("あ い　う え"));
    list.Add(Sjis("か き"));
    CleanList(list);
    EXPECT_EQ(Lines(list),
              (Strings{Sjis("あ"), Sjis("い"), Sjis("う"), Sjis("え"), Sjis("か"), Sjis("き")}));
}

TEST(CleanList, CleaningTwiceEqualsCleaningOnce) {
    std::mt19937 random(20261222);
    const std::string pieces[] = {Sjis("あ"), Sjis("キャ"), Sjis("　"), " ",    "\t",
                                  "a",        "1",          Sjis("ｶ"),  "\x82", "\x81",
                                  "\x40",     Sjis("ー"),   ""};
    for (int round = 0; round < 500; ++round) {
        LineList list;
        const int lineCount = static_cast<int>(random() % 6);
        for (int n = 0; n < lineCount; ++n) {
            std::string line;
            const int length = static_cast<int>(random() % 12);
            for (int k = 0; k < length; ++k) line += pieces[random() % std::size(pieces)];
            list.Add(line);
        }
        SCOPED_TRACE(list.Text());
        CleanList(list);
        const LineList once = list;
        CleanList(list);
        EXPECT_EQ(list, once);
    }
}

}  // namespace
}  // namespace tovalune
