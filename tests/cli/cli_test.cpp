/*
 * Runs the command line inside the test process, mostly through RunCli, and compares the exit
 * code, both output streams and the files left behind. The CliTest cases work with relative names
 * in a scratch folder whose list.txt has the same lines as the member list_, so an expected UST
 * can be built from list_ by ExpectedUst and compared byte for byte. The exit codes expected are 0
 * for success, 1 for a file or stream that fails or is refused, and 2 for a wrong command line.
 * Many tests are tables whose rows carry __LINE__ for SCOPED_TRACE, so a failure names its row.
 * Rows of one table share the folder, so a test that saves files removes them between runs or
 * passes --force. Tests that need another user or a read-only folder run the command in a forked
 * child.
 */
#include "cli/cli.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>
#include <thread>

#include "cli_test_support.h"
#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"
#include "core/text/unicode.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/test_preamble.h"
#include "tovalune/version.h"
#ifndef _WIN32
#include <sys/stat.h>

#include "tests/support/test_child.h"
#endif

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::ExpectedUst;
using Args = std::vector<std::string>;

using test::Outcome;
using test::RunCli;

// Sets all five fields in one expression, so that a table row can hold the options it expects. The
// prefix and suffix are passed on as they are, so a row gives them in Shift-JIS here although the
// same text on its command line is UTF-8.
UstOptions Options(UstMode mode, bool withDash, std::string prefix, std::string suffix,
                   std::string noteName) {
    UstOptions options;
    options.mode = mode;
    options.withDash = withDash;
    options.prefix = std::move(prefix);
    options.suffix = std::move(suffix);
    options.noteName = std::move(noteName);
    return options;
}

// Runs in a scratch folder that holds the two default templates and a small list, so that the
// defaults the tool reads from the current folder are the fixture's.
class CliTest : public test::InTemplateFolder {
  protected:
    // The base class goes first: list.txt is a relative name and has to land in the scratch
    // folder, not in the folder the tests were started from.
    void SetUp() override {
        InTemplateFolder::SetUp();
        WriteBytes("list.txt", Sjis("あかさ\r\nきゃきゅ\r\n\r\nう"));
    }

    // The same four lines as list.txt, the empty third one included. Change both together, or each
    // comparison with ExpectedUst(list_, ...) fails.
    const LineList list_ = test::ListOf({Sjis("あかさ"), Sjis("きゃきゅ"), "", Sjis("う")});
};

