// The temporary file a save writes beside its target: a name up to 8 units longer than the
// target's, which must take the \\?\ form by its own length. Windows without the long-path
// setting refuses a plain name of 260 units or more; wine does not, so only the name shows it.

#include <gtest/gtest.h>

#include <string>

#include "core/files/platform/windows_path.h"
#include "core/files/platform/windows_temporary_name.h"

namespace tovalune::platform {
namespace {

constexpr std::size_t kPlainLimit = 259;  // MAX_PATH less the closing NUL

std::wstring Plain(const std::wstring& name) {
    if (name.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + name.substr(8);
    if (name.starts_with(L"\\\\?\\")) return name.substr(4);
    return name;
}

TEST(WindowsTemporaryName, EveryNameFromTargetsOf250To262UnitsFitsTheSystemsLimitOrIsLong) {
    for (const std::wstring start : {L"C:\\", L"\\\\server\\share\\"}) {
        for (std::size_t length = 250; length <= 262; ++length) {
            // A folder of "d", then the name x.ust: length units in all.
            const std::wstring folder = start + std::wstring(length - start.size() - 6, L'd');
            const std::wstring plainTarget = folder + L"\\x.ust";
            ASSERT_EQ(plainTarget.size(), length);
            SCOPED_TRACE(testing::Message() << (start.size() == 3 ? "drive " : "share ") << length);
            std::string utf8(plainTarget.begin(), plainTarget.end());  // ASCII
            std::wstring target;
            ASSERT_TRUE(WideName(utf8, target));
            const std::wstring temporary = TemporaryNameBeside(target, L"abcdef");

            for (const std::wstring& name : {target, temporary}) {
                const bool isLong = name.starts_with(L"\\\\?\\");
                EXPECT_EQ(isLong, Plain(name).size() >= kPlainLimit)
                    << Plain(name).size() << " units, " << (isLong ? "long" : "plain");
            }
            EXPECT_TRUE(Plain(temporary) == folder + L"\\.x.ust.abcdef");
            if (start.size() > 3 && temporary.starts_with(L"\\\\?\\")) {
                EXPECT_TRUE(temporary.starts_with(L"\\\\?\\UNC\\server\\share\\"));
            }
        }
    }
}

TEST(WindowsTemporaryName, TheNameIsCutToFitOneNameButNeverInsideASurrogatePair) {
    struct Case {
        std::wstring name;
        std::wstring temporaryName;
    };
    const std::wstring longest(255, L'n');
    // U+1F600 as a pair whose high half would be the last unit kept.
    const std::wstring paired = std::wstring(246, L'n') + L"\xD83D\xDE00" + L"tail";
    const Case cases[] = {
        {L"x.ust", L".x.ust.abcdef"},
        {longest, L"." + std::wstring(247, L'n') + L".abcdef"},
        {paired, L"." + std::wstring(246, L'n') + L".abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::wstring temporary = TemporaryNameBeside(L"C:\\t\\" + c.name, L"abcdef");
        EXPECT_TRUE(Plain(temporary) == L"C:\\t\\" + c.temporaryName)
            << temporary.size() << " units";
    }
}

}  // namespace
}  // namespace tovalune::platform
