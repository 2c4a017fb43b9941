/*
 * Checks how a list of lines is read from bytes, edited in memory and written back. One table of
 * byte strings drives both the in-memory parser and the file loader, so the two cannot drift apart
 * unnoticed. The write cases go through the text form, a file on disk and the parser again.
 * Failure cases pin the exact Japanese message and, for a failed load, that the list keeps what it
 * held. Lines are raw bytes throughout, so broken Shift-JIS must survive unchanged.
 */
#include "core/text/line_list.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/file_error.h"
#include "core/files/line_list_file.h"
#include "tests/support/test_preamble.h"
#ifndef _WIN32
#include "tests/support/test_child.h"
#endif

namespace tovalune {
namespace {

struct ReadCase {
    int line;
    std::string bytes;
    Strings lines;
};

// A final break ends the last line and adds no empty one after it, while a last line without a
// break still counts. The first NUL ends the whole text, not just its line: of the eight bytes in
// a, CR LF, NUL, b, CR LF, c only "a" remains. Those literals pass their length because a plain C
// string would already stop at the NUL.
const ReadCase kReadCases[] = {
    {__LINE__, "", {}},
    {__LINE__, "a", {"a"}},
    {__LINE__, "a\r\n", {"a"}},
    {__LINE__, "a\r\nb", {"a", "b"}},
    {__LINE__, "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    {__LINE__, "a\r\r\nb", {"a", "", "b"}},  // a lone CR, then CR LF
    {__LINE__, "a\n\rb", {"a", "", "b"}},    // LF CR is two breaks
    {__LINE__, "\r\n", {""}},
    {__LINE__, "\r\n\r\n", {"", ""}},
    {__LINE__, "a\r\n\r\nb\r\n", {"a", "", "b"}},
    {__LINE__, "a\r", {"a"}},
    {__LINE__, std::string("a\0b", 3), {"a"}},
    {__LINE__, std::string("a\r\n\0b\r\nc", 8), {"a"}},
    {__LINE__, std::string("\0a", 2), {}},
    {__LINE__, std::string("ab\0", 3), {"ab"}},
    {__LINE__, "\x82\r\n\x82\xA0\x81", {"\x82", "\x82\xA0\x81"}},  // lone lead bytes stay
    {__LINE__, "\x82\n", {"\x82"}},  // a break never counts as a trail byte
};

TEST(LineListRead, FollowsTheReadingRules) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.line);
        LineList list;
        list.SetText(c.bytes);
        EXPECT_EQ(Lines(list), c.lines);
    }
}

TEST(LineListRead, FileGivesTheSameLinesAsBytes) {
    TempFolder dir;
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.line);
        WriteBytes(dir.File("list.txt"), c.bytes);
        // Starts with a line in it so that a load that appends shows up; the cases that expect no
        // lines also prove that an empty result clears the list.
        LineList list{"former"};
        LoadLineListFromFile(list, dir.File("list.txt"));
        EXPECT_EQ(Lines(list), c.lines);
    }
}

TEST(LineListRead, CrLfSplitAcrossReadBuffersIsOneBreak) {
    // The reader takes the file in 1 MiB pieces; put the CR last in the first piece.
    TempFolder dir;
    const std::size_t piece = std::size_t{1} << 20;
    // With piece = 1,048,576 the x run fills offsets 0 to 1,048,574, the CR takes the last byte of
    // the first piece and the LF opens the second. Treating them apart would give an extra empty
    // line and a count of 4.
    std::string bytes(piece - 1, 'x');
    bytes += "\r\ny\r";
    // After LF, y and CR the second piece has room for piece - 3 bytes, so the last z falls into
    // the third piece: this line must be joined across a boundary.
    bytes += std::string(piece - 2, 'z');
    bytes += "\n";
    WriteBytes(dir.File("big.txt"), bytes);
    LineList list;
    LoadLineListFromFile(list, dir.File("big.txt"));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0], std::string(piece - 1, 'x'));
    EXPECT_EQ(list[1], "y");
    EXPECT_EQ(list[2], std::string(piece - 2, 'z'));
}

// The open error for path, with its reason as the second line.
std::string OpenMessage(const std::string& path, const std::string& reason) {
    return "ファイル " + path + " は開けません\n" + reason;
}

