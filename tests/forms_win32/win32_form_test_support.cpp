/*
 * Gives each test a temporary working folder, a shown form and real keyboard messages, and answers
 * message boxes from a thread hook. The folder is set up before the form and outlives it. Keys and
 * queued messages pass through PreTranslateFormMessage first and are dispatched normally only when
 * it returns false.
 */
#include "win32_form_test_support.h"

#include <thread>

namespace tovalune {
namespace {

// A hook procedure receives no user pointer, so it finds the live watcher here. There is one slot
// per process: keep one BoxWatcher alive at a time.
BoxWatcher* watching = nullptr;

LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && watching != nullptr) {
        auto* box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        ::GetClassNameW(box, className, 16);
        // #32770 is the system's dialog class. The answer is posted, not sent, so the box handles
        // it in its own loop once activation is over.
        if (std::wstring_view(className) == L"#32770") {
            // The box's text is its static control 0xFFFF.
            watching->boxes.push_back(
                {WindowTextUtf8(box), WindowTextUtf8(::GetDlgItem(box, 0xFFFF))});
            ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(watching->answer), 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

BoxWatcher::BoxWatcher(int answerWith)
    : answer(answerWith),
      hook_(::SetWindowsHookExW(WH_CBT, WatchBoxes, nullptr, ::GetCurrentThreadId())) {
    watching = this;
}

BoxWatcher::~BoxWatcher() {
    watching = nullptr;
    ::UnhookWindowsHookEx(hook_);
}

void Win32FolderFixture::SetUp() {
    const auto unique = std::to_string(::GetCurrentProcessId()) + "-" +
                        std::to_string(::GetTickCount64()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = std::filesystem::temp_directory_path() / ("tovalune-forms-" + unique);
    std::filesystem::create_directories(folder_);
    for (const char* name : {"temp_header.txt", "temp_body.txt"}) {
        std::filesystem::copy_file(std::filesystem::path(TOVALUNE_TEST_DATA_DIR) / name,
                                   folder_ / name);
    }
    oldCurrent_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
}

void Win32FolderFixture::TearDown() {
    // Leave the folder first: Windows does not remove a process's current directory.
    std::filesystem::current_path(oldCurrent_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void Win32FormFixture::SetUp() {
    Win32FolderFixture::SetUp();
    form_ = std::make_unique<TForm1>();
    form_->Show();
    PumpMessages();
}

void Win32FormFixture::TearDown() {
    form_.reset();
    Win32FolderFixture::TearDown();
}

HWND Win32FormFixture::Control(const char* name) const {
    HWND hwnd = FindControlWindow(WindowOfControl(*form_), name);
    EXPECT_NE(hwnd, nullptr) << name;
    return hwnd;
}

void Win32FormFixture::PressKey(WPARAM key, bool ctrl, bool shift) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as down. The key message is handled directly below, before
    // the modifiers are released.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    MSG message{::GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    if (!PreTranslateFormMessage(message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    keys[VK_CONTROL] = 0;
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    // Delivers what the key left in the queue, such as the WM_CHAR that TranslateMessage posts.
    PumpMessages();
}

void PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (PreTranslateFormMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace tovalune
