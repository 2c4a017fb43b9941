// Names as Windows' file calls take them: a path past the system's 260 characters, given in any
// form, reaches them whole with the prefix that lifts the limit.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/files/platform/windows_path.h"

namespace tovalune::platform {
namespace {

std::wstring Current() {
    std::wstring folder(::GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

TEST(WindowsPathTest, NamesPastTheSystemsLimitAreGivenWholeWithThePrefix) {
    const std::string folder(250, 'a');
    const std::wstring wideFolder(250, L'a');
    std::wstring here = Current();
    if (here.back() != L'\\') here += L'\\';
    struct Case {
        std::string name;
        std::wstring wide;
    };
    const Case cases[] = {
        // Short names stay as they are, relative or not.
        {"録音.txt", L"録音.txt"},
        {"C:/a/../b.txt", L"C:/a/../b.txt"},
        // Separators and ".." are made the system's own first: the prefix turns that off.
        {"C:/" + folder + "/x/../録音.txt", L"\\\\?\\C:\\" + wideFolder + L"\\録音.txt"},
        {"\\\\server\\share\\" + folder + "\\x.txt",
         L"\\\\?\\UNC\\server\\share\\" + wideFolder + L"\\x.txt"},
        // Relative to the current folder.
        {folder + "\\x.txt", L"\\\\?\\" + here + wideFolder + L"\\x.txt"},
        // Already whole.
        {"\\\\?\\C:\\" + folder + "\\.\\x.txt", L"\\\\?\\C:\\" + wideFolder + L"\\.\\x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring wide;
        ASSERT_TRUE(WideName(c.name, wide));
        EXPECT_TRUE(wide == c.wide)
            << wide.size() << " units where " << c.wide.size() << " were expected";
    }
}

TEST(WindowsPathTest, BytesThatAreNotUtf8NameNoFile) {
    for (const char* name : {"a\xFF.txt", "\xED\xA0\x80.txt", "a\xE3\x81"}) {
        SCOPED_TRACE(name);
        std::wstring wide = L"left over";
        ::SetLastError(0);
        EXPECT_FALSE(WideName(name, wide));
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }
}

TEST(WindowsPathTest, ARelativeLinksTextIsResolvedBeforeTheLongForm) {
    const std::wstring folder(250, L'a');
    struct Case {
        std::wstring linkFolder;
        std::wstring text;
        std::wstring joined;
    };
    const Case cases[] = {
        {L"C:\\a\\b\\", L"..\\c.txt", L"C:\\a\\c.txt"},
        {L"C:\\a\\b\\", L"./c.txt", L"C:\\a\\b\\c.txt"},
        // A link in a long folder: ".." is taken before the prefix, which would make it a name.
        {L"\\\\?\\C:\\" + folder + L"\\sub\\", L"..\\x.txt", L"\\\\?\\C:\\" + folder + L"\\x.txt"},
        {L"\\\\?\\UNC\\server\\share\\" + folder + L"\\sub\\", L"..\\x.txt",
         L"\\\\?\\UNC\\server\\share\\" + folder + L"\\x.txt"},
        // Out of a long folder to a short name: plain again.
        {L"\\\\?\\C:\\" + folder + L"\\", L"..\\x.txt", L"C:\\x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linkFolder.size() << " units of folder");
        const std::wstring joined = JoinedName(c.linkFolder, c.text);
        EXPECT_TRUE(joined == c.joined)
            << joined.size() << " units where " << c.joined.size() << " were expected";
    }
}

}  // namespace
}  // namespace tovalune::platform
