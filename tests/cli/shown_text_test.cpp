// Text from outside shown in every kind of message: nothing of it may reach the terminal as a
// control, a turn of direction, an invisible character or a byte that is not UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "core/text/unicode.h"
#include "tests/support/test_bytes.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunCli;
using test::WriteBytes;
using Args = std::vector<std::string>;

class ShownTextTest : public test::InTemplateFolder {};

struct ShownCase {
    int line;
    std::string raw;
    std::string shown;
};

// Each kind of character the rule escapes, and what it leaves as it is.
const ShownCase kShownCases[] = {
    {__LINE__, "x\x1b[2J", "x\\x1b[2J"},
    {__LINE__, "a\nb\rc\td", "a\\nb\\rc\\td"},
    {__LINE__, "del\x7f", "del\\x7f"},
    {__LINE__,
     "csi\xc2\x9b"
     "31m",
     "csi\\u009b31m"},  // U+009B, CSI on some terminals
    {__LINE__,
     "txt.\xe2\x80\xae"
     "exe",
     "txt.\\u202eexe"},  // U+202E right-to-left override
    {__LINE__,
     "\xe2\x81\xa7"
     "i\xe2\x81\xa9",
     "\\u2067i\\u2069"},  // an isolate and its end
    {__LINE__, "\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f", "\\u061c\\u200e\\u200f"},  // the marks
    {__LINE__, "l\xe2\x80\xa8p\xe2\x80\xa9", "l\\u2028p\\u2029"},    // line, paragraph separator
    {__LINE__, "z\xe2\x80\x8bw\xe2\x81\xa0j", "z\\u200bw\\u2060j"},  // zero-width space, joiner
    {__LINE__,
     "\xef\xbb\xbf"
     "bom",
     "\\ufeffbom"},
    {__LINE__, "half\xed\xa0\x80", "half\\ud800"},  // a lone surrogate as UTF-8 would write it
    {__LINE__, "raw\xff\x82", "raw\\xff\\x82"},     // bytes that are not UTF-8
    // Everything else as it is: kana, accents, backslashes, characters past U+FFFF.
    {__LINE__, "あé\\x1b\xf0\x9f\x98\x80", "あé\\x1b\xf0\x9f\x98\x80"},
};

TEST_F(ShownTextTest, EveryMessageShowsNamesAndValuesByTheOneRule) {
    for (const ShownCase& c : kShownCases) {
        SCOPED_TRACE(c.line);
        // A command-line argument in a usage error.
        Outcome r = RunCli({"make", "list.txt", c.raw});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err,
                  "tovalune-cli: 余分な引数 " + c.shown + " があります\n" + test::kUsageHint);
        // A value refused.
        r = RunCli({"check", "list.txt", "--mode", c.raw});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "tovalune-cli: --mode には single か continuous を指定してください（" +
                             c.shown + " は使えません）\n" + test::kUsageHint);
#ifdef _WIN32  // the folders come from UTF-16 names there, so they are always UTF-8
        Utf8Validator utf8;
        if (!utf8.Feed(c.raw) || !utf8.Finish()) continue;
#endif
        // The folders looked in for a template, the working folder first; on POSIX systems that
        // is a folder named with the case too.
        const fs::path home = fs::current_path();
        std::string working = home.string();
        std::string workingShown = working;
#ifndef _WIN32
        working += "/w" + c.raw;
        workingShown += "/w" + c.shown;
        fs::create_directory(working);
#endif
        fs::current_path(working);
        fs::remove("temp_header.txt");
        r = RunCli({"make", "list.txt", "-o", "out.ust"}, {"u" + c.raw, "i" + c.raw});
        fs::current_path(home);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err,
                  "tovalune-cli: ファイル temp_header.txt は開けません\ntovalune-cli: "
                  "テンプレートが作業フォルダー " +
                      workingShown + " にも u" + c.shown + " にも i" + c.shown +
                      " にもありません（このどれかのフォルダーに置くか、--header "
                      "でファイルを指定してください）\n");
        test::WriteTemplates(".");
#ifndef _WIN32  // names that are not UTF-16 on Windows
        // A file that cannot be opened.
        r = RunCli({"make", "missing" + c.raw, "-o", "out.ust"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "tovalune-cli: ファイル missing" + c.shown +
                             " は開けません\ntovalune-cli: ファイルがありません\n");
        // The list's name in check's report.
        const std::string list = "list" + c.raw;
        WriteBytes(list, test::Sjis("あ"));
        r = RunCli({"check", list});
        EXPECT_EQ(r.code, 0);
        const std::string first = r.out.substr(0, r.out.find('\n') + 1);
        EXPECT_TRUE(first.starts_with("録音リスト ") && first.ends_with(" list" + c.shown + "\n"))
            << first;
        fs::remove(list);
#endif
    }
    EXPECT_FALSE(fs::exists("out.ust"));
}

}  // namespace
}  // namespace tovalune