TEST(LineListRead, FileThatCannotBeOpenedSaysWhyAndKeepsTheFormerContent) {
    TempFolder dir;
    WriteBytes(dir.File("file"), "a\r\n");
#ifndef _WIN32
    // The link's target is its own name, so resolving it never ends and the open fails with the
    // reason for too many links.
    std::filesystem::create_symlink("loop", dir.File("loop"));
#endif
    const struct {
        int line;
        std::string path;
        std::string reason;
    } cases[] = {
        {__LINE__, dir.File("missing.txt"), "ファイルがありません"},
        {__LINE__, dir.File("missing/list.txt"), "ファイルがありません"},
        {__LINE__, dir.Path().string(), "同じ名前のフォルダーがあります"},
#ifndef _WIN32  // Windows says only that the path is not found
        {__LINE__, dir.File("file/list.txt"), "パスの途中にフォルダーでないものがあります"},
        {__LINE__, dir.File(std::string(256, 'n')), "ファイル名が長すぎます"},
#endif
#ifndef _WIN32
        {__LINE__, dir.File("loop"), "シンボリックリンクが多すぎるか、循環しています"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A load that cleared the list before opening the file would lose these two lines.
        LineList list{"kept", "lines"};
        EXPECT_THAT([&] { LoadLineListFromFile(list, c.path); },
                    AllOf(ThrowsMessage<FileOpenError>(StrEq(OpenMessage(c.path, c.reason))),
                          Throws<FileOpenError>(Property(&FileOpenError::Path, c.path))));
        EXPECT_EQ(Lines(list), (Strings{"kept", "lines"}));
    }
}

#ifndef _WIN32  // POSIX only: file modes and a second user
TEST(LineListRead, FileTheUserMayNotReadSaysSo) {
    TempFolder dir;
    const std::string path = dir.File("secret.txt");
    WriteBytes(path, "a\r\n");
    // Opens the folder to other users, so that the refusal comes from the mode of the file itself.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // The load runs in a child under a normal user because root may read a file whatever its mode.
    // The outcome comes back as a string, and no value at all leads to the skip below.
    const auto message = test::RunInChild(test::BecomeNormalUser, [&]() -> std::string {
        LineList list;
        try {
            LoadLineListFromFile(list, path);
        } catch (const FileOpenError& e) {
            return e.what();
        }
        // Reached only if the load succeeds; the comparison below then fails and shows this word
        // in place of the message.
        return "read";
    });
    if (!message) GTEST_SKIP() << "no normal user to read the file as";
    EXPECT_EQ(*message, OpenMessage(path, "アクセスが許可されていません"));
}
#endif

TEST(LineListRead, BareNameStaysBareInTheMessage) {
    TempFolder dir;
    // Declared after dir, so it is destroyed before the temporary folder is.
    const test::WorkingFolder working(dir.Path());
    LineList list;
    EXPECT_THAT([&] { LoadLineListFromFile(list, "temp_header.txt"); },
                ThrowsMessage<FileOpenError>(
                    StrEq(OpenMessage("temp_header.txt", "ファイルがありません"))));
}

struct WriteCase {
    int line;
    Strings lines;
    std::string bytes;
};

// Equality is what tells the window whether clean-up changed anything, and what every test's
// EXPECT_EQ on lists uses: lines of one count must still differ by their bytes.
TEST(LineList, ListsAreEqualOnlyWithTheSameLinesInTheSameOrder) {
    // "ab", "c" against "a", "bc" has the same count and the same joined bytes, so only the place
    // of the break tells them apart. One empty line is likewise not the same as no lines.
    const struct {
        int line;
        Strings a;
        Strings b;
        bool equal;
    } cases[] = {
        {__LINE__, {}, {}, true},
        {__LINE__, {"a", ""}, {"a", ""}, true},
        {__LINE__, {"a"}, {"b"}, false},
        {__LINE__, {"ab", "c"}, {"a", "bc"}, false},
        {__LINE__, {"a", "b"}, {"b", "a"}, false},
        {__LINE__, {"a"}, {"a "}, false},
        {__LINE__, {""}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ListOf(c.a) == ListOf(c.b), c.equal);
        EXPECT_EQ(ListOf(c.a) != ListOf(c.b), !c.equal);
    }
}

TEST(LineListWrite, PutsCrLfAfterEveryLine) {
    const WriteCase cases[] = {
        {__LINE__, {}, ""},
        {__LINE__, {""}, "\r\n"},
        {__LINE__, {"x", ""}, "x\r\n\r\n"},
        {__LINE__, {"a", "b"}, "a\r\nb\r\n"},
        {__LINE__, {"\x82", "\x82\xA0"}, "\x82\r\n\x82\xA0\r\n"},
    };
    TempFolder dir;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.line);
        const LineList list = ListOf(c.lines);
        EXPECT_EQ(list.Text(), c.bytes);
        // The cases share one file and grow from 0 to 7 bytes, so leftovers of a longer former
        // file would not show here; the next test covers that.
        SaveLineListToFile(list, dir.File("out.txt"));
        EXPECT_EQ(ReadBytes(dir.File("out.txt")), c.bytes);
        // The round trip holds because these lines contain no break and no NUL, either of which
        // would be read back differently.
        LineList back;
        back.SetText(list.Text());
        EXPECT_EQ(Lines(back), c.lines);
    }
}

