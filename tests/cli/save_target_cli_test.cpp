// Where -o points, as make and clean judge it: the look every front end shares, standard input
// and standard output by any of their names, a terminal, a name that asks for a folder. POSIX
// only: FIFOs, links, descriptors and pseudo-terminals.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_test_support.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/save_target_cases.h"
#include "tests/support/test_bytes.h"
#include "tests/support/test_child.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;
using test::Found;
using test::Outcome;
using test::ReadBytes;
using test::RunCli;
using test::Sjis;
using test::WriteBytes;

std::string CreateError(const std::string& path, const std::string& reason) {
    return "tovalune-cli: ファイル " + path + " を作成できません\ntovalune-cli: " + reason + "\n";
}

// Everything a FIFO holds now, from a reader opened before it was written.
std::string Drain(int reader) {
    std::string received;
    char buffer[4096];
    for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

// A folder's names with each regular file's bytes, read without opening a FIFO (which would wait
// for a writer).
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        contents[name] = entry.is_symlink()        ? "link to " + fs::read_symlink(entry).string()
                         : entry.is_regular_file() ? ReadBytes(entry.path())
                                                   : "not a file";
    }
    return contents;
}

class SaveTargetCliTest : public test::InTemplateFolder {
  protected:
    const LineList list_ = test::ListOf({Sjis("あ")});
};

TEST_F(SaveTargetCliTest, MakeTakesEachTargetAsTheSharedLookFindsIt) {
    const std::string ust = test::ExpectedUst(list_, UstOptions{});
    for (const test::SaveTargetCase& c : test::SaveTargetCases()) {
        SCOPED_TRACE(c.line);
        const fs::path folder = fs::path(std::to_string(c.line));
        fs::create_directory(folder);
        WriteBytes(folder / "list.txt", Sjis("あ\r\n"));
        test::WriteTemplates(folder);
        c.prepare(folder);
        const std::string path = (folder / c.target).string();
        const int reader =
            fs::is_fifo(path) ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        const auto before = Contents(folder);
        const Outcome r = RunCli({"make", (folder / "list.txt").string(), "--header",
                                  (folder / "temp_header.txt").string(), "--body",
                                  (folder / "temp_body.txt").string(), "-o", path});
        const std::string received = reader >= 0 ? Drain(reader) : "";
        if (reader >= 0) ::close(reader);
        switch (c.found) {
            case Found::missing:
                EXPECT_EQ(r.code, 0) << r.err;
                EXPECT_EQ(ReadBytes(path), ust);
                break;
            case Found::file:  // not without --force
                EXPECT_EQ(r.code, 1);
                EXPECT_EQ(r.err,
                          "tovalune-cli: ファイル " + path +
                              " は既にあります（上書きするには --force を付けてください）\n");
                EXPECT_EQ(Contents(folder), before);
                break;
            case Found::inPlace:  // nothing to lose, so no --force
                EXPECT_EQ(r.code, 0) << r.err;
                if (reader >= 0) {
                    EXPECT_EQ(received, ust);
                }
                EXPECT_EQ(Contents(folder), before);
                break;
            case Found::refused:
                EXPECT_EQ(r.code, 1);
                EXPECT_EQ(r.err, CreateError(path, c.reason));
                EXPECT_EQ(Contents(folder), before);
                break;
        }
    }
}

// The list read from standard input is compared by what descriptor 0 is, as a named list is by
// its name, whatever --force says.
TEST_F(SaveTargetCliTest, ListOnStandardInputIsNeverReplacedByItsUst) {
    WriteBytes("list.txt", Sjis("あ\r\nい\r\n"));
    for (const std::string output : {"list.txt", "/dev/stdin", "/dev/fd/0"}) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(output + (force ? " --force" : ""));
            Args args{"make", "-", "-o", output};
            if (force) args.push_back("--force");
            const auto outcome = test::RunInChild(
                [] {
                    const int list = ::open("list.txt", O_RDONLY);
                    return list >= 0 && ::dup2(list, STDIN_FILENO) == STDIN_FILENO;
                },
                [&] {
                    const Outcome r = RunCli(args);
                    return std::to_string(r.code) + "\n" + r.err;
                });
            EXPECT_EQ(outcome, "1\n" + CreateError(output, "録音リストと同じファイルです"));
            EXPECT_EQ(ReadBytes("list.txt"), Sjis("あ\r\nい\r\n"));
        }
    }
}

