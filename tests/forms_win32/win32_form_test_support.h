#pragma once
// The Win32 window made in a folder of its own, and its message boxes answered from a hook.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/forms/win32/window_access.h"
#include "ui/main_form.h"

namespace tovalune {

// Records every message box shown on this thread while it lives (caption and text, UTF-8) and
// answers each with answer (IDOK, IDYES, IDNO).
class BoxWatcher {
  public:
    explicit BoxWatcher(int answer = IDOK);
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    struct Box {
        std::string caption;
        std::string text;
    };
    std::vector<Box> boxes;
    int answer;

  private:
    HHOOK hook_;
};

// The templates of the Linux window's test data copied into a fresh current folder.
class Win32FolderFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path folder_;

  private:
    std::filesystem::path oldCurrent_;
};

// A shown TForm1 made in the fixture's folder.
class Win32FormFixture : public Win32FolderFixture {
  protected:
    void SetUp() override;
    void TearDown() override;
    HWND Control(const char* name) const;
    // Sends the key to the focused control as the program's event loop would, with the modifier
    // keys of ctrl and shift held.
    void PressKey(WPARAM key, bool ctrl = false, bool shift = false);
    std::unique_ptr<TForm1> form_;
};

// Runs the messages waiting on this thread through the program's key handling.
void PumpMessages();

}  // namespace tovalune
