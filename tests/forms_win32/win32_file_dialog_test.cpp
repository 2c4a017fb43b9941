// The layer's file dialogs as the system shows them: their filters, first folder and name, and
// the default extension added to a name typed without one.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/forms/file_dialog.h"
#include "win32_form_test_support.h"

namespace tovalune {
namespace {

// The controls of the system's file dialog (dlgs.h): the file type list and the name field, a
// combo box or a plain field.
constexpr int kTypeList = 0x470;
constexpr int kNameCombo = 0x47c;
constexpr int kNameEdit = 0x480;

// What the next file dialog showed, and the name typed into it before it was accepted.
struct DialogVisit {
    std::wstring typeName;
    bool seen = false;
    std::vector<std::string> types;
    std::string nameShown;
};
DialogVisit* visiting = nullptr;

HWND NameField(HWND dialog) {
    if (HWND combo = ::GetDlgItem(dialog, kNameCombo)) return combo;
    return ::GetDlgItem(dialog, kNameEdit);
}

BOOL CALLBACK AnswerFileDialog(HWND hwnd, LPARAM) {
    wchar_t className[16] = {};
    ::GetClassNameW(hwnd, className, 16);
    if (visiting == nullptr || visiting->seen || std::wstring_view(className) != L"#32770" ||
        !::IsWindowVisible(hwnd) || NameField(hwnd) == nullptr) {
        return TRUE;
    }
    visiting->seen = true;
    HWND types = ::GetDlgItem(hwnd, kTypeList);
    const auto count = ::SendMessageW(types, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[128] = {};
        ::SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        const std::wstring text(item);
        std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(
                             CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)),
                         '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, nullptr);
        utf8.pop_back();
        visiting->types.push_back(utf8);
    }
    visiting->nameShown = WindowTextUtf8(NameField(hwnd));
    ::SetWindowTextW(NameField(hwnd), visiting->typeName.c_str());
    ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    return FALSE;
}

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), AnswerFileDialog, 0);
}

// Shows dialog, types name into it and accepts it.
DialogVisit Visit(TFileDialogBase& dialog, const wchar_t* name, bool& chosen) {
    DialogVisit visit;
    visit.typeName = name;
    visiting = &visit;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, LookForDialog);
    chosen = dialog.Execute();
    ::KillTimer(nullptr, timer);
    visiting = nullptr;
    return visit;
}

// Paths as the layer gives them, UTF-8; std::filesystem takes narrow names in another code page.
std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

using Win32FileDialogTest = Win32FormFixture;

TEST_F(Win32FileDialogTest, SaveDialogShowsItsFilterStartsWhereToldAndAddsTheExtension) {
    const std::filesystem::path target = folder_ / u8"出力先";
    std::filesystem::create_directory(target);
    form_->SD->SetInitialDir(Utf8Of(target));
    form_->SD->SetInitialName("リスト.ust");
    bool chosen = false;
    const DialogVisit visit = Visit(*form_->SD, L"録音", chosen);
    ASSERT_TRUE(visit.seen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(visit.types, std::vector<std::string>{"UTAUスクリプト形式(*.ust)"});
    EXPECT_EQ(visit.nameShown, "リスト.ust");
    // A bare name is taken in the first folder, with the default extension.
    EXPECT_EQ(form_->SD->FileName(), Utf8Of(target / u8"録音.ust"));
}

TEST_F(Win32FileDialogTest, OpenDialogTakesANameInAFolderThatIsNotThereForTheCommandToReport) {
    bool chosen = false;
    const DialogVisit visit = Visit(*form_->OD, L"無い\\ない.txt", chosen);
    ASSERT_TRUE(visit.seen);
    EXPECT_EQ(visit.types,
              (std::vector<std::string>{"テキストファイル(*.txt)", "全ての形式(*.*)"}));
    EXPECT_EQ(visit.nameShown, "");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(form_->OD->FileName(), Utf8Of(folder_ / u8"無い" / u8"ない.txt"));
}

}  // namespace
}  // namespace tovalune
