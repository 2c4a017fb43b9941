/*
 * Saves through SaveFileSafely and then looks at the target's bytes and at the names left in its
 * folder, so that a damaged file and a forgotten temporary file both show. Producing makes the
 * callback that feeds the FileSink, and SaveMessage turns the outcome into a string that a forked
 * child can hand back through RunInChild. Limits, users and mounts are changed in such children,
 * because the test process could not always undo them. StepHook enters the save at its named steps
 * to make one fail, to change the folder at that moment or to stop there until a signal comes.
 */
#include "core/files/safe_file_writer.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <system_error>
#include <thread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/background_writer.h"
#include "core/files/file_error.h"
#include "core/files/utf8_path.h"
#include "core/text/core_messages.h"
#include "tests/support/save_step_hook.h"
#include "tests/support/test_preamble.h"
#ifndef _WIN32
#include "tests/support/test_child.h"
#endif

namespace tovalune {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

#ifndef _WIN32
using test::RunInChild;
#endif

// Bytes several times the size of the writer's buffer, so that part reaches the disk before
// the end, and not all alike, so that a lost or repeated piece shows.
std::string Content(std::size_t size) {
    std::string bytes(size, '\0');
    // The pattern runs from 'a' to 'w' and starts again at byte 23. As 23 divides no power of two,
    // losing or repeating a block of such a size shifts all that follows it.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

// Hands the bytes to the sink in uneven pieces, as a line list does.
std::function<void(FileSink&)> Producing(const std::string& bytes) {
    // The bytes are captured by copy, so the callback stays valid after a temporary argument such
    // as Content(1000) is gone.
    return [bytes](FileSink& sink) {
        std::size_t at = 0;
        // Piece sizes run 1, 4, 13, 40, 121, 364, 93 and so on. The remainder keeps them at 1000
        // or less, and the added 1 keeps them above zero, without which the loop could stand
        // still.
        for (std::size_t piece = 1; at < bytes.size(); piece = piece * 3 % 1000 + 1) {
            // The last piece is cut to what is left: 10 bytes go out as 1, 4 and 5, not 13.
            const std::size_t n = std::min(piece, bytes.size() - at);
            sink.Write(std::string_view(bytes).substr(at, n));
            at += n;
        }
    };
}

// The create error for path, with reason as its second line (none when reason is empty).
std::string CreateMessage(const std::string& path, const std::string& reason) {
    return "ファイル " + path + " を作成できません" + (reason.empty() ? "" : "\n" + reason);
}

void ExpectCreateError(const std::string& path, const std::function<void(FileSink&)>& produce,
                       const std::string& reason) {
    // Each of the two matchers calls the lambda itself, so a check that passes runs the save
    // twice. The producer and any step hook in force must therefore bring about the same error the
    // second time.
    EXPECT_THAT([&] { SaveFileSafely(path, produce, Overwrite::allow); },
                AllOf(ThrowsMessage<FileCreateError>(StrEq(CreateMessage(path, reason))),
                      Throws<FileCreateError>(Property(&FileCreateError::Path, path))))
        << path;
}

// What saving path gave in a child: the error's message, or "saved".
std::string SaveMessage(const std::string& path, const std::function<void(FileSink&)>& produce) {
    // Only a FileCreateError becomes a string; other exceptions go on to the caller. An error that
    // names a different path gives a text equal to no expected message, so the comparison fails.
    try {
        SaveFileSafely(path, produce, Overwrite::allow);
        return "saved";
    } catch (const FileCreateError& e) {
        return e.Path() == path ? e.what() : "another file named";
    }
}

// Steps into every save while it lives, through the save's test seam.
class StepHook {
  public:
    // The function is stored before the seam is set, so that no step can call an empty one. What
    // it returns decides the step: 0 lets the save go on, and a system error code makes the step
    // fail with that code. There is one slot for the whole process, so two StepHooks must not live
    // at the same time.
    explicit StepHook(std::function<int(platform::SaveStep)> hook) {
        Current() = std::move(hook);
        // The lambda captures nothing, so it can serve as a plain function pointer; it finds the
        // stored function through Current().
        platform::SetSaveStepHook([](platform::SaveStep step) { return Current()(step); });
    }
    // The seam is cleared first, in the reverse order of the constructor, so that it never leads
    // to the emptied function.
    ~StepHook() {
        platform::SetSaveStepHook(nullptr);
        Current() = nullptr;
    }
    // A copy would clear the seam for the original when it is destroyed.
    StepHook(const StepHook&) = delete;
    StepHook& operator=(const StepHook&) = delete;

  private:
    static std::function<int(platform::SaveStep)>& Current() {
        static std::function<int(platform::SaveStep)> hook;
        return hook;
    }
};

#ifndef _WIN32
// Follows links, and keeps the set-id and sticky bits along with the permissions while dropping
// the file type. If stat fails, the failure is recorded and the mode is 0, as st starts out
// zeroed.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}
#endif

// Every test gets a folder of its own. The old and new contents differ in length and in bytes, so
// reading the target tells which of them it holds.
class SafeFileWriterTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    const std::string old_ = "old content\r\n";
    const std::string new_ = Content(300'000);
};

#ifndef _WIN32  // POSIX only: the umask and file modes
TEST_F(SafeFileWriterTest, NewFileGetsTheBytesAndTheModeTheUmaskAllows) {
    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        SCOPED_TRACE(mask);
        const std::string path = folder_.File("new.ust");
        // The umask belongs to the whole process, so it is put back right after the save, before
        // the checks.
        const mode_t previous = ::umask(mask);
        SaveFileSafely(path, Producing(new_), Overwrite::allow);
        ::umask(previous);
        EXPECT_EQ(ReadBytes(path), new_);
        // A mask of 022 gives 0644 and one of 027 gives 0640: no execute bit appears, and the file
        // does not keep the narrower mode that temporary files often have.
        EXPECT_EQ(ModeOf(path), 0666 & ~mask);
        EXPECT_EQ(NamesIn(folder_.Path()), Names{"new.ust"});
        // The next mask needs a target that does not exist, because replacing a file keeps the old
        // file's mode.
        fs::remove(path);
    }
    // A producer that writes nothing still makes a file. Overwrite::refuse is no obstacle, since
    // nothing has the name yet.
    const std::string empty = folder_.File("empty.ust");
    SaveFileSafely(
        empty, [](FileSink&) {}, Overwrite::refuse);
    EXPECT_TRUE(fs::is_regular_file(empty));
    EXPECT_EQ(ReadBytes(empty), "");
}
#endif

// A temporary name made by adding to a name of 255 bytes would be too long for the file system, so
// a save that uses one has to shorten it.
TEST_F(SafeFileWriterTest, LongestFileNameStillSaves) {
    const std::string path = folder_.File(std::string(255, 'n'));  // NAME_MAX itself
    WriteBytes(path, old_);
    SaveFileSafely(path, Producing(new_), Overwrite::allow);
    EXPECT_EQ(ReadBytes(path), new_);
    EXPECT_EQ(NamesIn(folder_.Path()), Names{std::string(255, 'n')});
}

#ifndef _WIN32  // POSIX only: file modes
// The modes differ from what the umask would give a new file, so they have to be carried over from
// the old one. The old content is 700,000 bytes against 300,000 new ones: writing over it without
// cutting it would leave a tail.
TEST_F(SafeFileWriterTest, ReplacingGivesTheNewBytesAndKeepsThePermissions) {
    for (const mode_t mode : {mode_t{0640}, mode_t{0755}, mode_t{0600}}) {
        SCOPED_TRACE(mode);
        const std::string path = folder_.File("old.ust");
        WriteBytes(path, Content(700'000));  // longer than the new content
        fs::permissions(path, static_cast<fs::perms>(mode));
        SaveFileSafely(path, Producing(new_), Overwrite::allow);
        EXPECT_EQ(ReadBytes(path), new_);
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(NamesIn(folder_.Path()), Names{"old.ust"});
    }
}
#endif

TEST_F(SafeFileWriterTest, FileLargerThanTheWriteBackSpansKeepsEveryByte) {
    const std::string path = folder_.File("large.ust");
    WriteBytes(path, old_);
    // That is 16,789,561 bytes: two full spans and a remainder of 12,345, so that the step from
    // span to span and the short end are both covered.
    const std::string large = Content((std::size_t{8} << 20) * 2 + 12'345);  // spans of 8 MiB
    SaveFileSafely(path, Producing(large), Overwrite::allow);
    EXPECT_TRUE(ReadBytes(path) == large);  // not EXPECT_EQ: a failure would print 16 MiB
    EXPECT_EQ(NamesIn(folder_.Path()), Names{"large.ust"});
}

// A producer may fail after part of its output has left the buffer. The unfinished new file must
// then vanish, and the target must still be the old one.
TEST_F(SafeFileWriterTest, ExceptionFromTheProducerPassesThroughAndKeepsTheOldFile) {
    const std::string path = folder_.File("old.ust");
    WriteBytes(path, old_);
    const auto failing = [this](FileSink& sink) {
        sink.Write(new_);  // past the buffer, so part of it is on disk already
        sink.Write("more");
        throw std::logic_error("stopped midway");
    };
    // The producer's own exception, not a FileError in its place.
    EXPECT_THAT([&] { SaveFileSafely(path, failing, Overwrite::allow); },
                ThrowsMessage<std::logic_error>(StrEq("stopped midway")));
    EXPECT_EQ(ReadBytes(path), old_);
    EXPECT_EQ(NamesIn(folder_.Path()), Names{"old.ust"});
}

#ifndef _WIN32  // POSIX only: a file-size limit in a forked child
TEST_F(SafeFileWriterTest, WriteCutShortByTheFileSizeLimitKeepsTheOldFile) {
    const std::string path = folder_.File("old.ust");
    // Cut short early, and past the first span of 8 MiB, while that span is being flushed.
    const std::string large = Content(std::size_t{12} << 20);
    // The first limit of 100,000 bytes stops a save of 300,000. The second of 9 MiB stops one of
    // 12 MiB after its first full span.
    for (const auto& [limitBytes, content] :
         {std::pair<rlim_t, const std::string*>{100'000, &new_}, {rlim_t{9} << 20, &large}}) {
        SCOPED_TRACE(limitBytes);
        WriteBytes(path, old_);
        // By default SIGXFSZ ends the process at the limit. With the signal ignored the write
        // fails with an error instead, which the save can report. Both limits are lowered, the
        // hard one too, which an ordinary user cannot raise again; this is therefore done in the
        // child.
        const auto limitFileSize = [limitBytes] {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            const rlimit limit{limitBytes, limitBytes};
            return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0 &&
                   ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        };
        const auto message =
            RunInChild(limitFileSize, [&] { return SaveMessage(path, Producing(*content)); });
        // No value means that the child gave no message, so there would be nothing to compare.
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, CreateMessage(path, "ファイルが大きすぎます"));
        EXPECT_EQ(ReadBytes(path), old_);
        EXPECT_EQ(NamesIn(folder_.Path()), Names{"old.ust"});
    }
}
#endif

TEST_F(SafeFileWriterTest, TargetsThatCannotBeCreatedAreCreateErrors) {
    fs::create_directory(folder_.File("folder"));
    WriteBytes(folder_.File("file"), old_);
#ifndef _WIN32
    // The two links point at each other, so following either never reaches a file. Neither target
    // has to exist when a link is made.
    fs::create_symlink("loop2", folder_.File("loop1"));
    fs::create_symlink("loop1", folder_.File("loop2"));
#endif
    // Taken after the folder, file and links are made, so that every refused save can be held
    // against the same list.
    const Names before = NamesIn(folder_.Path());
    const struct {
        int line;
        std::string path;
        std::string reason;
    } cases[] = {
        {__LINE__, folder_.File("missing/new.ust"), "フォルダーがありません"},
        {__LINE__, folder_.File("folder"), "同じ名前のフォルダーがあります"},
#ifndef _WIN32  // Windows says only that the path is not found
        {__LINE__, folder_.File("file/new.ust"), "パスの途中にフォルダーでないものがあります"},
        {__LINE__, folder_.File(std::string(256, 'n')), "ファイル名が長すぎます"},
#endif
#ifndef _WIN32
        {__LINE__, folder_.File("loop1"), "シンボリックリンクが多すぎるか、循環しています"},
#endif
        {__LINE__, std::string(), ""},
    };
    // The empty path expects no second line at all: its message is the first line alone, with
    // nothing where the path would stand.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ExpectCreateError(c.path, Producing(new_), c.reason);
        EXPECT_EQ(NamesIn(folder_.Path()), before);
    }
    // A save to the name of a folder must not leave its temporary file inside that folder either.
    EXPECT_TRUE(fs::is_empty(folder_.File("folder")));
    EXPECT_EQ(ReadBytes(folder_.File("file")), old_);
}

// A read-only target and what saving to it must say; each case makes its files in a folder of its
// own, all of them with content old.
struct ReadOnlyCase {
    int line;
    std::string target;  // relative to the case's folder
    std::function<void(const fs::path& folder)> prepare;
    std::string reason;
};

constexpr auto kReadOnly = "読み取り専用のファイルです";

// The bytes go in before the permissions change, since a file without a write bit could not be
// filled afterwards. The content has to stay the same as the text that ExpectReadOnlyCasesRefused
// compares with.
void Prepare(const fs::path& folder, const std::string& name, fs::perms mode) {
    WriteBytes(folder / name, "old content\r\n");
    fs::permissions(folder / name, mode);
}

// Saves each case's target through save (which reports the message it got, or "saved") and checks
// that the message is the create error with the case's reason and that nothing changed.
void ExpectReadOnlyCasesRefused(
    const TempFolder& top, const std::vector<ReadOnlyCase>& cases,
    const std::function<std::optional<std::string>(const std::string& path)>& save) {
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The case's line number names its folder, so each case must start on a line of its own.
        // The folders stay afterwards, and callers can build the same path again.
        const fs::path folder = top.Path() / std::to_string(c.line);
        fs::create_directory(folder);
        c.prepare(folder);
        const Names before = NamesIn(folder);
        const std::string path = (folder / c.target).string();
        const std::optional<std::string> message = save(path);
        // This leaves only the helper, not the test that called it. The cases after this one are
        // not run.
        if (!message) GTEST_SKIP() << "the child cannot be set up for this";
        EXPECT_EQ(*message, CreateMessage(path, c.reason));
        EXPECT_EQ(NamesIn(folder), before);
        for (const std::string& name : before) {
            // Links are followed here, so a file reached through a link is compared under both
            // names; folders are passed over.
            if (fs::is_regular_file(folder / name)) {
                EXPECT_EQ(ReadBytes(folder / name), "old content\r\n");
            }
        }
    }
}

#ifndef _WIN32  // POSIX only: file modes and links; Windows has the read-only attribute
// Root may open a file for writing whatever its mode says, so waiting for the system to refuse
// would not do: the write bits themselves have to be looked at. One that is set for anybody would
// be enough to pass this rule.
TEST_F(SafeFileWriterTest, FileWithoutAnyWriteBitIsRefusedEvenForRoot) {
    using P = fs::perms;
    const std::vector<ReadOnlyCase> cases = {
        {__LINE__, "a.ust",
         [](const fs::path& f) {
             Prepare(f, "a.ust", P::owner_read | P::group_read | P::others_read);
         },
         kReadOnly},
        {__LINE__, "a.ust",
         [](const fs::path& f) { Prepare(f, "a.ust", P::owner_read | P::owner_exec); }, kReadOnly},
        {__LINE__, "a.ust", [](const fs::path& f) { Prepare(f, "a.ust", P::none); }, kReadOnly},
        {__LINE__, "link.ust",
         [](const fs::path& f) {
             // The link itself has no mode that counts; the refusal comes from the file it leads
             // to, while the message names the link, which is the path that was asked for.
             Prepare(f, "a.ust", P::owner_read);
             fs::create_symlink("a.ust", f / "link.ust");
         },
         kReadOnly},
    };
    ExpectReadOnlyCasesRefused(folder_, cases, [](const std::string& path) {
        return std::optional<std::string>(SaveMessage(path, Producing(Content(1000))));
    });
    // The same refusal is there for a front end to ask before anything is made.
    for (const ReadOnlyCase& c : cases) {
        // The files from the run above are still in place, as refused saves change nothing.
        SCOPED_TRACE(c.line);
        const std::string path = (folder_.Path() / std::to_string(c.line) / c.target).string();
        EXPECT_THAT([&] { RefuseReadOnlyTarget(path); },
                    ThrowsMessage<FileCreateError>(StrEq(CreateMessage(path, kReadOnly))));
    }
    WriteBytes(folder_.File("writable.ust"), old_);
    EXPECT_NO_THROW(RefuseReadOnlyTarget(folder_.File("writable.ust")));
    // A missing file or folder is not read-only, so the question passes and a missing folder is
    // left for the save itself to report.
    EXPECT_NO_THROW(RefuseReadOnlyTarget(folder_.File("missing.ust")));
    EXPECT_NO_THROW(RefuseReadOnlyTarget(folder_.File("missing/new.ust")));
}
#else
TEST_F(SafeFileWriterTest, FileWithTheReadOnlyAttributeIsRefused) {
    // Taking every write permission away is how the C++ library sets the read-only attribute.
    const std::vector<ReadOnlyCase> cases = {
        {__LINE__, "a.ust", [](const fs::path& f) { Prepare(f, "a.ust", fs::perms::owner_read); },
         kReadOnly},
    };
    ExpectReadOnlyCasesRefused(folder_, cases, [](const std::string& path) {
        return std::optional<std::string>(SaveMessage(path, Producing(Content(1000))));
    });
    // The file made by the helper above is still there under its case's line number.
    const std::string path = (folder_.Path() / std::to_string(cases[0].line) / "a.ust").string();
    EXPECT_THAT([&] { RefuseReadOnlyTarget(path); },
                ThrowsMessage<FileCreateError>(StrEq(CreateMessage(path, kReadOnly))));
    WriteBytes(folder_.File("writable.ust"), old_);
    EXPECT_NO_THROW(RefuseReadOnlyTarget(folder_.File("writable.ust")));
}

TEST_F(SafeFileWriterTest, FileHeldOpenWithoutSharingKeepsItsContent) {
    const std::string path = folder_.File("held.ust");
    WriteBytes(path, old_);
    // A share mode of 0 keeps others from opening the file for reading, writing or deleting until
    // the handle is closed, so it cannot be replaced meanwhile. The handle must be closed before
    // ReadBytes opens the file.
    const HANDLE held = ::CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string message = SaveMessage(path, Producing(new_));
    ::CloseHandle(held);
    // The reason comes from the system and may differ in wording or language, so the test asks for
    // the exact first line and only for some text after it.
    const std::string firstLine = CreateMessage(path, "") + "\n";
    EXPECT_EQ(message.substr(0, firstLine.size()), firstLine) << message;
    EXPECT_GT(message.size(), firstLine.size()) << "no reason line";
    EXPECT_EQ(ReadBytes(path), old_);
    EXPECT_EQ(NamesIn(folder_.Path()), Names{"held.ust"});
}
#endif

#ifndef _WIN32  // POSIX only: a second user in a forked child
TEST_F(SafeFileWriterTest, FileTheUserMayNotWriteIsRefusedThoughTheFolderWouldAllowARename) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make files that another user cannot write";
    using P = fs::perms;
    // The other user has to get through the top folder to reach the folders of the cases.
    fs::permissions(folder_.Path(), P::all);
    // Write permission on the folder is enough to rename a new file over an old one, whoever owns
    // the old one. With this set, only a look at the file itself can cause the refusal.
    const auto shared = [](const fs::path& f) { fs::permissions(f, P::all); };
    // The files belong to root, and the save runs as another user. A mode of 0444 has no write bit
    // and is called read-only; 0604 has one, but not for this user, and is therefore a matter of
    // access.
    const std::vector<ReadOnlyCase> cases = {
        {__LINE__, "a.ust",
         [&](const fs::path& f) {
             shared(f);
             Prepare(f, "a.ust", P::owner_read | P::group_read | P::others_read);
         },
         kReadOnly},
        {__LINE__, "a.ust",
         [&](const fs::path& f) {
             shared(f);
             Prepare(f, "a.ust", P::owner_read | P::owner_write | P::others_read);
         },
         "アクセスが許可されていません"},
        // Writable, but in a folder that holds no new file for the user: the folder's error.
        {__LINE__, "a.ust", [](const fs::path& f) { Prepare(f, "a.ust", P::all); },
         "アクセスが許可されていません"},
        {__LINE__, "new.ust", [](const fs::path&) {}, "アクセスが許可されていません"},
    };
    ExpectReadOnlyCasesRefused(folder_, cases, [](const std::string& path) {
        // Each save gets a child of its own, so the test process stays root and can prepare the
        // next case and read the results.
        return RunInChild(test::BecomeNormalUser,
                          [&] { return SaveMessage(path, Producing(Content(1000))); });
    });
}
#endif

#ifndef _WIN32  // POSIX only: a read-only mount in a forked child
TEST_F(SafeFileWriterTest, ReadOnlyFileSystemIsRefused) {
    // The existing file has full owner rights, so the reason can only be the file system and not
    // the file's mode.
    const std::vector<ReadOnlyCase> cases = {
        {__LINE__, "a.ust", [](const fs::path& f) { Prepare(f, "a.ust", fs::perms::owner_all); },
         "読み取り専用のファイルシステムです"},
        {__LINE__, "new.ust", [](const fs::path&) {}, "読み取り専用のファイルシステムです"},
    };
    ExpectReadOnlyCasesRefused(folder_, cases, [](const std::string& path) {
        const std::string folder = fs::path(path).parent_path().string();
        // The folder is filled before the child makes it read-only; the other order would leave no
        // way to prepare the case. If the child cannot do this, no message comes back and the
        // helper skips.
        return RunInChild([&] { return test::MakeFolderReadOnly(folder); },
                          [&] { return SaveMessage(path, Producing(Content(1000))); });
    });
}
#endif

#ifndef _WIN32  // POSIX only: symbolic links, which Windows users may not make
TEST_F(SafeFileWriterTest, LinkStaysALinkAndItsTargetGetsTheContent) {
    struct Case {
        int line;
        std::string link;
        std::string linkText;  // what the link holds; relative texts start from the link's folder
        std::string target;    // the file that gets the content
        bool targetExists;
    };
    // The absolute text cannot be written into the table as a literal, because the folder differs
    // from run to run.
    const std::string absolute = folder_.File("t/abs.ust");
    const Case cases[] = {
        {__LINE__, "abs-link", absolute, "t/abs.ust", true},
        {__LINE__, "rel-link", "t/rel.ust", "t/rel.ust", true},
        {__LINE__, "t/up-link", "../up.ust", "up.ust", true},
        {__LINE__, "dangling", "t/new.ust", "t/new.ust", false},
        {__LINE__, "chain", "rel-link", "t/rel.ust", true},
    };
    fs::create_directory(folder_.File("t"));
    // All links are made before the first save, so a chain may name a link whose own target is
    // made elsewhere in the table. The dangling case gets no file, and its save has to create one
    // at the far end.
    for (const Case& c : cases) {
        if (c.targetExists) WriteBytes(folder_.File(c.target), old_);
        fs::create_symlink(c.linkText, folder_.File(c.link));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The line number makes each length different. That matters for t/rel.ust, which is saved
        // through rel-link and again through chain: the content of the first save would not pass
        // for the second.
        const std::string content = Content(1000 + static_cast<std::size_t>(c.line));
        SaveFileSafely(folder_.File(c.link), Producing(content), Overwrite::allow);
        ASSERT_TRUE(fs::is_symlink(folder_.File(c.link)));
        EXPECT_EQ(fs::read_symlink(folder_.File(c.link)), c.linkText);
        EXPECT_EQ(ReadBytes(folder_.File(c.target)), content);
    }
    // These lists name the links, the targets and nothing else, so a temporary file beside a link
    // or beside its target would show.
    EXPECT_EQ(NamesIn(folder_.Path()),
              (Names{"abs-link", "chain", "dangling", "rel-link", "t", "up.ust"}));
    EXPECT_EQ(NamesIn(folder_.File("t")), (Names{"abs.ust", "new.ust", "rel.ust", "up-link"}));
}
#endif

#ifndef _WIN32  // POSIX only: /dev/null and /dev/full
TEST(SafeFileWriterDeviceTest, DevicesAreWrittenInPlace) {
    // The device exists, yet Overwrite::refuse does not stop the save: that rule protects files
    // with content, and a device is written to directly. Renaming a new file over it would put a
    // regular file in place of the device.
    SaveFileSafely("/dev/null", Producing(Content(200'000)), Overwrite::refuse);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    ExpectCreateError("/dev/full", Producing(Content(200'000)), "ディスクの空きが足りません");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // Temporary names start with a dot, the target's name and another dot, so these two prefixes
    // would show one left in /dev.
    for (const auto& entry : fs::directory_iterator("/dev")) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".full."));
        EXPECT_FALSE(entry.path().filename().string().starts_with(".null."));
    }
}
#endif