// -o naming standard output is -o -: the result goes there as it stands, a pipe or a file.
TEST_F(SaveTargetCliTest, OutputNamedAsStandardOutputWritesThere) {
    WriteBytes("list.txt", Sjis("あ\r\n"));
    const std::string ust = test::ExpectedUst(list_, UstOptions{});
    const struct {
        const char* name;
        std::function<bool()> setUp;
    } outputs[] = {{"a pipe",
                    [] {
                        int ends[2];
                        return ::pipe(ends) == 0 && ::dup2(ends[1], STDOUT_FILENO) >= 0;
                    }},
                   {"a file", [] {
                        const int file = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
                        return file >= 0 && ::dup2(file, STDOUT_FILENO) >= 0;
                    }}};
    for (const auto& stdoutIs : outputs) {
        for (const char* output : {"/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"}) {
            SCOPED_TRACE(::testing::Message() << output << " on " << stdoutIs.name);
            const auto outcome = test::RunInChild(stdoutIs.setUp, [&] {
                const Outcome r = RunCli({"make", "list.txt", "-o", output});
                return std::to_string(r.code) + "\n" + r.err + r.out;
            });
            EXPECT_EQ(outcome, "0\n" + ust);
        }
    }
    EXPECT_EQ(ReadBytes("stdout.txt"), "");  // written through the stream given, not the name
}

// A name ending in '/' asks for a folder: it is never made a file.
TEST_F(SaveTargetCliTest, OutputEndingInASlashCreatesNothing) {
    WriteBytes("list.txt", Sjis("あ\r\n"));
    fs::create_directory("dir");
    const test::FolderSnapshot before = test::TakeSnapshot(".");
    for (const std::string command : {"make", "clean"}) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(command + (force ? " --force" : ""));
            Args args{command, "list.txt", "-o", "dir/new.ust/"};
            if (force) args.push_back("--force");
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err, CreateError("dir/new.ust/", "フォルダーがありません"));
            EXPECT_EQ(test::Changes(before, test::TakeSnapshot(".")), std::vector<std::string>{});
        }
    }
}

// On a terminal that is the process's own (its controlling terminal and standard output), no
// name of a terminal gets a result: one that is not standard output is refused as a terminal,
// a name of standard output as standard output on a terminal is.
TEST_F(SaveTargetCliTest, NoNameOfATerminalGetsTheResult) {
    WriteBytes("list.txt", Sjis("あ\r\n"));
    const std::string refusedAsTerminal = "1\n";
    const std::string refusedAsStandardOutput =
        "2\ntovalune-cli: 結果を端末には書き出しません（-o OUT "
        "で保存するか、リダイレクトしてください）\n" +
        test::kUsageHint;
    for (const std::string command : {"make", "clean"}) {
        const test::Terminal terminal;
        const test::Terminal another;
        ASSERT_TRUE(terminal.Ready() && another.Ready());
        const struct {
            std::string output;
            std::string outcome;
        } cases[] = {
            {"/dev/tty", refusedAsTerminal + CreateError("/dev/tty", "端末です")},
            {another.Name(), refusedAsTerminal + CreateError(another.Name(), "端末です")},
            {terminal.Name(), refusedAsStandardOutput},
            {"/dev/stdout", refusedAsStandardOutput},
            {"/proc/self/fd/1", refusedAsStandardOutput},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(command + " -o " + c.output);
            const auto outcome = test::RunInChild(
                [&] {
                    // A session of its own, whose controlling terminal the pseudo-terminal becomes.
                    if (::setsid() < 0) return false;
                    const int tty = ::open(terminal.Name().c_str(), O_RDWR);
                    return tty >= 0 && ::dup2(tty, STDOUT_FILENO) >= 0;
                },
                [&] {
                    std::ostringstream out;
                    std::ostringstream err;
                    const int code = tovalune::Run(
                        {command, "list.txt", "-o", c.output}, out, err, TemplateSearch{},
                        ::isatty(STDOUT_FILENO) ? OutputTarget::terminal
                                                : OutputTarget::fileOrPipe);
                    return std::to_string(code) + "\n" + err.str() + out.str();
                });
            EXPECT_EQ(outcome, c.outcome);
            EXPECT_EQ(terminal.Shown(), "");
            EXPECT_EQ(another.Shown(), "");
        }
    }
}

}  // namespace
}  // namespace tovalune
