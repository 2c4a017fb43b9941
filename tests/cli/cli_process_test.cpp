// The real program, run as a child process: what only a process can show (its standard output
// on a full device or a terminal, a write cut short by the file-size limit, the links of the file
// system).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "cli_test_support.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/test_bytes.h"
#include "tovalune/version.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;
using test::ProgramOutcome;
using test::ReadBytes;
using test::RunProgram;
using test::WriteBytes;
using Args = std::vector<std::string>;
using Names = std::vector<std::string>;

class CliProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::WriteTemplates(folder_.Path());
        // Long enough that even the cleaned list is many times the file-size limit of a test below,
        // and the UST many times the pieces it is written in.
        LineList lines;
        for (int i = 0; i < 4000; ++i)
            lines.Add(test::Sjis(i % 2 ? "あかさたなはまや" : "きゃりー"));
        list_ = lines;
        WriteBytes(Path("list.txt"), list_.Text());
    }

    fs::path Path(const std::string& name) const { return folder_.Path() / name; }
    std::string ExpectedUst() const { return test::ExpectedUst(list_, UstOptions{}); }

    test::TempFolder folder_;
    LineList list_;
};

TEST_F(CliProcessTest, StandardOutputCarriesTheUstByteForByte) {
    const ProgramOutcome r = RunProgram({"make", "list.txt"}, folder_.Path(), Path("out").string());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(Path("out")), ExpectedUst());
}

// The system's reason comes with it, as it does for the same full disk through -o.
TEST_F(CliProcessTest, FullStandardOutputIsAFailureWithTheReason) {
    for (const Args& args : {Args{"make", "list.txt"}, Args{"clean", "list.txt"}, Args{"--help"}}) {
        SCOPED_TRACE(args[0]);
        const ProgramOutcome r = RunProgram(args, folder_.Path(), "/dev/full");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(
            r.err,
            "tovalune-cli: 標準出力に書き込めません\ntovalune-cli: ディスクの空きが足りません\n");
    }
}

TEST_F(CliProcessTest, WriteCutShortKeepsTheOldFileAndLeavesNoTemporary) {
    const rlim_t ustSize = ExpectedUst().size();
    const rlim_t listSize = list_.Text().size();  // the cleaned list is the list itself
    // The first write cut short, and one half-way through, after many pieces of the UST went out.
    ASSERT_GT(ustSize, 8 * (rlim_t{1} << 16));
    const struct {
        int line;
        std::string command;
        rlim_t limit;
    } cases[] = {
        {__LINE__, "make", 4096},
        {__LINE__, "make", ustSize / 2},
        {__LINE__, "clean", 4096},
        {__LINE__, "clean", listSize / 2},
    };
    const Names before{"list.txt", "old.ust", "temp_body.txt", "temp_header.txt"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(Path("old.ust"), "old\r\n");
        const Args args{c.command, "list.txt", "-o", "old.ust", "--force"};
        const ProgramOutcome r = RunProgram(args, folder_.Path(), "/dev/null", c.limit);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "tovalune-cli: ファイル old.ust を作成できません\ntovalune-cli: "
                  "ファイルが大きすぎます\n");
        EXPECT_EQ(ReadBytes(Path("old.ust")), "old\r\n");
        EXPECT_EQ(NamesIn(folder_.Path()), before);
    }
    // The same command without the limit succeeds: the limit alone made it fail.
    const ProgramOutcome r =
        RunProgram({"make", "list.txt", "-o", "old.ust", "--force"}, folder_.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ReadBytes(Path("old.ust")), ExpectedUst());
}