// The ways a save is made on this system: on Linux with an unnamed new file, and with a hidden
// named one where the file system refuses unnamed files; on Windows with the hidden one alone.
struct Way {
    const char* name;
    // When set, the hook answers the createUnnamed step with kUnnamedRefused, and the save has to
    // go on with a named file.
    bool refuseUnnamed;
};
#ifdef _WIN32
constexpr Way kWays[] = {{"hidden file", false}};
constexpr int kIoError = ERROR_WRITE_FAULT;
// Not used as an error here, because the only way in the list above leaves refuseUnnamed false.
constexpr int kUnnamedRefused = 0;
#else
constexpr Way kWays[] = {{"unnamed file", false}, {"hidden file", true}};
constexpr int kIoError = EIO;
constexpr int kUnnamedRefused = EOPNOTSUPP;  // as a file system without O_TMPFILE says
#endif

// Built by the same function as the real message, so the expected text follows the system's own
// wording.
std::string SystemReason(int code) {
    return FileErrorReason({code, std::system_category()}, FileAccess::write);
}

TEST_F(SafeFileWriterTest, FailedFlushOrRenameKeepsTheOldFileAndLeavesNoTemporaryFile) {
    using platform::SaveStep;
    // The cases fail at the flush, with and without an old file, and at the publish, either by an
    // error code or because a folder has taken the name.
    const struct {
        int line;
        bool targetExists;
        SaveStep failing;
        bool folderAppears;  // at the failing step, in the target's place, instead of an error
        std::string reason;
    } cases[] = {
        {__LINE__, true, SaveStep::finalFlush, false, SystemReason(kIoError)},
        {__LINE__, false, SaveStep::finalFlush, false, SystemReason(kIoError)},
        {__LINE__, true, SaveStep::publish, false, SystemReason(kIoError)},
#ifdef _WIN32
        {__LINE__, false, SaveStep::publish, true, SystemReason(ERROR_ACCESS_DENIED)},
#else
        {__LINE__, false, SaveStep::publish, true, "同じ名前のフォルダーがあります"},
#endif
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ", line " << c.line);
            const std::string path = folder_.File("out.ust");
            // The case before may have left a file or a folder under this name; remove_all takes
            // either, and does nothing when there is none.
            fs::remove_all(path);
            if (c.targetExists) WriteBytes(path, old_);
            // The refusal of unnamed files comes first, so that it applies in every case of that
            // way, whichever step is to fail later.
            const StepHook hook([&](platform::SaveStep step) {
                if (step == SaveStep::createUnnamed && way.refuseUnnamed) return kUnnamedRefused;
                if (step != c.failing) return 0;
                if (!c.folderAppears) return kIoError;
                // Returning 0 after this lets the real publish run into the folder, so the error
                // is the system's and not an invented one. The check runs the save a second time,
                // when the folder is already there; create_directory then makes nothing and does
                // not throw.
                fs::create_directory(path);
                return 0;
            });
            ExpectCreateError(path, Producing(new_), c.reason);
            if (c.folderAppears) {
                EXPECT_TRUE(fs::is_empty(path));
            } else if (c.targetExists) {
                EXPECT_EQ(ReadBytes(path), old_);
            }
            // The folder holds the old file or the new folder when there is one, and otherwise
            // nothing at all.
            EXPECT_EQ(NamesIn(folder_.Path()),
                      c.targetExists || c.folderAppears ? Names{"out.ust"} : Names{});
        }
    }
}

