#include "tests/window_win32/dialog_answerer.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/forms/win32/window_access.h"

namespace tovalune::test {
namespace {

// The controls of the system's dialogs (dlgs.h): the file name field of a file dialog, as a
// combo box or as a plain field, and the text of a message box.
constexpr int kFileNameCombo = 0x47c;
constexpr int kFileNameEdit = 0x480;
constexpr int kBoxText = 0xFFFF;
constexpr UINT kPollMs = 20;
constexpr std::size_t kLongestFolder = 32768;
// More dialogs than any command shows: one that keeps coming back is given up on.
constexpr std::size_t kMostDialogs = 8;

DialogAnswerer* current = nullptr;  // hooks and timer callbacks carry no pointer of their own

bool IsDialog(HWND hwnd) {
    wchar_t name[16] = {};
    ::GetClassNameW(hwnd, name, 16);
    return std::wstring(name) == L"#32770";
}

HWND FileNameField(HWND dialog) {
    if (HWND combo = ::GetDlgItem(dialog, kFileNameCombo)) return combo;
    return ::GetDlgItem(dialog, kFileNameEdit);
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

std::string Narrow(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                          nullptr, nullptr);
    return utf8;
}

// The button Return presses in a dialog, as the dialog manager decides it: the default push
// button with the focus, else the dialog's default button.
int ReturnPresses(HWND dialog) {
    HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(dialog, focus) &&
        (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
        return ::GetDlgCtrlID(focus);
    }
    const LRESULT defaultId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : 0;
}

void Press(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

}  // namespace

std::string TextOf(HWND hwnd) { return WindowTextUtf8(hwnd); }

std::wstring Wide(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(),
                          static_cast<int>(wide.size()));
    return wide;
}

DialogAnswerer::DialogAnswerer(const DialogAnswers& answers, DialogsSeen& seen)
    : answers_(answers), seen_(seen) {
    current = this;
    hook_ = ::SetWindowsHookExW(WH_CBT, OnCbt, nullptr, ::GetCurrentThreadId());
    timer_ = ::SetTimer(nullptr, 0, kPollMs, OnTimer);
    EXPECT_NE(hook_, nullptr);
    EXPECT_NE(timer_, 0u);
}

DialogAnswerer::~DialogAnswerer() {
    if (timer_ != 0) ::KillTimer(nullptr, timer_);
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
    current = nullptr;
}

LRESULT CALLBACK DialogAnswerer::OnCbt(int code, WPARAM wParam, LPARAM lParam) {
    // A window handle may come back for a later window.
    if (code == HCBT_DESTROYWND && current != nullptr) {
        current->answered_.erase(reinterpret_cast<HWND>(wParam));
        current->refused_.erase(reinterpret_cast<HWND>(wParam));
        current->boxes_.erase(reinterpret_cast<HWND>(wParam));
    }
    if (code == HCBT_ACTIVATE && current != nullptr) {
        const auto hwnd = reinterpret_cast<HWND>(wParam);
        // A file dialog waits for the timer: its controls are still being laid out.
        // A box is answered from the timer too, once it has set itself up (its default button).
        if (IsDialog(hwnd) && FileNameField(hwnd) == nullptr &&
            ::GetDlgItem(hwnd, kBoxText) != nullptr) {
            current->boxes_.insert(hwnd);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK DialogAnswerer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (current != nullptr) {
        const std::set<HWND> boxes = current->boxes_;
        for (HWND box : boxes) {
            if (::IsWindow(box)) current->AnswerBox(box);
        }
        ::EnumThreadWindows(::GetCurrentThreadId(), FindFileDialog,
                            reinterpret_cast<LPARAM>(current));
    }
}

BOOL CALLBACK DialogAnswerer::FindFileDialog(HWND hwnd, LPARAM self) {
    if (IsDialog(hwnd) && ::IsWindowVisible(hwnd) && FileNameField(hwnd) != nullptr) {
        reinterpret_cast<DialogAnswerer*>(self)->AnswerFileDialog(hwnd);
    }
    return TRUE;
}

void DialogAnswerer::AnswerBox(HWND box) {
    if (!answered_.insert(box).second) return;
    const std::string text = TextOf(::GetDlgItem(box, kBoxText));
    if (::GetDlgItem(box, IDYES) != nullptr) {
        seen_.questions.push_back(text);
        seen_.returnAnswersNo.push_back(ReturnPresses(box) == IDNO);
        Press(box, answers_.yes ? IDYES : IDNO);
    } else {
        seen_.errorBoxes.push_back(LinesOf(text));
        Press(box, ::GetDlgItem(box, IDOK) != nullptr ? IDOK : IDCANCEL);
    }
}

void DialogAnswerer::AnswerFileDialog(HWND dialog) {
    if (!answered_.insert(dialog).second) {
        // Still up a tick after its answer, which a timer's tick waits for: the name was a
        // folder's, and the dialog shows it now.
        if (refused_.insert(dialog).second) {
            std::wstring folder(kLongestFolder, L'\0');
            const LRESULT length = ::SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                                                  reinterpret_cast<LPARAM>(folder.data()));
            folder.resize(length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
            seen_.foldersOpened.push_back(Narrow(folder));
            Press(dialog, IDCANCEL);
        }
        return;
    }
    ++seen_.fileDialogs;
    const std::size_t shown = seen_.fileDialogs + seen_.questions.size() + seen_.errorBoxes.size();
    if (answers_.fileName && shown < kMostDialogs) {
        ::SetWindowTextW(FileNameField(dialog), Wide(*answers_.fileName).c_str());
        Press(dialog, IDOK);
    } else {
        Press(dialog, IDCANCEL);
    }
}

}  // namespace tovalune::test