// clean -o writes as it reads: a list of megabytes is cut short after many writes, and a UTF-8 list
// the same, with the old file and nothing else left behind.
TEST_F(CliProcessTest, StreamedCleanCutShortHalfWayKeepsTheOldFile) {
    std::string sjis;
    std::string utf8;
    for (int i = 0; i < 100000; ++i) {
        sjis += test::Sjis("あかさ たなは\r\n");
        utf8 += "あかさ たなは\r\n";
    }
    const Names before{"big.txt", "list.txt", "old.txt", "temp_body.txt", "temp_header.txt"};
    for (const std::string& bytes : {sjis, utf8}) {
        WriteBytes(Path("big.txt"), bytes);
        WriteBytes(Path("old.txt"), "old\r\n");
        const Args args{"clean", "big.txt", "-o", "old.txt", "--force"};
        const rlim_t limit = bytes.size() / 2;
        ProgramOutcome r = RunProgram(args, folder_.Path(), "/dev/null", limit);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "tovalune-cli: ファイル old.txt を作成できません\ntovalune-cli: "
                  "ファイルが大きすぎます\n");
        EXPECT_EQ(ReadBytes(Path("old.txt")), "old\r\n");
        EXPECT_EQ(NamesIn(folder_.Path()), before);

        r = RunProgram(args, folder_.Path());
        EXPECT_EQ(r.status, 0);
        EXPECT_GT(ReadBytes(Path("old.txt")).size(), limit);
    }
}

TEST_F(CliProcessTest, OutputIntoAMissingFolderFails) {
    const ProgramOutcome r =
        RunProgram({"make", "list.txt", "-o", "missing/out.ust"}, folder_.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tovalune-cli: ファイル missing/out.ust を作成できません\ntovalune-cli: "
              "フォルダーがありません\n");
    EXPECT_FALSE(fs::exists(Path("missing")));
}

// The user's template folder comes from the environment, which anyone who starts the program
// sets: shown in the message, it can neither forge a line nor reach the terminal as a control.
TEST_F(CliProcessTest, TemplateFolderFromTheEnvironmentIsShownEscaped) {
    fs::create_directory(Path("bare"));
    WriteBytes(Path("bare/list.txt"), list_.Text());
    const std::string config = Path("c\x1b[2J\ntovalune-cli: forged").string();
    const char* former = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = former == nullptr ? "" : former;
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const ProgramOutcome r = RunProgram({"make", "list.txt", "-o", "out.ust"}, Path("bare"));
    if (former == nullptr) {
        ::unsetenv("XDG_CONFIG_HOME");
    } else {
        ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    }
    EXPECT_EQ(r.status, 1);
    const std::string shown = Path("c\\x1b[2J\\ntovalune-cli: forged").string() + "/tovalune";
    EXPECT_TRUE(
        r.err.starts_with("tovalune-cli: ファイル temp_header.txt は開けません\n"
                          "tovalune-cli: テンプレートが作業フォルダー " +
                          Path("bare").string() + " にも " + shown + " にも "))
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_FALSE(fs::exists(Path("bare/out.ust")));
}