TEST_F(SafeFileWriterTest, FileThatAppearsWhileSavingIsKeptUnlessReplacingWasAllowed) {
    const std::string theirs = "written meanwhile\r\n";
    // With refuse, the file may be found at the start, before the producer has run, or only at the
    // publish, after all bytes were written. Both must keep the other file. With allow, even one
    // that appears at the last moment is replaced.
    const struct {
        int line;
        Overwrite overwrite;
        bool thereBefore;  // with theirs, when the save starts
        bool producerRuns;
        std::string message;  // "saved" when the new bytes are in place
    } cases[] = {
        {__LINE__, Overwrite::refuse, false, true, ""},
        {__LINE__, Overwrite::refuse, true, false, ""},
        {__LINE__, Overwrite::allow, false, true, "saved"},
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ", line " << c.line);
            const std::string path = folder_.File("new.ust");
            fs::remove(path);
            if (c.thereBefore) WriteBytes(path, theirs);
            const StepHook hook([&](platform::SaveStep step) {
                if (step == platform::SaveStep::createUnnamed && way.refuseUnnamed) {
                    return kUnnamedRefused;
                }
                // This writes the other file after the new bytes are complete and just before they
                // take the name, which a check made only at the start would miss. The case refused
                // at the start never gets here.
                if (step == platform::SaveStep::publish) WriteBytes(path, theirs);
                return 0;
            });
            bool ran = false;
            // Called on the spot, so that message can be const. Errors other than FileExistsError
            // are not turned into text and fail the test.
            const std::string message = [&] {
                try {
                    SaveFileSafely(
                        path,
                        [&](FileSink& sink) {
                            ran = true;
                            Producing(new_)(sink);
                        },
                        c.overwrite);
                    return std::string("saved");
                } catch (const FileExistsError& e) {
                    EXPECT_EQ(e.Path(), path);
                    return std::string(e.what());
                }
            }();
            // A save that is refused at the start must not cost the work of producing the content.
            EXPECT_EQ(ran, c.producerRuns);
            if (c.message == "saved") {
                EXPECT_EQ(message, "saved");
                EXPECT_TRUE(ReadBytes(path) == new_);
            } else {
                EXPECT_EQ(message, "ファイル " + path + " は既にあります");
                EXPECT_EQ(ReadBytes(path), theirs);
            }
            EXPECT_EQ(NamesIn(folder_.Path()), Names{"new.ust"});
        }
    }
}

