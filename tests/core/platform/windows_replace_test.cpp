// A save over an existing file on Windows puts the new content in the old file's place and keeps
// what the file was besides its content. Wine keeps the hidden and system attributes; it stores
// neither the not-indexed attribute nor a creation time of its own (it reports the last write),
// nor ACLs and owners, which only Windows shows.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/safe_file_writer.h"
#include "core/files/utf8_path.h"
#include "tests/support/test_files.h"

namespace tovalune {
namespace {

using test::NamesIn;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The archive attribute is the new content's: it changed.
constexpr DWORD kKept =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

FILETIME Time(WORD year) {
    SYSTEMTIME system{};
    system.wYear = year;
    system.wMonth = 1;
    system.wDay = 2;
    FILETIME time{};
    ::SystemTimeToFileTime(&system, &time);
    return time;
}

bool operator==(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TEST(WindowsReplace, AReplacedFileKeepsItsAttributesAndCreationTime) {
    const DWORD cases[] = {
        FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED,
        FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN,
    };
    for (const DWORD attributes : cases) {
        SCOPED_TRACE(testing::Message() << "attributes 0x" << std::hex << attributes);
        const TempFolder folder;
        const std::wstring path = (folder.Path() / "out.ust").wstring();
        WriteBytes(path, "old\r\n");
        {
            const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                              OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            const FILETIME created = Time(2001);
            const FILETIME written = Time(2002);
            EXPECT_TRUE(::SetFileTime(file, &created, nullptr, &written));
            ::CloseHandle(file);
        }
        ASSERT_TRUE(::SetFileAttributesW(path.c_str(), attributes));
        WIN32_FILE_ATTRIBUTE_DATA before{};
        ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &before));

        SaveFileSafely(
            Utf8FromPath(path), [](FileSink& sink) { sink.Write("new\r\n"); }, Overwrite::allow);

        EXPECT_EQ(ReadBytes(path), "new\r\n");
        WIN32_FILE_ATTRIBUTE_DATA after{};
        ASSERT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &after));
        EXPECT_EQ(after.dwFileAttributes & kKept, before.dwFileAttributes & kKept);
        EXPECT_TRUE(after.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE);
        // Where the system keeps a creation time apart from the last write (not wine).
        if (!(before.ftCreationTime == before.ftLastWriteTime)) {
            EXPECT_TRUE(after.ftCreationTime == before.ftCreationTime)
                << "the creation time is the new file's";
        }
        EXPECT_FALSE(after.ftLastWriteTime == Time(2002)) << "the content's time is the old one";
        // Neither the temporary nor the old file under another name is left.
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"out.ust"});
    }
}

}  // namespace
}  // namespace tovalune