// Each row pairs command-line options with the complete UstOptions they should lead to, so a row
// also checks that the options it does not name keep their defaults: continuous mode, with dash,
// no prefix or suffix, C4.
TEST_F(CliTest, MakeWritesTheBuiltUstToStandardOutput) {
    const auto continuous = UstMode::continuous;
    const auto single = UstMode::single;
    struct Case {
        int line;
        Args options;
        UstOptions expected;
    };
    // The prefix row "-x" shows that the argument after an option is its value even when it begins
    // with a dash. In the last row --suffix is given twice, first empty and then Z, and the later
    // one counts.
    const Case cases[] = {
        {__LINE__, {}, Options(continuous, true, "", "", "C4")},
        {__LINE__, {"--mode", "single"}, Options(single, true, "", "", "C4")},
        {__LINE__, {"--mode=single", "--no-dash"}, Options(single, false, "", "", "C4")},
        {__LINE__, {"--mode", "continuous", "--no-dash"}, Options(continuous, false, "", "", "C4")},
        {__LINE__,
         {"--mode", "single", "--prefix", "_", "--suffix", "R"},
         Options(single, true, "_", "R", "C4")},
        {__LINE__,
         {"--prefix", "あ ", "--suffix", "強"},
         Options(continuous, true, Sjis("あ "), Sjis("強"), "C4")},
        {__LINE__, {"--note", "A#3"}, Options(continuous, true, "", "", "A#3")},
        {__LINE__, {"--note", "C1"}, Options(continuous, true, "", "", "C1")},
        {__LINE__, {"--prefix", "-x"}, Options(continuous, true, "-x", "", "C4")},  // a value
        {__LINE__, {"--suffix", "\t 強"}, Options(continuous, true, "", Sjis("\t 強"), "C4")},
        {__LINE__, {"--suffix=", "--suffix", "Z"}, Options(continuous, true, "", "Z", "C4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The options go once after the list and once before it. With {"--mode=single",
        // "--no-dash"} in front, the arguments end in "--no-dash list.txt", which works only if
        // the flag does not take the list's name as its value.
        for (const bool optionsFirst : {false, true}) {
            Args args{"make"};
            if (!optionsFirst) args.push_back("list.txt");
            args.insert(args.end(), c.options.begin(), c.options.end());
            if (optionsFirst) args.push_back("list.txt");
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out, ExpectedUst(list_, c.expected));
        }
    }
}

// The expected file is spelled out here instead of coming from ExpectedUst, so a mistake shared by
// that helper and the program would still show.
TEST_F(CliTest, MakeOfOneLineGivesTheWholeFileByteForByte) {
    WriteBytes("one.txt", Sjis("あか"));
    const Outcome r = RunCli({"make", "one.txt", "--mode", "single", "--note", "D4"});
    EXPECT_EQ(r.code, 0);
    // Two lyrics give notes 0000 and 0001, and the closing note follows as 0002. D4 is 62, and the
    // closing note lies three below it at 59.
    EXPECT_EQ(r.out, Sjis("[#SETTING]\r\nTempo=120.00\r\n"
                          "[#0000]\r\nLength=480\r\nLyric=- あ\r\nNoteNum=62\r\n"
                          "[#0001]\r\nLength=480\r\nLyric=- か\r\nNoteNum=62\r\n"
                          "[#0002]\r\nLength=480\r\nLyric=メトロ\r\nEnvelope=0,0,35,0,100,100,0\r\n"
                          "PreUtterance=960\r\nVoiceOverlap=960\r\nNoteNum=59\r\n"
                          "[#TRACKEND]\r\n"));
}

// The window's 61 names and nothing else; the lowest three give a pitch below UTAU's range for the
// closing note, so they sound as F4 (65) with the closing note three below.
TEST_F(CliTest, NoteIsOneOfTheWindowsNamesAndTheLowestThreeSoundAsF4) {
    // The number is the pitch of the lyric notes. D#1 is 27 and its closing note 24, which is
    // still allowed; D1 would be 26 with a closing note of 23, so it becomes 65 and 62 instead.
    const std::pair<std::string, int> accepted[] = {
        {"C1", 65}, {"C#1", 65}, {"D1", 65}, {"D#1", 27}, {"A#3", 58}, {"B5", 83}, {"C6", 84},
    };
    for (const auto& [name, pitch] : accepted) {
        SCOPED_TRACE(name);
        const Outcome r = RunCli({"make", "list.txt", "--note", name});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        // The line breaks on both sides make this match a whole line: without the last one, a
        // search for 27 would also accept a longer number that begins with 27.
        EXPECT_NE(r.out.find("\r\nNoteNum=" + std::to_string(pitch) + "\r\n"), std::string::npos);
        EXPECT_NE(r.out.find("\r\nNoteNum=" + std::to_string(pitch - 3) + "\r\n"),
                  std::string::npos);
    }
    // The name as the message shows it; an empty name has none to show.
    const std::pair<std::string, std::string> refused[] = {
        {"", "空の値"},  {"Db4", "Db4 "}, {"X", "X "},     {"C8", "C8 "},
        {"C0", "C0 "},   {"c4", "c4 "},   {"C#6", "C#6 "}, {"E#4", "E#4 "},
        {" C4", " C4 "}, {"ド4", "ド4 "}, {"ゔ4", "ゔ4 "}, {"C4\n", "C4\\n "},
    };
    // The second string of a pair carries its own trailing space, because the message separates a
    // Latin name from the Japanese text but puts no space after 空の値. The line break in "C4\n" is
    // expected as a visible backslash and n, so the message keeps its number of lines.
    for (const auto& [name, shown] : refused) {
        SCOPED_TRACE(name);
        const Outcome r = RunCli({"make", "list.txt", "--note", name, "-o", "out.ust"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "tovalune-cli: --note には C1 から C6 までの音名を、C#4 のように大文字と # で"
                  "指定してください（" +
                      shown + "は使えません）\n" + test::kUsageHint);
        // The command asked for out.ust, so its absence shows that the note name was refused
        // before any output was made.
        EXPECT_FALSE(fs::exists("out.ust"));
    }
}

// The header's text is "H", a break and one more break, which makes two lines, the second of them
// empty. The empty body file is a valid template with no lines, not a missing one.
TEST_F(CliTest, TemplatesComeFromTheNamedFiles) {
    fs::create_directory("t");
    WriteBytes("t/h.txt", "H\r\n\r\n");
    WriteBytes("t/b.txt", "");
    const Outcome r = RunCli({"make", "list.txt", "--header", "t/h.txt", "--body", "t/b.txt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, ExpectedUst(list_, UstOptions{}, LineList{"H", ""}, LineList{}));
}

// The same bytes go through make to standard output, make to a file, and clean. Only make warns,
// and the warning changes neither the exit code nor the UST.
TEST_F(CliTest, MakeWarnsOnceOfSingleByteCharactersAndStillSucceeds) {
    // Second line of the warning, the same whether one line or several are affected. The line
    // before it differs: a single line is named by its number alone, several are counted and the
    // first is named.
    const std::string why =
        "tovalune-cli: 警告: 半角文字の入った歌詞は、音源のどのエイリアスにも合わないことがあります"
        "（clean で取り除けます）\n";
    struct Case {
        int line;
        std::string list;  // Shift-JIS bytes
        std::string err;
    };
    const Case cases[] = {
        {__LINE__, Sjis("あか\r\nさ"), ""},
        // A lead byte that ends a line is kept by clean, so it is no reason to clean.
        {__LINE__, Sjis("あ") + "\x82\r\n" + Sjis("か"), ""},
        // A trail byte in the ASCII range is half of a double-byte character: ソ is 83 5C.
        {__LINE__, Sjis("ソ表"), ""},
        {__LINE__, Sjis("あか\r\n_あ"),
         "tovalune-cli: 警告: 半角文字があります（ファイル odd.txt の 2 行目）\n" + why},
        {__LINE__, Sjis("あ\r\nかa\r\nさ\r\nｶ\r\nた い"),
         "tovalune-cli: 警告: 3 行に半角文字があります（最初はファイル odd.txt の 2 行目）\n" +
             why},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("odd.txt", c.list);
        Outcome r = RunCli({"make", "odd.txt"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, c.err);
        // The expected UST is built from the raw bytes of the row, single-byte characters
        // included: make warns of them but keeps them in the lyrics.
        LineList input;
        input.SetText(c.list);
        EXPECT_EQ(r.out, ExpectedUst(input, UstOptions{}));

        // The row before left out.ust behind, and without --force an existing file would be
        // refused.
        fs::remove("out.ust");
        r = RunCli({"make", "odd.txt", "-o", "out.ust"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadBytes("out.ust"), ExpectedUst(input, UstOptions{}));

        // clean takes these characters out itself, so it has nothing to warn of and stays silent
        // on the same list.
        r = RunCli({"clean", "odd.txt"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
    }
}

// Read as Shift-JIS, a UTF-8 list gives mojibake lyrics, and cleaning it would cut its
// characters apart: the warning says how to read it instead of pointing to clean.
TEST_F(CliTest, Utf8ListReadAsShiftJisIsWarnedOfAsUtf8) {
    const std::string looksUtf8 =
        "tovalune-cli: 警告: ファイル list8.txt は UTF-8 のようです（UTF-8 のリストなら "
        "--encoding auto か utf-8 で読めます）\n";
    const std::string singleByte =
        "tovalune-cli: 警告: 半角文字があります（ファイル list8.txt の 2 行目）\n"
        "tovalune-cli: 警告: 半角文字の入った歌詞は、音源のどのエイリアスにも合わないことがあります"
        "（clean で取り除けます）\n";
    // In the last row the three bytes would form あ in UTF-8 if no line break stood between them.
    // Read as Shift-JIS, the first two make one double-byte character and the third is a lead byte
    // at the end of its line, so neither warning is due.
    const struct {
        int line;
        std::string list;
        std::string err;
    } cases[] = {
        // ぱ is E3 81 B1: read as Shift-JIS its B1 is the half-width ｱ.
        {__LINE__, "あか\r\nぱぴ\r\n", looksUtf8},
        {__LINE__, "あか\r\nきゃ", looksUtf8},
        // Nothing but ASCII, or bytes that are no UTF-8, is no sign of it.
        {__LINE__, "\r\n_b", singleByte},
        {__LINE__, Sjis("あ") + "\r\n" + Sjis("かｶ"), singleByte},
        // A sequence cut by a line break is no UTF-8.
        {__LINE__, "\xE3\x81\r\n\x82", ""},
    };
    // The encoding is fixed to sjis so that the UTF-8 rows really are read the wrong way, and
    // --force is there because every row saves to the same out.ust.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes("list8.txt", c.list);
        const Outcome r =
            RunCli({"make", "list8.txt", "--encoding", "sjis", "-o", "out.ust", "--force"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, c.err);
    }
}

// Header and body are looked for separately, each in the order working folder, user folder,
// installed folder. One run may therefore take them from two different places.
TEST_F(CliTest, DefaultTemplatesAreLookedForInTheWorkingUserAndInstalledFolders) {
    fs::create_directories("user");
    fs::create_directories("installed");
    // Passed to RunCli in place of real folders, so what is installed on the machine or kept by
    // its user has no effect on the result.
    const TemplateSearch search{"user", "installed"};
    enum Place { none, working, user, installed };
    // The path returned here also goes into the file's text and into the rows' expected names, so
    // "." stands for the working folder in all three.
    const auto folderOf = [](Place p) {
        return p == working ? fs::path(".") : p == user ? fs::path("user") : "installed";
    };
    // An empty header or body name means that this template is found nowhere and the run must
    // fail. The rows leave at most one of the two empty, which lets the error text be chosen by
    // looking at the header alone.
    struct Case {
        int line;
        std::vector<Place> headerIn;  // the places that hold a header, each its own
        std::vector<Place> bodyIn;
        std::string header;  // the one used, or the error
        std::string body;
    };
    const Case cases[] = {
        {__LINE__, {working, user, installed}, {working, user, installed}, ".", "."},
        {__LINE__, {user, installed}, {user, installed}, "user", "user"},
        {__LINE__, {installed}, {installed}, "installed", "installed"},
        {__LINE__, {working}, {installed}, ".", "installed"},
        {__LINE__, {user}, {working, installed}, "user", "."},
        {__LINE__, {}, {working}, "", "."},
        {__LINE__, {installed}, {}, "installed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Clears what the previous row wrote, and on the first pass the fixture's own templates
        // too. fs::remove only returns false for a file that is not there, so no check is needed.
        for (const Place p : {working, user, installed}) {
            fs::remove(folderOf(p) / "temp_header.txt");
            fs::remove(folderOf(p) / "temp_body.txt");
        }
        // Each file names its place, so the UST shows which was used.
        for (const Place p : c.headerIn)
            WriteBytes(folderOf(p) / "temp_header.txt", "H " + folderOf(p).string());
        // For the row with the header in the working folder and the body in the installed one, the
        // files read "H ." and "B installed", and both lines must turn up in the UST.
        for (const Place p : c.bodyIn)
            WriteBytes(folderOf(p) / "temp_body.txt", "B " + folderOf(p).string());
        const Outcome r = RunCli({"make", "list.txt"}, search);
        // The message names the missing file, all three folders in search order, and the option
        // that would name the file directly. The working folder is shown by its full path, the
        // other two as they were given.
        if (c.header.empty() || c.body.empty()) {
            EXPECT_EQ(r.code, 1);
            const bool header = c.header.empty();
            EXPECT_EQ(
                r.err,
                std::string("tovalune-cli: ファイル ") +
                    (header ? "temp_header.txt" : "temp_body.txt") +
                    " は開けません\ntovalune-cli: テンプレートが作業フォルダー " +
                    fs::current_path().string() +
                    " にも user にも installed にもありません（このどれかのフォルダーに置くか、" +
                    (header ? "--header" : "--body") + " でファイルを指定してください）\n");
            EXPECT_EQ(r.out, "");
            continue;
        }
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, ExpectedUst(list_, UstOptions{}, LineList{"H " + c.header},
                                     LineList{"B " + c.body}));
    }
}

// The name after -o is used as it stands: "result" must not become "result.ust".
TEST_F(CliTest, OutputOptionSavesTheFileUnderTheExactName) {
    for (const std::string command : {"make", "clean"}) {
        SCOPED_TRACE(command);
        const Outcome r = RunCli({command, "list.txt", "-o", "result"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        // The fixture's list is clean already.
        const std::string expected =
            command == "make" ? ExpectedUst(list_, UstOptions{}) : list_.Text();
        EXPECT_EQ(ReadBytes("result"), expected);
        EXPECT_FALSE(fs::exists("result.ust"));
        // The second command saves to the same name without --force, so the first one's file has
        // to go.
        fs::remove("result");
    }
}

// A lone dash after -o means standard output, with or without --force. The order of two -o options
// is tried both ways, and the last one decides.
TEST_F(CliTest, OutputDashIsStandardOutput) {
    for (const std::string command : {"make", "clean"}) {
        SCOPED_TRACE(command);
        const std::string expected =
            command == "make" ? ExpectedUst(list_, UstOptions{}) : list_.Text();
        // A later -o wins either way, as for every repeated option.
        for (const Args& output :
             {Args{"-o", "-"}, Args{"-o", "-", "--force"}, Args{"-o", "result", "-o", "-"}}) {
            Args args{command, "list.txt"};
            args.insert(args.end(), output.begin(), output.end());
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.out, expected);
            // Neither a file literally called "-" nor the one named by the overridden -o may
            // appear.
            EXPECT_FALSE(fs::exists("-"));
            EXPECT_FALSE(fs::exists("result"));
        }
        // The reverse order: now the file name comes last, so standard output stays empty and the
        // file receives the text.
        EXPECT_EQ(RunCli({command, "list.txt", "-o", "-", "-o", "result"}).out, "");
        EXPECT_EQ(ReadBytes("result"), expected);
        fs::remove("result");
    }
}

// Without --force an existing file is refused, also when it is reached through a link. The refusal
// exits with 1, not 2, because the command line itself is well formed.
TEST_F(CliTest, ExistingOutputIsReplacedOnlyWithForce) {
    fs::create_directory("folder");
    WriteBytes("old.ust", "old");
    std::vector<std::string> targets{"old.ust"};
#ifndef _WIN32  // symbolic links, which Windows users may not make
    fs::create_symlink("old.ust", "link.ust");
    targets.push_back("link.ust");
#endif
    const std::string expected = ExpectedUst(list_, UstOptions{});
    for (const std::string command : {"make", "clean"}) {
        for (const std::string& existing : targets) {
            SCOPED_TRACE(command + " " + existing);
            const Outcome r = RunCli({command, "list.txt", "-o", existing});
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "tovalune-cli: ファイル " + existing +
                                 " は既にあります（上書きするには --force を付けてください）\n");
        }
        // link.ust points at this file, so one look at it covers both targets.
        EXPECT_EQ(ReadBytes("old.ust"), "old");
        EXPECT_TRUE(fs::is_directory("folder"));
    }

    // --force stands directly before the list here: it takes no value, so list.txt is still read
    // as the list.
    Outcome r = RunCli({"make", "--force", "list.txt", "-o", "old.ust"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes("old.ust"), expected);

    // A folder is said to be one at once: --force would not help.
    for (const std::string command : {"make", "clean"}) {
        for (const bool force : {false, true}) {
            Args args{command, "list.txt", "-o", "folder"};
            if (force) args.push_back("--force");
            r = RunCli(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err,
                      "tovalune-cli: ファイル folder を作成できません\ntovalune-cli: "
                      "同じ名前のフォルダーがあります\n");
            // An empty folder afterwards shows that neither the output nor a temporary file was
            // put inside it.
            EXPECT_TRUE(fs::is_empty("folder"));
        }
    }
}

// make never writes over what it reads, whatever --force says and by whatever name; clean may
// clean a list in place.
TEST_F(CliTest, OutputThatIsAnInputOfMakeIsRefusedBeforeAnythingIsWritten) {
    fs::create_directory("t");
    WriteBytes("t/h.txt", "H\r\n");
    // A hard link is a second name for the same file, with no link to resolve. Comparing paths
    // would miss it; the files themselves have to be compared.
    fs::create_hard_link("list.txt", "hard.txt");
#ifndef _WIN32  // symbolic links, which Windows users may not make
    fs::create_symlink("list.txt", "link.txt");
    // The target of a symbolic link is relative to the folder the link is in, so from t the
    // template lies one level up.
    fs::create_symlink("../temp_body.txt", "t/body-link.ust");
#endif
    const std::string list = "録音リストと同じファイルです";
    const std::string header = "ヘッダーのテンプレートと同じファイルです";
    const std::string body = "ノートのテンプレートと同じファイルです";
    struct Case {
        int line;
        Args args;
        std::string output;
        std::string reason;
    };
    // The rows reach an input by another spelling, a hard link or a symbolic link, in both
    // directions. t/h.txt is the header in one row and the body in the next, which shows that the
    // reason follows the role the file plays in the run and not its name.
    const Case cases[] = {
        {__LINE__, {"list.txt"}, "list.txt", list},
        {__LINE__, {"list.txt"}, "./list.txt", list},
        {__LINE__, {"list.txt"}, "hard.txt", list},
        {__LINE__, {"hard.txt"}, "list.txt", list},
        {__LINE__, {"list.txt"}, "temp_header.txt", header},
        {__LINE__, {"list.txt"}, "temp_body.txt", body},
        {__LINE__, {"list.txt", "--header", "t/h.txt"}, "t/h.txt", header},
        {__LINE__, {"list.txt", "--body", "t/h.txt"}, "t/h.txt", body},
#ifndef _WIN32
        {__LINE__, {"list.txt"}, "link.txt", list},
        {__LINE__, {"link.txt"}, "list.txt", list},
        {__LINE__, {"list.txt"}, "t/body-link.ust", body},
#endif
    };
    // Taken once, before the first run: no run may change anything, so each is compared with the
    // same starting state, and a change made by an early row would not pass unnoticed.
    const test::FolderSnapshot before = test::TakeSnapshot(".");
    for (const Case& c : cases) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::to_string(c.line) + (force ? " --force" : ""));
            Args args{"make"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.insert(args.end(), {"-o", c.output});
            if (force) args.push_back("--force");
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "tovalune-cli: ファイル " + c.output +
                                 " を作成できません\ntovalune-cli: " + c.reason + "\n");
            EXPECT_EQ(test::Changes(before, test::TakeSnapshot(".")), std::vector<std::string>{});
        }
    }

    // The counterpart for clean, where input and output may be one file. The letter a is dropped
    // and the space splits the line, so one line becomes two.
    WriteBytes("dirty.txt", Sjis("あa い"));
    const Outcome r = RunCli({"clean", "dirty.txt", "-o", "dirty.txt", "--force"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes("dirty.txt"), Sjis("あ\r\nい\r\n"));
}

#ifndef _WIN32  // POSIX only: a FIFO and /dev/null
// What is not a regular file is written to, not replaced: nothing to lose, so no --force.
TEST_F(CliTest, DeviceOrFifoAsOutputIsWrittenStraightWithoutForce) {
    // /dev/null exists, yet the command succeeds without --force: the refusal of existing files is
    // not applied to devices.
    const Outcome r = RunCli({"make", "list.txt", "-o", "/dev/null"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");

    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits until somebody opens it for reading. RunCli runs in this
    // thread, so without a reader in another one the test would hang.
    std::thread reader([&received] { received = ReadBytes("fifo"); });
    const Outcome fed = RunCli({"make", "list.txt", "-o", "fifo"});
    // The reader finishes when the writing end is closed. received may be looked at only after the
    // join, since until then the other thread may still be filling it.
    reader.join();
    EXPECT_EQ(fed.code, 0);
    EXPECT_EQ(fed.err, "");
    EXPECT_EQ(received, ExpectedUst(list_, UstOptions{}));
    // The FIFO's name is still there and no temporary file was left beside it.
    EXPECT_EQ(test::NamesIn("."),
              (std::vector<std::string>{"fifo", "list.txt", "temp_body.txt", "temp_header.txt"}));
}
#endif

// Windows' plain names stop at 260 characters; a list and a UST deeper than that work on every
// system, with a name relative to the working folder and a whole one.
TEST_F(CliTest, ListAndUstInAFolderPastTwoHundredSixtyCharactersWork) {
    fs::path deep = "deep";
    // Six names of 50 characters, each with its separator, add 306 to the 4 of "deep", which makes
    // 310. The length is spread over several names because file systems also limit a single one,
    // commonly to 255.
    for (int i = 0; i < 6; ++i) deep /= std::string(50, 'x');
    fs::create_directories(deep);
    fs::copy_file("list.txt", deep / "list.txt");
    // Both passes save to the same out.ust, once by a relative and once by an absolute path, which
    // is why the command has --force.
    for (const fs::path& folder : {deep, fs::absolute(deep)}) {
        SCOPED_TRACE(folder.string().size());
        ASSERT_GT(folder.string().size(), 300u);
        const std::string ust = (folder / "out.ust").string();
        const Outcome made = RunCli({"make", (folder / "list.txt").string(), "-o", ust, "--force"});
        EXPECT_EQ(made.code, 0) << made.err;
        EXPECT_EQ(ReadBytes(ust), ExpectedUst(list_, UstOptions{}));
    }
}

// A dangling link is saved through, creating its target, as the window does without asking:
// nothing is there to lose.
#ifndef _WIN32  // POSIX only: symbolic links, which Windows users may not make
TEST_F(CliTest, DanglingLinkIsNoExistingOutput) {
    // The link's folder exists but its target does not. The run goes without --force, and
    // afterwards the link must still be a link, with the UST in the newly made target.
    fs::create_directory("sub");
    fs::create_symlink("sub/new.ust", "dangling.ust");
    const Outcome r = RunCli({"make", "list.txt", "-o", "dangling.ust"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::is_symlink("dangling.ust"));
    EXPECT_EQ(ReadBytes("sub/new.ust"), ExpectedUst(list_, UstOptions{}));
}
#endif

#ifndef _WIN32  // POSIX only: file modes, a second user and a read-only mount in forked children
// Each row has a step that prepares the file in this process and one that sets up the child
// running the command. The split matters because giving up root or making the folder read-only
// must not carry over to the rest of the tests.
TEST_F(CliTest, ReadOnlyOutputIsRefusedWhateverForceSays) {
    using P = fs::perms;
    // The text is written before the write permission is taken away; the other way round, an
    // ordinary user could not fill the file.
    const auto readOnly = [](const std::string& name) {
        WriteBytes(name, "old");
        fs::permissions(name, P::owner_read | P::group_read | P::others_read);
    };
    const auto asNobody = [] { return test::BecomeNormalUser(); };
    const auto readOnlyFolder = [] {
        return test::MakeFolderReadOnly(fs::current_path().string());
    };
    // Leaves the child as the user who runs the tests. When that is root, the file's mode would
    // not stop a write, so the refusal has to come from the program looking at the mode.
    const std::function<bool()> asItself = [] { return true; };
    const struct {
        int line;
        std::function<void()> prepare;
        std::function<bool()> setUp;  // in the child that runs the command
        std::string reason;
    } cases[] = {
        {__LINE__, [&] { readOnly("old.ust"); }, asItself, "読み取り専用のファイルです"},
        {__LINE__,
         [&] {
             // Anyone may now create and rename files in the folder, so the read-only mode of
             // old.ust is the one thing left that can be the reason for the refusal when the child
             // runs as another user.
             fs::permissions(".", P::all);
             readOnly("old.ust");
         },
         asNobody, "読み取り専用のファイルです"},
        {__LINE__, [] { WriteBytes("old.ust", "old"); }, readOnlyFolder,
         "読み取り専用のファイルシステムです"},
    };
    for (const auto& c : cases) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::to_string(c.line) + (force ? " --force" : ""));
            c.prepare();
            Args args{"make", "list.txt", "-o", "old.ust"};
            if (force) args.push_back("--force");
            // Only the child's error text comes back. The file and the folder are then examined
            // from this process, which still has its own rights.
            const std::optional<std::string> err =
                test::RunInChild(c.setUp, [&] { return RunCli(args).err; });
            // An empty result means that the child's set-up did not succeed, for instance where no
            // read-only folder can be made. GTEST_SKIP leaves the test here, so the rows after
            // this one are not tried either.
            if (!err) GTEST_SKIP() << "line " << c.line << ": the child cannot be set up";
            EXPECT_EQ(*err, "tovalune-cli: ファイル old.ust を作成できません\ntovalune-cli: " +
                                c.reason + "\n");
            EXPECT_EQ(ReadBytes("old.ust"), "old");
            EXPECT_EQ(test::NamesIn("."),
                      (Args{"list.txt", "old.ust", "temp_body.txt", "temp_header.txt"}));
            // The next round writes old.ust anew, which an ordinary user could not do over a
            // read-only file.
            fs::remove("old.ust");
        }
    }
}

// Root saving into a shared sticky folder (as /tmp) through links another user put there: never.
TEST_F(CliTest, LinkAnotherUserPutInASharedFolderIsNotFollowedWhateverForceSays) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    fs::create_directory("shared");
    // Everyone may add names here, while the sticky bit keeps users from removing each other's:
    // the same rights as /tmp.
    fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
    WriteBytes("victim.ust", "old");
    // One link leads to a file that exists, the other to a name that does not. Both targets lie
    // outside the shared folder, one level above it.
    fs::create_symlink("../victim.ust", "shared/old.ust");
    fs::create_symlink("../created.ust", "shared/new.ust");
    for (const char* link : {"shared/old.ust", "shared/new.ust"}) {
        // lchown changes the owner of the link itself; chown would follow it and hand over the
        // target, or fail where there is none.
        ASSERT_EQ(::lchown(link, test::kNobody, test::kNobody), 0);
    }
    // The row without --force uses the dangling link, which is otherwise saved through without
    // asking. Here the link's owner alone makes the difference.
    const struct {
        int line;
        std::string output;
        bool force;
    } cases[] = {
        {__LINE__, "shared/old.ust", true},
        {__LINE__, "shared/new.ust", false},
        {__LINE__, "shared/new.ust", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Args args{"make", "list.txt", "-o", c.output};
        if (c.force) args.push_back("--force");
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "tovalune-cli: ファイル " + c.output +
                             " を作成できません\ntovalune-cli: /tmp "
                             "のような共有フォルダーにある、ほかのユーザーのシンボリックリンクです"
                             "（リンク先のファイルを直接指定してください）\n");
    }
    // The existing target keeps its text, the missing one is not created, and the links have not
    // been replaced by files.
    EXPECT_EQ(ReadBytes("victim.ust"), "old");
    EXPECT_FALSE(fs::exists("created.ust"));
    EXPECT_EQ(test::NamesIn("shared"), (Args{"new.ust", "old.ust"}));
}
#else
// The Windows form of the test above: there is no other user and no read-only mount to set up, so
// the command runs in this process and only the file's attribute is tried.
TEST_F(CliTest, ReadOnlyOutputIsRefusedWhateverForceSays) {
    // Taking every write permission away is how the C++ library sets the read-only attribute.
    WriteBytes("old.ust", "old");
    fs::permissions("old.ust", fs::perms::owner_read);
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "--force" : "");
        Args args{"make", "list.txt", "-o", "old.ust"};
        if (force) args.push_back("--force");
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err,
                  "tovalune-cli: ファイル old.ust を作成できません\ntovalune-cli: "
                  "読み取り専用のファイルです\n");
        EXPECT_EQ(ReadBytes("old.ust"), "old");
        EXPECT_EQ(test::NamesIn("."),
                  (Args{"list.txt", "old.ust", "temp_body.txt", "temp_header.txt"}));
    }
    // On Windows a read-only file can keep its folder from being deleted, so the attribute is
    // taken off before the scratch folder is cleared away.
    fs::permissions("old.ust", fs::perms::owner_all);
}
#endif

TEST_F(CliTest, CleanWritesTheCleanedList) {
    // Both the ASCII space and the full-width one split the first line, giving three. In the
    // second, ka and the tab vanish without a split, which leaves かき. In the third, the half-width
    // kana, the digit and the full stop go, and the full-width Ａ stays.
    WriteBytes("dirty.txt", Sjis("あ い　う\r\nkaか\tき\r\nｱＡ1.\r\n"));
    const std::string cleaned = Sjis("あ\r\nい\r\nう\r\nかき\r\nＡ\r\n");
    Outcome r = RunCli({"clean", "dirty.txt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, cleaned);

    // Input and output are the same file here, so the result is right only if the old text is
    // still readable until the new one is complete.
    r = RunCli({"clean", "dirty.txt", "-o", "dirty.txt", "--force"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadBytes("dirty.txt"), cleaned);
}

// A NUL ends the list; what follows it is said to be left out, and clean never replaces the list
// with a text that has lost it.
TEST_F(CliTest, TextAfterANulIsWarnedOfAndNeverCleanedAwayInPlace) {
    // た takes two bytes in Shift-JIS and the line break two more: these are the 4 bytes of the
    // messages below, and the NUL itself is not counted. The NUL is built by count because a
    // string literal handed over as a C string would end at it.
    const std::string withNul = Sjis("あか\r\nさ") + std::string(1, '\0') + Sjis("た\r\n");
    WriteBytes("nul-list.txt", withNul);
    const std::string warning =
        "tovalune-cli: 警告: NUL（U+0000）より後の 4 バイトを無視しました（ファイル nul-list.txt "
        "の 2 行目）\n";
    // The warning goes to the error stream, so the report on standard output stays free of it.
    Outcome r = RunCli({"check", "nul-list.txt"});
    EXPECT_EQ(r.err, warning);
    EXPECT_TRUE(r.out.starts_with("録音リスト ")) << r.out;

    // Under another name the original keeps its tail, so a warning is enough. The line cut off by
    // the NUL is さ, and it gets a line break like the others.
    r = RunCli({"clean", "nul-list.txt", "-o", "cleaned.txt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, warning);
    EXPECT_EQ(ReadBytes("cleaned.txt"), Sjis("あか\r\nさ\r\n"));

    // The second spelling shows that the list is recognised as the same file and not by its name.
    // Even --force does not allow the loss.
    for (const std::string output : {"nul-list.txt", "./nul-list.txt"}) {
        SCOPED_TRACE(output);
        const test::FolderSnapshot before = test::TakeSnapshot(".");
        r = RunCli({"clean", "nul-list.txt", "-o", output, "--force"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tovalune-cli: ファイル " + output +
                             " を作成できません\ntovalune-cli: NUL（U+0000）より後の 4 "
                             "バイトが失われます（ファイル nul-list.txt の 2 "
                             "行目）。ほかの名前で保存してください\n");
        EXPECT_EQ(test::Changes(before, test::TakeSnapshot(".")), std::vector<std::string>{});
    }

    // A NUL with nothing after it loses nothing: the list is cleaned in place.
    WriteBytes("nul-list.txt", Sjis("あ い") + std::string(1, '\0'));
    r = RunCli({"clean", "nul-list.txt", "-o", "nul-list.txt", "--force"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes("nul-list.txt"), Sjis("あ\r\nい\r\n"));
}

// All rows share one form: exit code 2, nothing on standard output, and the reason followed by the
// usage hint. The file names in a row matter little, since the command line is refused as a whole.
TEST_F(CliTest, UsageErrorsExitWithTwoAndAReason) {
    struct Case {
        int line;
        Args args;
        std::string reason;
    };
    // After "--" an argument is no longer an option, so "-o" counts as a surplus name there. The
    // value with a NUL in the middle is built with its length of 3, because the constructor
    // without a length would stop after the a.
    const Case cases[] = {
        {__LINE__, {}, "コマンド（make か clean か check）を指定してください"},
        {__LINE__,
         {"build", "list.txt"},
         "コマンド build はありません（make か clean か check を指定してください）"},
        {__LINE__,
         {"-o", "x", "make", "list.txt"},
         "オプション -o の前にコマンド（make か clean か check）を指定してください"},
        {__LINE__, {"make"}, "録音リストのファイルを指定してください"},
        {__LINE__, {"clean", "-o", "x"}, "録音リストのファイルを指定してください"},
        {__LINE__, {"make", "list.txt", "more.txt"}, "余分な引数 more.txt があります"},
        {__LINE__, {"clean", "list.txt", "--", "-o"}, "余分な引数 -o があります"},
        {__LINE__, {"make", "list.txt", "--tempo", "120"}, "オプション --tempo はありません"},
        {__LINE__, {"make", "list.txt", "-f"}, "オプション -f はありません"},
        {__LINE__, {"make", "list.txt", "-o"}, "オプション -o の値を指定してください"},
        {__LINE__, {"make", "list.txt", "--note"}, "オプション --note の値を指定してください"},
        {__LINE__, {"make", "list.txt", "--mode"}, "オプション --mode の値を指定してください"},
        {__LINE__,
         {"make", "list.txt", "--mode", "legato"},
         "--mode には single か continuous を指定してください（legato は使えません）"},
        {__LINE__,
         {"make", "list.txt", "--mode", "Single"},
         "--mode には single か continuous を指定してください（Single は使えません）"},
        {__LINE__,
         {"make", "list.txt", "--mode="},
         "--mode には single か continuous を指定してください（空の値は使えません）"},
        {__LINE__,
         {"clean", "list.txt", "--mode", "single"},
         "オプション --mode は clean では使えません"},
        {__LINE__,
         {"clean", "list.txt", "--prefix", "_"},
         "オプション --prefix は clean では使えません"},
        {__LINE__,
         {"make", "list.txt", "--force=yes"},
         "オプション --force には値を指定できません"},
        {__LINE__, {"check", "list.txt", "-o", "x"}, "オプション -o は check では使えません"},
        {__LINE__,
         {"check", "list.txt", "--prefix", "_"},
         "オプション --prefix は check では使えません"},
        {__LINE__,
         {"make", "list.txt", "--format", "json"},
         "オプション --format は make では使えません"},
        {__LINE__,
         {"check", "list.txt", "--format", "xml"},
         "--format には text か json を指定してください（xml は使えません）"},
        {__LINE__, {"check"}, "録音リストのファイルを指定してください"},
        {__LINE__,
         {"check", "list.txt", "--fail-on", "empty,blanks"},
         "--fail-on には no_sounds か duplicate か leading_mark か single_byte か blank か "
         "trailing_blank か not_kana か blank_join か empty か long を指定してください"
         "（blanks は使えません）"},
        {__LINE__,
         {"make", "list.txt", "-o", ""},
         "-o には保存先のファイル名を指定してください（空のファイル名は使えません）"},
        {__LINE__,
         {"clean", "list.txt", "-o", ""},
         "-o には保存先のファイル名を指定してください（空のファイル名は使えません）"},
        {__LINE__,
         {"make", "list.txt", "--header", ""},
         "--header にはテンプレートのファイル名を指定してください（空のファイル名は使えません）"},
        {__LINE__,
         {"make", "list.txt", "--body="},
         "--body にはテンプレートのファイル名を指定してください（空のファイル名は使えません）"},
        {__LINE__,
         {"make", ""},
         "録音リストのファイル名を指定してください（空のファイル名は使えません）"},
        {__LINE__,
         {"clean", "-o", "x", ""},
         "録音リストのファイル名を指定してください（空のファイル名は使えません）"},
        {__LINE__,
         {"check", "--", ""},
         "録音リストのファイル名を指定してください（空のファイル名は使えません）"},
        // A line break would end the lyric's line and start a forged section.
        {__LINE__,
         {"make", "list.txt", "--suffix", "\r\n[#0003]"},
         "改行（CR、LF）と NUL は使えません（--suffix の値）"},
        {__LINE__,
         {"make", "list.txt", "--prefix=a\nb"},
         "改行（CR、LF）と NUL は使えません（--prefix の値）"},
        {__LINE__,
         {"make", "list.txt", "--prefix", "\r"},
         "改行（CR、LF）と NUL は使えません（--prefix の値）"},
        {__LINE__,
         {"make", "list.txt", "--suffix", std::string("a\0b", 3)},
         "改行（CR、LF）と NUL は使えません（--suffix の値）"},
        // A name cannot forge lines of the message, nor reach the terminal as an escape.
        {__LINE__,
         {"make", "list.txt", "x\n\x1b[2J.txt"},
         "余分な引数 x\\n\\x1b[2J.txt があります"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome r = RunCli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tovalune-cli: " + c.reason + "\n" + test::kUsageHint);
    }
    // Several rows ask for output to x, so this one check after the loop covers them all.
    EXPECT_FALSE(fs::exists("x"));
}

// The file in the message is written as it was on the command line, neither shortened nor made
// absolute; only control characters are changed. A row without a reason of its own expects the
// plain one for a missing file.
TEST_F(CliTest, UnreadableInputIsNamedAsGiven) {
    // Without the default body, a row that is about another file must name a readable --body, or
    // the fault could be put down to the template. The row without --body is the one that tests
    // this missing default.
    fs::remove("temp_body.txt");
    fs::create_directory("folder");
    struct Case {
        int line;
        Args args;
        std::string file;
        std::string reason = "ファイルがありません";
    };
    // RunCli is given no search folders here, so the message speaks of the working folder alone,
    // not of three places.
    const std::string noBody =
        "テンプレートが作業フォルダー " + fs::current_path().string() +
        " にありません（作業フォルダーに置くか、--body でファイルを指定してください）";
    const Case cases[] = {
        {__LINE__, {"make", "missing.txt", "--body", "list.txt"}, "missing.txt"},
        {__LINE__, {"clean", "missing.txt"}, "missing.txt"},
        {__LINE__, {"clean", "folder"}, "folder", "同じ名前のフォルダーがあります"},
        {__LINE__, {"make", "list.txt"}, "temp_body.txt", noBody},
        {__LINE__,
         {"make", "list.txt", "--body", "folder/../list.txt", "--header", "./h.txt"},
         "./h.txt"},
        {__LINE__, {"make", "list.txt", "--body", "folder/b.txt"}, "folder/b.txt"},
        // DEL is a control character like the others: shown escaped, never raw.
        {__LINE__, {"clean", "del\x7f.txt"}, "del\\x7f.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Args args = c.args;
        args.insert(args.end(), {"-o", "out.ust"});
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tovalune-cli: ファイル " + c.file +
                             " は開けません\ntovalune-cli: " + c.reason + "\n");
        EXPECT_FALSE(fs::exists("out.ust"));
    }
}

// The expected text is taken from the codec itself: the test checks that the program passes the
// codec's message on with the option's name in it, and does not repeat the wording.
TEST_F(CliTest, TextWithoutShiftJisFormIsRefusedWithTheCodecMessage) {
    struct Case {
        int line;
        std::string option;
        std::string value;
    };
    const Case cases[] = {
        {__LINE__, "--prefix", "😀"},
        {__LINE__, "--suffix", "é"},
        {__LINE__, "--suffix", "C\xFF"},  // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string message;
        try {
            EncodeCp932FromUtf8(c.value, "（" + c.option + " の値）");
        } catch (const TovaluneError& e) {
            message = e.what();
        }
        // If the codec accepted the value, nothing would be thrown and message would stay empty.
        // The test stops here then, instead of comparing with a meaningless expectation.
        ASSERT_NE(message, "");
        const Outcome r = RunCli({"make", "list.txt", c.option, c.value, "-o", "out.ust"});
        // The fault lies in an argument and not in a file, hence 2 and the usage hint.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tovalune-cli: " + message + "\n" + test::kUsageHint);
        EXPECT_FALSE(fs::exists("out.ust"));
    }
}

// Accepts a fixed number of bytes, then fails like a full disk; or takes every byte and fails
// only to flush them, as a file system that reports its errors at the end.
class FullAfter : public std::streambuf {
  public:
    // room is the number of bytes taken before writes fail. To reach the failing flush, room must
    // be larger than the whole output, which is what SIZE_MAX is for.
    FullAfter(std::size_t room, bool flushFails) : room_(room), flushFails_(flushFails) {}

  protected:
    // Takes what still fits and reports that number. With 20 bytes of room and a write of 32 it
    // returns 20, and a count below the one asked for makes the stream mark itself as bad.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        const auto taken = std::min(static_cast<std::size_t>(n), room_);
        room_ -= taken;
        return static_cast<std::streamsize>(taken);
    }
    // No put area is ever set, so a character written singly comes here each time and uses up one
    // byte of room. not_eof keeps a character whose value equals the end-of-file mark from looking
    // like a failure.
    int_type overflow(int_type c) override {
        if (room_ == 0) return traits_type::eof();
        --room_;
        return traits_type::not_eof(c);
    }
    // Called when the stream is flushed; -1 makes the flush set the stream's bad state although
    // every byte was accepted before.
    int sync() override { return flushFails_ ? -1 : 0; }

  private:
    std::size_t room_;
    bool flushFails_;
};

// The three pairs fail at the first byte, part-way through, and only at the flush. The last one
// passes only if the program flushes its output and looks at the stream's state before it reports
// success.
TEST_F(CliTest, FailedWriteToStandardOutputIsAnError) {
    for (const std::string command : {"make", "clean"}) {
        for (const auto& [room, flushFails] :
             {std::pair{std::size_t{0}, false}, {std::size_t{20}, false}, {SIZE_MAX, true}}) {
            SCOPED_TRACE(command + " " + std::to_string(room));
            FullAfter buffer(room, flushFails);
            std::ostream out(&buffer);
            std::ostringstream err;
            // Run is called directly because the test has to supply its own output stream.
            EXPECT_EQ(tovalune::Run({command, "list.txt"}, out, err), 1);
            EXPECT_EQ(err.str(), "tovalune-cli: 標準出力に書き込めません\n");
        }
    }
}

// --help wins wherever it stands: the run with "clean x" succeeds although there is no file x.
TEST_F(CliTest, HelpNamesEveryCommandAndOptionOnALineOfItsOwn) {
    for (const Args& args :
         {Args{"--help"}, Args{"make", "--help"}, Args{"clean", "x", "--help"}}) {
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        for (const std::string name :
             {"make LIST", "clean LIST", "-o OUT", "--force", "--mode", "--no-dash", "--prefix P",
              "--suffix S", "--note NAME", "--header FILE", "--body FILE", "--help", "--version"}) {
            SCOPED_TRACE(name);
            // The break and two spaces in front, and the space behind, tie the name to the start
            // of an entry. A mention in the middle of an explanation does not count.
            EXPECT_NE(r.out.find("\n  " + name + " "), std::string::npos);
        }
        // Where the default templates are looked for, in order.
        const std::size_t working = r.out.find("1. 作業フォルダー\n");
#ifdef _WIN32
        const std::size_t user = r.out.find("2. %APPDATA%\\tovalune\\\n");
        const std::size_t installed =
            r.out.find("3. tovalune-cli.exe のあるフォルダーの templates\\\n");
#else
        const std::size_t user =
            r.out.find("2. $XDG_CONFIG_HOME/tovalune/（未設定なら ~/.config/tovalune/）\n");
        const std::size_t installed =
            r.out.find("3. tovalune-cli のあるフォルダーの ../share/tovalune/templates/\n");
#endif
        // A text that is not found gives npos, the largest value there is. If the first or second
        // place were missing, one of these two comparisons would fail, so only the last place
        // needs a check of its own.
        EXPECT_LT(working, user);
        EXPECT_LT(user, installed);
        EXPECT_NE(installed, std::string::npos);
    }
}

TEST(CliHelpTest, EveryExplanationStartsInOneColumn) {
    const Outcome r = RunCli({"--help"});
    std::istringstream lines(r.out);
    std::size_t entries = 0;
    for (std::string line; std::getline(lines, line);) {
        // Entries are recognised by how they begin: two spaces and then a dash or a command's
        // name. Headings and continuation lines are passed over.
        if (!line.starts_with("  -") && !line.starts_with("  make ") &&
            !line.starts_with("  clean ") && !line.starts_with("  check ")) {
            continue;
        }
        SCOPED_TRACE(line);
        ++entries;
        // Counted in bytes, which equals columns as long as the part before the explanation is
        // ASCII. Byte 27 has to be a space and byte 28 the first of the explanation.
        constexpr std::size_t column = 28;
        // An assertion that ends the test, because the two lines below index into the line and
        // would read past a shorter one.
        ASSERT_GT(line.size(), column);
        EXPECT_EQ(line[column - 1], ' ');
        EXPECT_NE(line[column], ' ');
    }
    // Fixes the number of entries, so that lines which no longer match the filter cannot slip out
    // of the check unseen. Adding an option or command to the help means raising it.
    EXPECT_EQ(entries, 20u);
}

// The columns line takes in a terminal: two for an East Asian wide or full-width character.
std::size_t DisplayColumns(std::string_view line) {
    // The ranges end where narrow characters begin: FF00 to FF60 holds full-width forms, while
    // half-width katakana start at FF61 and count as one column. Everything from 20000 up counts
    // as two.
    const auto wide = [](char32_t c) {
        return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
               (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
               (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
    };
    std::size_t columns = 0;
    for (std::size_t i = 0; i < line.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(line, i, c);
        EXPECT_NE(length, 0u) << "not UTF-8 at byte " << i;
        // A length of 0 would leave i where it is and the loop would never end. SIZE_MAX is also
        // more than any line may have, so the caller's check fails along with this one.
        if (length == 0) return SIZE_MAX;
        columns += wide(c) ? 2 : 1;
        i += length;
    }
    return columns;
}

TEST(CliHelpTest, EveryLineFitsAnEightyColumnTerminal) {
    // Two columns for あ, two for each of the full-width brackets and one for the a make 7.
    EXPECT_EQ(DisplayColumns("あ（a）"), 7u);  // the measure itself
    const Outcome r = RunCli({"--help"});
    std::istringstream lines(r.out);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(DisplayColumns(line), 80u) << line;
    }
    // Without a lower bound on the lines, an empty help text would pass, since the loop would have
    // nothing to check.
    EXPECT_GT(count, 40u);
}

// The number comes from the same kVersion the library's header declares, so a new release needs no
// change here.
TEST_F(CliTest, VersionIsTheProjectVersion) {
    const Outcome r = RunCli({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "tovalune-cli " + std::string(kVersion) + "\n");
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace tovalune