#ifndef _WIN32  // POSIX only: lchown, a second user and signals in forked children
TEST_F(SafeFileWriterTest, LinkInAStickySharedFolderIsFollowedOnlyForItsOwnerOrTheFolders) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give links to other users";
    constexpr uid_t kRoot = 0;
    constexpr uid_t kFolderOwner = 1234;  // owns the shared folder; neither root nor nobody
    struct Case {
        int line;
        std::string link;  // the name saved to
        // For the two plain/ cases this is the owner of the second link, the one in shared/,
        // because the link in plain/ is not judged by its owner.
        uid_t owner;       // of the link in the shared folder that decides
        std::string target;
        bool targetExists;
    };
    // shared/ is sticky and anyone's (as /tmp); plain/ and files/ are anyone's but not sticky.
    const Case cases[] = {
        {__LINE__, "shared/by-root", kRoot, "files/a.ust", true},
        {__LINE__, "shared/by-folder-owner", kFolderOwner, "files/b.ust", true},
        {__LINE__, "shared/by-nobody", test::kNobody, "files/c.ust", true},
        {__LINE__, "shared/dangling-by-root", kRoot, "files/d.ust", false},
        {__LINE__, "shared/dangling-by-nobody", test::kNobody, "files/e.ust", false},
        // A chain is judged at every link: the first is in a plain folder, the second shared.
        {__LINE__, "plain/to-by-root", kRoot, "files/a.ust", true},
        {__LINE__, "plain/to-by-nobody", test::kNobody, "files/c.ust", true},
    };
    // Builds the same tree for each user, while still root. Folders and targets are open to
    // everyone, so a refusal cannot come from their modes. fs::permissions sets the exact bits,
    // which the umask would have narrowed.
    const auto prepare = [&](const fs::path& top) {
        for (const char* folder : {"shared", "plain", "files"}) {
            fs::create_directory(top / folder);
            fs::permissions(top / folder, fs::perms::all);
        }
        fs::permissions(top / "shared", fs::perms::all | fs::perms::sticky_bit);
        EXPECT_EQ(::chown((top / "shared").c_str(), kFolderOwner, kFolderOwner), 0);
        for (const Case& c : cases) {
            // Two cases share files/a.ust and two share files/c.ust, so each is made once.
            if (c.targetExists && !fs::exists(top / c.target)) {
                WriteBytes(top / c.target, old_);
                fs::permissions(top / c.target, fs::perms(0666));
            }
            if (c.link.starts_with("shared/")) {
                fs::create_symlink("../" + c.target, top / c.link);
                // lchown changes the link itself; chown would follow it and change the target, or
                // fail where the target is missing.
                EXPECT_EQ(::lchown((top / c.link).c_str(), c.owner, c.owner), 0);
            }
        }
        // These two lead to a link in shared/ and not to a file, so the loop above leaves them
        // out.
        fs::create_symlink("../shared/by-root", top / "plain/to-by-root");
        fs::create_symlink("../shared/by-nobody", top / "plain/to-by-nobody");
    };
    const struct {
        const char* name;
        std::function<bool()> setUp;
        uid_t caller;
    } users[] = {{"root", [] { return true; }, kRoot},
                 {"nobody", test::BecomeNormalUser, test::kNobody}};
    // The other user must be able to pass through the test's folder, but needs no right to write
    // in it.
    fs::permissions(folder_.Path(), fs::perms(0755));
    for (const auto& user : users) {
        // A tree for each user keeps the saves of root out of the results for nobody.
        const fs::path top = folder_.Path() / user.name;
        fs::create_directory(top);
        prepare(top);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "as " << user.name << ", line " << c.line);
            const std::string path = (top / c.link).string();
            const std::string content = Content(1000 + static_cast<std::size_t>(c.line));
            // The rule in numbers: a link owned by 1234 in a folder owned by 1234 is followed for
            // both callers. One owned by root is followed for root but not for nobody, and one
            // owned by nobody is followed for nobody but not for root.
            const bool trusted = c.owner == user.caller || c.owner == kFolderOwner;
            const auto message = RunInChild(user.setUp, [&] {
                try {
                    // The prefix in the message tells whether the question or the save itself
                    // refused, as both use the same reason.
                    RefuseReadOnlyTarget(path);  // what a front end asks first
                } catch (const FileCreateError& e) {
                    return std::string("refused before: ") + e.what();
                }
                return SaveMessage(path, [&](FileSink& sink) { sink.Write(content); });
            });
            ASSERT_TRUE(message.has_value());
            if (trusted) {
                EXPECT_EQ(*message, "saved");
                EXPECT_EQ(ReadBytes(top / c.target), content);
            } else {
                EXPECT_EQ(*message, "refused before: " +
                                        CreateMessage(path, std::string(kUntrustedLinkReason)));
                // Nor does the save itself go through such a link, asked or not.
                EXPECT_EQ(
                    RunInChild(user.setUp, [&] { return SaveMessage(path, Producing(new_)); }),
                    CreateMessage(path, std::string(kUntrustedLinkReason)));
                // A refused dangling link must not have brought its target into being; an existing
                // target must still hold its old bytes.
                EXPECT_EQ(fs::exists(top / c.target), c.targetExists);
                if (c.targetExists) {
                    EXPECT_EQ(ReadBytes(top / c.target), old_);
                }
            }
            // A save that replaced the link by a file would give the right bytes under the right
            // name, so the link is checked on its own.
            EXPECT_TRUE(fs::is_symlink(top / c.link));
        }
        // No file but the targets in any folder.
        for (const char* folder : {"shared", "plain"}) {
            for (const std::string& name : NamesIn(top / folder)) {
                EXPECT_TRUE(fs::is_symlink(top / folder / name)) << name;
            }
        }
        // A leftover temporary file would lie beside the target, under a name that starts with a
        // dot.
        for (const std::string& name : NamesIn(top / "files")) EXPECT_NE(name[0], '.') << name;
    }
}

