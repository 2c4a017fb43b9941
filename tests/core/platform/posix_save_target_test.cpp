// The look before a save and the save's walk on POSIX systems: what each kind of target is taken
// for, the rules for shared sticky folders, and what another user racing the save can do.

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_error.h"
#include "core/files/safe_file_writer.h"
#include "core/files/save_target.h"
#include "core/text/core_messages.h"
#include "tests/support/interposed_calls.h"
#include "tests/support/save_target_cases.h"
#include "tests/support/save_target_found.h"
#include "tests/support/test_child.h"
#include "tests/support/test_preamble.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test::Found;
using test::RunInChild;

std::string CreateMessage(const std::string& path, const std::string& reason) {
    return "ファイル " + path + " を作成できません\n" + reason;
}

// What saving bytes to path gave: "saved", or the error's message.
std::string SaveMessage(const std::string& path, const std::string& bytes,
                        Overwrite overwrite = Overwrite::allow) {
    try {
        SaveFileSafely(
            path, [&](FileSink& sink) { sink.Write(bytes); }, overwrite);
        return "saved";
    } catch (const FileError& e) {
        return e.what();
    }
}

std::string Expected(const test::SaveTargetCase& c, const std::string& path) {
    switch (c.found) {
        case Found::missing:
            return "missing";
        case Found::file:
            return "file";
        case Found::inPlace:
            return "in place";
        case Found::refused:
            return CreateMessage(path, c.reason);
    }
    return "?";
}

TEST(InspectSaveTargetTest, EachKindOfTargetIsFoundOnceAndNothingChanges) {
    const TempFolder top;
    for (const test::SaveTargetCase& c : test::SaveTargetCases()) {
        SCOPED_TRACE(c.line);
        const fs::path folder = top.Path() / std::to_string(c.line);
        fs::create_directory(folder);
        for (const char* input : {"list.txt", "temp_header.txt", "temp_body.txt"}) {
            WriteBytes(folder / input, std::string(input) + "\r\n");
        }
        c.prepare(folder);
        const Names before = NamesIn(folder);
        const std::string path = (folder / c.target).string();
        EXPECT_EQ(
            test::FoundAt(path, {{(folder / "list.txt").string(), FileFault::recordingList},
                                 {(folder / "temp_header.txt").string(), FileFault::headerTemplate},
                                 {(folder / "temp_body.txt").string(), FileFault::bodyTemplate}}),
            Expected(c, path));
        EXPECT_EQ(NamesIn(folder), before);
        EXPECT_EQ(ReadBytes(folder / "list.txt"), "list.txt\r\n");
    }
    // What no front end offers as a name, but a user can type.
    fs::create_directory(top.Path() / "folder");
    const struct {
        int line;
        std::string path;
        std::string found;
    } more[] = {
        {__LINE__, top.File("folder"),
         CreateMessage(top.File("folder"), "同じ名前のフォルダーがあります")},
        {__LINE__, top.File("folder/"),
         CreateMessage(top.File("folder/"), "同じ名前のフォルダーがあります")},
        {__LINE__, top.File("missing/new.ust"),
         CreateMessage(top.File("missing/new.ust"), "フォルダーがありません")},
        {__LINE__, top.File("new.ust/"),
         CreateMessage(top.File("new.ust/"), "フォルダーがありません")},
        {__LINE__, "/dev/null", "in place"},
    };
    for (const auto& m : more) {
        SCOPED_TRACE(m.line);
        EXPECT_EQ(test::FoundAt(m.path, {}), m.found);
    }
    EXPECT_EQ(NamesIn(top.Path()).size(), test::SaveTargetCases().size() + 1);
}

TEST(InspectSaveTargetTest, TerminalIsFoundByAnyOfItsNames) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        GTEST_SKIP() << "no pseudo-terminal here";
    }
    const std::string terminal = ::ptsname(master);
    const TempFolder folder;
    fs::create_symlink(terminal, folder.File("tty-link"));
    for (const std::string& path : {terminal, folder.File("tty-link")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(test::FoundAt(path, {}), "terminal");
    }
    ::close(master);
}

