// Another user swapping names while a save runs, as an attacker beside the victim in a shared
// folder would: whatever the timing, the save writes only what it judged.

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/files/file_error.h"
#include "core/files/safe_file_writer.h"
#include "core/text/core_messages.h"
#include "tests/support/save_step_hook.h"
#include "tests/support/save_target_cases.h"
#include "tests/support/test_child.h"
#include "tests/support/test_preamble.h"

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test::RunInChild;

constexpr uid_t kOtherUser = 1234;  // neither root nor nobody

// A child of uid that swaps the names a and b back and forth until it is stopped.
class Swapper {
  public:
    Swapper(uid_t uid, const fs::path& a, const fs::path& b) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(1);
        for (;;) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
    }
    ~Swapper() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Swapper(const Swapper&) = delete;
    Swapper& operator=(const Swapper&) = delete;
    bool Started() const { return pid_ > 0; }

  private:
    pid_t pid_;
};

// How often each outcome came, by message, "saved" for the saves that went through.
using Tally = std::map<std::string, int>;

std::string Outcome(const std::function<void()>& save) {
    try {
        save();
        return "saved";
    } catch (const FileError& e) {
        return e.what();
    }
}

std::string CreateMessage(const std::string& path, const std::string& reason) {
    return "ファイル " + path + " を作成できません\n" + reason;
}

// The attacker owns shared/adir, a folder the victim may write, and shared/alink, a link to the
// victim's own folder, in a sticky folder anyone may write (as /tmp), and swaps the two while the
// victim saves to shared/adir/out.ust, replacing what is there. Each save must land in adir or be
// refused for the attacker's link; the victim's own out.ust is never touched.
TEST(SaveRaceTest, FolderSwappedForALinkDuringTheWalkIsNeverFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can be two users";
    const struct {
        const char* name;
        std::function<bool()> setUp;
        uid_t victim;
        uid_t attacker;
    } users[] = {{"root", [] { return true; }, 0, test::kNobody},
                 {"nobody", test::BecomeNormalUser, test::kNobody, kOtherUser}};
    const TempFolder top;
    fs::permissions(top.Path(), fs::perms(0755));
    for (const auto& user : users) {
        SCOPED_TRACE(user.name);
        const fs::path base = top.Path() / user.name;
        const fs::path shared = base / "shared";
        const fs::path own = base / "own";
        fs::create_directories(shared);
        fs::create_directory(own);
        fs::permissions(base, fs::perms(0755));
        fs::permissions(shared, fs::perms(01777));
        WriteBytes(own / "out.ust", "the victim's own\r\n");
        ASSERT_EQ(::chown(own.c_str(), user.victim, user.victim), 0);
        ASSERT_EQ(::chown((own / "out.ust").c_str(), user.victim, user.victim), 0);
        fs::create_directory(shared / "adir");
        fs::permissions(shared / "adir", fs::perms(0777));
        fs::create_symlink(own, shared / "alink");
        ASSERT_EQ(::chown((shared / "adir").c_str(), user.attacker, user.attacker), 0);
        ASSERT_EQ(::lchown((shared / "alink").c_str(), user.attacker, user.attacker), 0);
        const std::string path = (shared / "adir" / "out.ust").string();
        const Swapper swapper(user.attacker, shared / "adir", shared / "alink");
        ASSERT_TRUE(swapper.Started());
        const std::string refused = CreateMessage(path, std::string(kUntrustedLinkReason));
        // Only the two outcomes, whichever name adir had when it was looked at, and both of them,
        // so the swapping went on all along; anything else comes back as its message.
        const auto others = RunInChild(user.setUp, [&] {
            std::string text;
            bool saved = false;
            bool wasRefused = false;
            for (int i = 0; i < 1000; ++i) {
                const std::string outcome = Outcome([&] {
                    SaveFileSafely(
                        path, [](FileSink& sink) { sink.Write("new\r\n"); }, Overwrite::allow);
                });
                saved = saved || outcome == "saved";
                wasRefused = wasRefused || outcome == refused;
                if (outcome != "saved" && outcome != refused) text += outcome + "\n";
            }
            if (!saved || !wasRefused) text += "the swap did not race the saves\n";
            return text;
        });
        EXPECT_EQ(others, "");
        EXPECT_EQ(ReadBytes(own / "out.ust"), "the victim's own\r\n");
        EXPECT_EQ(NamesIn(own), Names{"out.ust"});
    }
}