// Where a save in a child stops to wait for its signal.
enum class Moment { writing, pastAFlushStep, finalFlush, publish };

TEST_F(SafeFileWriterTest, SignalDuringASaveLeavesTheOldFileWholeAndNoOtherFile) {
    using platform::SaveStep;
    const std::string path = folder_.File("old.ust");
    // What another process left behind, under a name as the save's own: no save touches it.
    const std::string othersFile = ".old.ust.Xy12Zq";
    WriteBytes(folder_.File(othersFile), "another process's");
    const std::size_t size = std::size_t{12} << 20;  // past the first 8 MiB flush step
    const std::string large = Content(size);
    const struct {
        const char* name;
        Moment moment;
    } moments[] = {{"writing", Moment::writing},
                   {"past a flush step", Moment::pastAFlushStep},
                   {"at the final flush", Moment::finalFlush},
                   {"at the publish", Moment::publish}};
    for (const Way& way : kWays) {
        // The first four can be caught, so the save has a chance to remove a named file before the
        // process ends.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGKILL}) {
            // Only the unnamed file survives SIGKILL without a trace: nothing can catch it.
            if (signal == SIGKILL && way.refuseUnnamed) continue;
            for (const auto& m : moments) {
                SCOPED_TRACE(::testing::Message()
                             << way.name << ", " << strsignal(signal) << ", " << m.name);
                WriteBytes(path, old_);
                int ready[2];
                // The pipe carries one byte, by which the child says that it has reached the
                // chosen moment. Without it the signal might come before the save has started.
                ASSERT_EQ(::pipe(ready), 0);
                // Runs in the child only and never returns, so a signal that does not end the
                // process would leave the parent waiting.
                const auto waitHere = [&] {
                    [[maybe_unused]] const ssize_t told = ::write(ready[1], "!", 1);
                    for (;;) ::pause();
                };
                const pid_t pid = ::fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    // Set after the fork, so the parent's own seam stays empty.
                    const StepHook hook([&](SaveStep step) {
                        if (step == SaveStep::createUnnamed && way.refuseUnnamed) return EOPNOTSUPP;
                        if ((step == SaveStep::finalFlush && m.moment == Moment::finalFlush) ||
                            (step == SaveStep::publish && m.moment == Moment::publish)) {
                            waitHere();
                        }
                        return 0;
                    });
                    SaveFileSafely(
                        path,
                        [&](FileSink& sink) {
                            // Stops after 100,000 bytes, or after 9 MiB, which is past the first
                            // span of 8 MiB. For the two later moments the whole 12 MiB are
                            // written, and the hook does the waiting instead.
                            const std::size_t stop = m.moment == Moment::writing ? 100'000
                                                     : m.moment == Moment::pastAFlushStep
                                                         ? (std::size_t{9} << 20)
                                                         : size;
                            sink.Write(std::string_view(large).substr(0, stop));
                            if (stop < size) waitHere();
                        },
                        Overwrite::allow);
                    ::_exit(0);
                }
                ::close(ready[1]);
                char told = 0;
                // The parent has closed its writing end by now. If the child dies early, no writer
                // is left and read gives 0 instead of waiting for ever.
                EXPECT_EQ(::read(ready[0], &told, 1), 1);
                ::close(ready[0]);
                ::kill(pid, signal);
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                // Removing the temporary file must not hide the signal: the process still has to
                // end by it, as a shell or another parent would expect, and not with an ordinary
                // exit code.
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                EXPECT_EQ(ReadBytes(path), old_);
                // The other process's file has a name of the same form as the save's own, so
                // tidying up by pattern would take it too and fail here.
                EXPECT_EQ(NamesIn(folder_.Path()), (Names{othersFile, "old.ust"}));
            }
        }
    }
    EXPECT_EQ(ReadBytes(folder_.File(othersFile)), "another process's");
}