// The kernel's rule for sticky folders that others may write, whatever its settings here: a link,
// FIFO or file there is used only when it belongs to the caller or to the folder's owner. Rows for
// every folder, kind and owner, as root and as nobody; only where the folder is both sticky and
// others-writable does the owner count.
TEST(SharedFolderRuleTest, LinkFifoOrFileOfAnotherIsUsedOnlyOutsideAStickySharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give files to other users";
    constexpr uid_t kFolderOwner = 1234;
    const TempFolder top;
    fs::permissions(top.Path(), fs::perms(0755));
    const struct {
        const char* name;
        std::function<bool()> setUp;
        uid_t caller;
        uid_t other;
    } users[] = {{"root", [] { return true; }, 0, test::kNobody},
                 {"nobody", test::BecomeNormalUser, test::kNobody, 0}};
    const struct {
        const char* name;
        fs::perms mode;
        bool shared;  // sticky and others-writable
    } folders[] = {{"sticky-shared", fs::perms(01777), true},
                   {"sticky-only", fs::perms(01755), false},
                   {"shared-only", fs::perms(0777), false}};
    enum class Kind { link, fifo, file };
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"link", Kind::link}, {"fifo", Kind::fifo}, {"file", Kind::file}};
    fs::create_directory(top.Path() / "files");
    fs::permissions(top.Path() / "files", fs::perms(0777));
    int row = 0;
    for (const auto& user : users) {
        for (const auto& folder : folders) {
            const fs::path place = top.Path() / (std::string(user.name) + "-" + folder.name);
            fs::create_directory(place);
            ASSERT_EQ(::chown(place.c_str(), kFolderOwner, kFolderOwner), 0);
            fs::permissions(place, folder.mode);
            for (const auto& kind : kinds) {
                for (const uid_t owner : {user.caller, kFolderOwner, user.other}) {
                    SCOPED_TRACE(::testing::Message() << "as " << user.name << ", " << folder.name
                                                      << ", " << kind.name << " of " << owner);
                    const std::string name = std::string(kind.name) + std::to_string(owner);
                    const fs::path path = place / name;
                    const fs::path linked = top.Path() / "files" / std::to_string(++row);
                    if (kind.kind == Kind::link) {
                        WriteBytes(linked, "old\r\n");
                        fs::permissions(linked, fs::perms(0666));
                        fs::create_symlink(linked, path);
                    } else if (kind.kind == Kind::fifo) {
                        test::MakeFifo(path);
                    } else {
                        WriteBytes(path, "old\r\n");
                    }
                    if (kind.kind != Kind::link) fs::permissions(path, fs::perms(0666));
                    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
                    const bool trusted =
                        !folder.shared || owner == user.caller || owner == kFolderOwner;
                    const std::string expected =
                        trusted ? (kind.kind == Kind::fifo ? "in place" : "file")
                                : CreateMessage(path, kind.kind == Kind::link
                                                          ? std::string(kUntrustedLinkReason)
                                                          : std::string(kUntrustedFileReason));
                    EXPECT_EQ(RunInChild(user.setUp, [&] { return test::FoundAt(path, {}); }),
                              expected);
                    if (trusted) continue;
                    // Nor does the save itself write there, asked or not. A reader holds the FIFO
                    // open, so that a save that wrongly writes does not wait, and shows.
                    const int reader = kind.kind == Kind::fifo
                                           ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                                           : -1;
                    EXPECT_EQ(RunInChild(user.setUp,
                                         [&] { return SaveMessage(path.string(), "new\r\n"); }),
                              expected);
                    if (reader >= 0) {
                        char byte = 0;
                        EXPECT_LE(::read(reader, &byte, 1), 0) << "the FIFO got the content";
                        ::close(reader);
                    } else {
                        EXPECT_EQ(ReadBytes(kind.kind == Kind::link ? linked : path), "old\r\n");
                    }
                }
            }
        }
    }
}

TEST(SaveWithoutUnnamedFileTest, EveryCatchableSignalRemovesTheHiddenFile) {
    const TempFolder folder;
    const std::string path = folder.File("old.ust");
    const std::vector<int> signals = {SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,  SIGXCPU,
                                      SIGTERM, SIGVTALRM, SIGPROF, SIGRTMIN, SIGRTMAX};
    for (const int signal : signals) {
        SCOPED_TRACE(strsignal(signal));
        WriteBytes(path, "old\r\n");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const rlimit noCore{0, 0};  // SIGQUIT's and SIGXCPU's default also dumps a core
            ::setrlimit(RLIMIT_CORE, &noCore);
            test::RefuseUnnamedFiles();
            SaveFileSafely(
                path,
                [&](FileSink& sink) {
                    sink.Write(std::string(200'000, 'n'));  // past the buffer: on disk
                    [[maybe_unused]] const ssize_t told = ::write(ready[1], "!", 1);
                    for (;;) ::pause();
                },
                Overwrite::allow);
            ::_exit(0);
        }
        ::close(ready[1]);
        char told = 0;
        EXPECT_EQ(::read(ready[0], &told, 1), 1);
        ::close(ready[0]);
        // The hidden file is there while the save runs: the way under test was taken.
        EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(ReadBytes(path), "old\r\n");
        EXPECT_EQ(NamesIn(folder.Path()), Names{"old.ust"});
    }
}

// The ways a save takes: the unnamed file, and the hidden one where the file system refuses it.
const struct {
    const char* name;
    bool refuseUnnamed;
} kWays[] = {{"unnamed file", false}, {"hidden file", true}};

// Faults of the system itself, with no test seam in the product: each gives its reason and keeps
// the old file, both ways.
TEST(SaveFaultTest, SystemFaultIsAnErrorThatKeepsTheOldFile) {
    const TempFolder folder;
    const std::string path = folder.File("old.ust");
    const struct {
        const char* name;
        std::function<bool()> plant;
        std::string reason;
    } faults[] = {
        // SIGXFSZ as a shell leaves it: its default action would end the process.
        {"a file-size limit",
         [] {
             const rlimit limit{100'000, 100'000};
             return ::signal(SIGXFSZ, SIG_DFL) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         "ファイルが大きすぎます"},
        {"a failing fsync",
         [] {
             test::FailFsync(EIO);
             return true;
         },
         FileErrorReason({EIO, std::system_category()}, FileAccess::write)},
    };
    for (const auto& fault : faults) {
        for (const auto& way : kWays) {
            SCOPED_TRACE(::testing::Message() << fault.name << ", " << way.name);
            WriteBytes(path, "old\r\n");
            const auto message = RunInChild(
                [&] {
                    if (way.refuseUnnamed) test::RefuseUnnamedFiles();
                    return fault.plant();
                },
                [&] { return SaveMessage(path, std::string(300'000, 'n')); });
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(*message, CreateMessage(path, fault.reason));
            EXPECT_EQ(ReadBytes(path), "old\r\n");
            EXPECT_EQ(NamesIn(folder.Path()), Names{"old.ust"});
        }
    }
}

}  // namespace
}  // namespace tovalune