// The attacker's folder holds their FIFO at the name root saves to, and a hard link to a file of
// root's, and swaps the two: root's save without --force writes to the FIFO or is refused, and
// never truncates or writes root's file.
TEST(SaveRaceTest, FifoSwappedForAHardLinkIsNotWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can be two users";
    const TempFolder top;
    fs::permissions(top.Path(), fs::perms(0755));
    const fs::path theirs = top.Path() / "theirs";
    fs::create_directory(theirs);
    WriteBytes(top.Path() / "roots.txt", "root's own\r\n");
    ASSERT_EQ(::link((top.Path() / "roots.txt").c_str(), (theirs / "hard").c_str()), 0);
    test::MakeFifo(theirs / "out.ust");
    fs::permissions(theirs / "out.ust", fs::perms(0666));
    ASSERT_EQ(::chown(theirs.c_str(), test::kNobody, test::kNobody), 0);
    ASSERT_EQ(::chown((theirs / "out.ust").c_str(), test::kNobody, test::kNobody), 0);
    // Held open by its inode, so that a write to the FIFO never waits for a reader.
    const int reader = ::open((theirs / "out.ust").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const std::string path = (theirs / "out.ust").string();
    Tally outcomes;
    {
        const Swapper swapper(test::kNobody, theirs / "out.ust", theirs / "hard");
        ASSERT_TRUE(swapper.Started());
        for (int i = 0; i < 3000; ++i) {
            ++outcomes[Outcome([&] {
                SaveFileSafely(
                    path, [](FileSink& sink) { sink.Write("new\r\n"); }, Overwrite::refuse);
            })];
            char drain[4096];
            while (::read(reader, drain, sizeof drain) > 0) {
            }
        }
    }
    ::close(reader);
    EXPECT_EQ(ReadBytes(top.Path() / "roots.txt"), "root's own\r\n");
    const std::vector<std::string> known = {
        "saved", "ファイル " + path + " は既にあります",
        CreateMessage(path, "保存の途中でファイルが入れ替わりました")};
    for (const auto& [outcome, count] : outcomes) {
        EXPECT_NE(std::find(known.begin(), known.end(), outcome), known.end())
            << outcome << " (" << count << " times)";
    }
    // Both the FIFO and the file were met, so the swapping went on all along.
    EXPECT_TRUE(outcomes.contains(known[0]) && outcomes.contains(known[1]));
}

// The same swap at the worst moment, just before the FIFO is opened: the file opened is seen to be
// another, and nothing is written to it.
TEST(SaveRaceTest, FifoSwappedJustBeforeItIsOpenedIsNotWritten) {
    const TempFolder folder;
    WriteBytes(folder.Path() / "roots.txt", "root's own\r\n");
    ASSERT_EQ(::link((folder.Path() / "roots.txt").c_str(), (folder.Path() / "hard").c_str()), 0);
    test::MakeFifo(folder.Path() / "out.ust");
    const int reader = ::open(folder.File("out.ust").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    static fs::path swapped;
    swapped = folder.Path();
    platform::SetSaveStepHook([](platform::SaveStep step) {
        if (step == platform::SaveStep::openInPlace) {
            ::renameat2(AT_FDCWD, (swapped / "out.ust").c_str(), AT_FDCWD,
                        (swapped / "hard").c_str(), RENAME_EXCHANGE);
        }
        return 0;
    });
    const std::string path = folder.File("out.ust");
    const std::string message = Outcome([&] {
        SaveFileSafely(
            path, [](FileSink& sink) { sink.Write("new\r\n"); }, Overwrite::refuse);
    });
    platform::SetSaveStepHook(nullptr);
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    EXPECT_EQ(message, CreateMessage(path, "保存の途中でファイルが入れ替わりました"));
    EXPECT_EQ(ReadBytes(folder.Path() / "roots.txt"), "root's own\r\n");
}

}  // namespace
}  // namespace tovalune