TEST_F(CliProcessTest, OutputThroughALinkFillsItsTargetAndKeepsTheLink) {
    fs::create_directory(Path("sub"));
    WriteBytes(Path("sub/target.ust"), "old");
    fs::create_symlink("sub/target.ust", Path("link.ust"));

    ProgramOutcome r = RunProgram({"make", "list.txt", "-o", "link.ust"}, folder_.Path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tovalune-cli: ファイル link.ust は既にあります（上書きするには --force "
              "を付けてください）\n");
    EXPECT_EQ(ReadBytes(Path("sub/target.ust")), "old");

    r = RunProgram({"make", "list.txt", "-o", "link.ust", "--force"}, folder_.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(fs::is_symlink(Path("link.ust")));
    EXPECT_EQ(fs::read_symlink(Path("link.ust")), "sub/target.ust");
    EXPECT_EQ(ReadBytes(Path("sub/target.ust")), ExpectedUst());
    EXPECT_EQ(NamesIn(Path("sub")), Names{"target.ust"});
}

// Memory is bounded by the work, not by the input: a pipe of ASCII, which holds nothing that
// chooses the encoding, and /dev/zero, whose text ends at its first byte, both cost a child no
// more than a fixed amount beside the size it starts at (the kernel counts this process's own
// pages into the peak of a child it forks).
TEST_F(CliProcessTest, ReadingCostsFixedMemoryWhateverTheInputsLength) {
    constexpr std::size_t kPiped = std::size_t{64} << 20;  // were it held, far past the budget
    constexpr long kFixedKb = 40 * 1024;
    const std::string emptyUst = "[#SETTING]\r\nTempo=120.00\r\n[#TRACKEND]\r\n";
    rusage own{};
    ::getrusage(RUSAGE_SELF, &own);
    struct Case {
        int line;
        Args args;
        std::optional<test::PipedInput> input;
        std::size_t outputSize;  // of what -o receives
        std::string err = "";
    };
    // Past the first NUL the rest is counted as far as a megabyte, never to the end.
    const std::string zeros =
        "tovalune-cli: 警告: NUL（U+0000）より後の 1048576 バイト以上を無視しました";
    const Case cases[] = {
        // Each line cleans to two empty lines.
        {__LINE__,
         {"clean", "-", "-o", "out.txt"},
         test::PipedInput{"yes yes\n", kPiped},
         kPiped / 2},
        {__LINE__,
         {"clean", "-", "-o", "out.txt", "--encoding", "utf-8"},
         test::PipedInput{"yes yes\n", kPiped},
         kPiped / 2},
        {__LINE__,
         {"clean", "/dev/zero", "-o", "out.txt"},
         std::nullopt,
         0,
         zeros + "（ファイル /dev/zero の 1 行目）\n"},
        {__LINE__,
         {"make", "/dev/zero", "-o", "out.txt"},
         std::nullopt,
         emptyUst.size(),
         zeros + "（ファイル /dev/zero の 1 行目）\n"},
        {__LINE__,
         {"make", "-", "-o", "out.txt"},
         test::PipedInput{std::string(1, '\0'), kPiped},
         emptyUst.size(),
         zeros + "（標準入力の 1 行目）\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove(Path("out.txt"));
        const ProgramOutcome r =
            RunProgram(c.args, folder_.Path(), "/dev/null", std::nullopt, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_LT(r.peakRssKb, own.ru_maxrss + kFixedKb);
        ASSERT_EQ(fs::file_size(Path("out.txt")), c.outputSize);
        if (c.args[0] == "make") {
            EXPECT_EQ(ReadBytes(Path("out.txt")), emptyUst);
        }
    }
}

// A line longer than memory can hold is the list's fault, said as such: the out-of-memory reason
// under the name of the file being read. (AddressSanitizer reserves more address space than any
// limit that would show it.)
TEST_F(CliProcessTest, LineTooLargeForMemoryFailsNamingTheFile) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "an address-space limit and AddressSanitizer do not go together";
#endif
    constexpr rlim_t kLimit = rlim_t{256} << 20;
    const ProgramOutcome r =
        RunProgram({"make", "-", "-o", "out.ust"}, folder_.Path(), "/dev/null", std::nullopt,
                   test::PipedInput{test::Sjis("あ"), std::size_t{1} << 30}, kLimit);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tovalune-cli: ファイル 標準入力 は開けません\ntovalune-cli: メモリが足りません\n");
    EXPECT_FALSE(fs::exists(Path("out.ust")));
}

using test::Terminal;

TEST_F(CliProcessTest, ResultIsNeverWrittenToATerminal) {
    const std::string refusal =
        "tovalune-cli: 結果を端末には書き出しません（-o OUT "
        "で保存するか、リダイレクトしてください）\n" +
        test::kUsageHint;
    // Short, so that a result written after all fits into the terminal's buffer unread.
    WriteBytes(Path("short.txt"), test::Sjis("あか\r\n"));
    for (const Args& args :
         {Args{"make", "short.txt"}, Args{"clean", "short.txt", "--encoding", "sjis"},
          Args{"make", "-", "--mode", "continuous"}, Args{"clean", "short.txt", "-o", "-"}}) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const Terminal terminal;
        ASSERT_TRUE(terminal.Ready());
        const ProgramOutcome r = RunProgram(args, folder_.Path(), terminal.Name());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, refusal);
        EXPECT_EQ(terminal.Shown(), "");
    }
    // With -o the terminal gets nothing and the file the result; what is no result still shows.
    const Terminal terminal;
    ASSERT_TRUE(terminal.Ready());
    ProgramOutcome r =
        RunProgram({"make", "short.txt", "-o", "out.ust"}, folder_.Path(), terminal.Name());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(Path("out.ust")), test::ExpectedUst({test::Sjis("あか")}, UstOptions{}));
    EXPECT_EQ(terminal.Shown(), "");
    r = RunProgram({"--version"}, folder_.Path(), terminal.Name());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(terminal.Shown(), "tovalune-cli " + std::string(kVersion) + "\r\n");
}

}  // namespace
}  // namespace tovalune