TEST(LineListWrite, SavingReplacesTheWholeFile) {
    TempFolder dir;
    WriteBytes(dir.File("out.txt"), "a much longer former content\r\n");
    SaveLineListToFile(LineList{"x"}, dir.File("out.txt"));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), "x\r\n");
}

TEST(LineListWrite, FileThatCannotBeCreatedNamesIt) {
    TempFolder dir;
    // The parent folders do not exist and saving does not create them, hence the reason that
    // speaks of the folder, not the file.
    const std::string path = dir.File("no/such/folder/out.ust");
    EXPECT_THAT([&] { SaveLineListToFile(LineList{"x"}, path); },
                ThrowsMessage<FileCreateError>(
                    StrEq("ファイル " + path + " を作成できません\nフォルダーがありません")));
}

TEST(LineListEdit, OperationsKeepOrderAndContent) {
    LineList list;
    list.Add("b");
    list.Insert(0, "a");
    // Index 2 equals the count here, so this insert appends; the next one at the same index pushes
    // "d" to 3, where Set replaces it.
    list.Insert(2, "d");
    list.Insert(2, "c");
    list.Set(3, "D");
    list.Add("");
    EXPECT_EQ(Lines(list), (Strings{"a", "b", "c", "D", ""}));

    LineList copy;
    copy.Add("old");
    copy.Assign(list);
    EXPECT_EQ(copy, list);
    list.Set(0, "changed");
    EXPECT_EQ(copy[0], "a");  // a copy, not a view

    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    list.Add("again");
    EXPECT_EQ(Lines(list), Strings{"again"});
}

TEST(LineListEdit, MovedFromListIsEmptyAndUsable) {
    LineList from{"a", "b"};
    LineList to(std::move(from));
    from.Add("c");  // must not write into the blocks that went to the other list
    LineList assigned{"x"};
    // The list moved from earlier is now itself the source: "c" replaces "x", and from must again
    // be empty for "d".
    assigned = std::move(from);
    from.Add("d");
    EXPECT_EQ(Lines(to), (Strings{"a", "b"}));
    EXPECT_EQ(Lines(assigned), Strings{"c"});
    EXPECT_EQ(Lines(from), Strings{"d"});
}

TEST(LineListEdit, HoldsLongAndManyLines) {
    LineList list;
    const std::string longLine(3'000'000, '\x82');
    for (int i = 0; i < 100'000; ++i) list.Add(std::to_string(i));
    // The long line takes index 50,000 and moves the later numbers up by one, so "50000" is found
    // at 50,001 and the last added line at 100,001.
    list.Insert(50'000, longLine);
    list.Add(std::string(200, 'y'));
    ASSERT_EQ(list.Count(), 100'002u);
    EXPECT_EQ(list[0], "0");
    EXPECT_EQ(list[49'999], "49999");
    EXPECT_EQ(list[50'000], longLine);
    EXPECT_EQ(list[50'001], "50000");
    EXPECT_EQ(list[100'001], std::string(200, 'y'));
    LineList back;
    back.SetText(list.Text());
    EXPECT_EQ(back, list);
}

}  // namespace
}  // namespace tovalune