TEST_F(SafeFileWriterTest, WithNoThreadToSpareALargeSaveIsDoneOnTheCallersThread) {
    const std::string path = folder_.File("large.ust");
    WriteBytes(path, old_);
    const std::string large = Content((std::size_t{8} << 20) * 2 + 12'345);  // spans of 8 MiB
    // A normal user, for whom the process limit holds, with no process or thread to spare.
    const auto noThreads = [] {
        const rlimit none{0, 0};
        return test::BecomeNormalUser() && ::setrlimit(RLIMIT_NPROC, &none) == 0;
    };
    // The save runs as another user, who must be able to make a new file in the folder and to
    // write to the old one.
    fs::permissions(folder_.Path(), fs::perms::all);
    fs::permissions(path, fs::perms(0666));
    const auto message = RunInChild(noThreads, [&] {
        try {
            // Proves that the limit works. If the thread does start, the text returned next is not
            // "saved" and the test fails, rather than passing without having tried anything.
            std::thread([] {}).join();
            return std::string("a thread could start");
        } catch (const std::system_error&) {
        }
        // Both places that could want a thread are used at once: the block writer that feeds the
        // sink, and the save beneath it.
        return SaveMessage(path, [&](FileSink& sink) {
            BackgroundWriter background([&sink](std::string_view block) { sink.Write(block); });
            // The bytes go in as 240 pieces, 239 of 70,000 and one of 59,561; substr cuts the last
            // one at the end.
            for (std::size_t at = 0; at < large.size(); at += 70'000) {
                background.Write(std::string_view(large).substr(at, 70'000));
            }
            // Called while the sink is still in use, so that the remaining blocks reach it before
            // the producer returns and the save completes.
            background.Finish();
        });
    });
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, "saved");
    EXPECT_TRUE(ReadBytes(path) == large);
    EXPECT_EQ(NamesIn(folder_.Path()), Names{"large.ust"});
}
#endif

#ifdef _WIN32  // Windows only: a process of this test program ended midway through a save
// Carries the target's path to the child, and by being set at all tells it that it was started by
// its parent test.
constexpr wchar_t kChildSaveVariable[] = L"TOVALUNE_TEST_SAVE_THEN_WAIT";

// Run only by EndedProcessLeavesTheOldFileAndNoOtherFile, in a process of its own: starts a save
// to the file the variable names, tells its parent by a file beside it, and waits to be ended.
TEST(SafeFileWriterChild, DISABLED_SaveThenWait) {
    // An environment variable on Windows holds at most 32,767 characters, so with the closing NUL
    // this array takes any of them.
    wchar_t target[32768];
    if (::GetEnvironmentVariableW(kChildSaveVariable, target, 32768) == 0) {
        GTEST_SKIP() << "only run by its parent test";
    }
    const fs::path path(target);
    SaveFileSafely(
        Utf8FromPath(path),
        [&](FileSink& sink) {
            sink.Write(Content(300'000));
            // Written two levels up, outside the folder "out", so that it does not appear among
            // the names checked there. It comes after the bytes, so the parent does not end the
            // process before the save is under way.
            WriteBytes(path.parent_path().parent_path() / "ready", "");
            ::Sleep(INFINITE);
        },
        Overwrite::allow);
}

TEST_F(SafeFileWriterTest, EndedProcessLeavesTheOldFileAndNoOtherFile) {
    fs::create_directory(folder_.Path() / "out");
    const fs::path path = folder_.Path() / "out" / "old.ust";
    WriteBytes(path, old_);
    wchar_t program[32768];
    ASSERT_NE(::GetModuleFileNameW(nullptr, program, 32768), 0u);
    // The program's path is quoted because it may hold spaces. The command is a string of its own
    // because CreateProcessW may write into the buffer it is given.
    std::wstring command = L"\"" + std::wstring(program) +
                           L"\" --gtest_also_run_disabled_tests"
                           L" --gtest_filter=SafeFileWriterChild.DISABLED_SaveThenWait";
    // A new process inherits the environment as it is when it starts, so the variable is set
    // before and cleared straight after, whether or not the start succeeded.
    ASSERT_TRUE(::SetEnvironmentVariableW(kChildSaveVariable, path.wstring().c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                          nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableW(kChildSaveVariable, nullptr);
    ASSERT_TRUE(started);
    // Ctrl+C and closing the console both end the process; ending it outright is the hardest case.
    for (int i = 0; i < 3000 && !fs::exists(folder_.Path() / "ready"); ++i) ::Sleep(10);
    // The loop above waits up to 3000 times 10 ms, about 30 seconds, and then goes on, so that the
    // child is still ended when it never got ready.
    EXPECT_TRUE(fs::exists(folder_.Path() / "ready"));
    // The call only asks for the end; waiting on the process afterwards makes sure that its
    // handles are closed before the folder is read.
    ASSERT_TRUE(::TerminateProcess(child.hProcess, 1));
    ::WaitForSingleObject(child.hProcess, INFINITE);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    EXPECT_EQ(ReadBytes(path), old_);
    EXPECT_EQ(NamesIn(folder_.Path() / "out"), Names{"old.ust"});
}
#endif

}  // namespace
}  // namespace tovalune
