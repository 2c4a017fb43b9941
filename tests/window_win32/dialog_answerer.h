#pragma once
// Answers the boxes and file dialogs a command of the Win32 window shows, from outside the
// program's code as a user would: message boxes, which a WH_CBT hook sees activated, and file
// dialogs, found among the thread's windows, from a timer. While it lives, every box and
// dialog of this thread is answered and recorded; one it cannot answer is cancelled.

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <set>
#include <string>

#include "tests/window/window_scenarios.h"

namespace tovalune::test {

class DialogAnswerer {
  public:
    // answers and seen must outlive it.
    DialogAnswerer(const DialogAnswers& answers, DialogsSeen& seen);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK FindFileDialog(HWND hwnd, LPARAM self);
    void AnswerBox(HWND box);
    void AnswerFileDialog(HWND dialog);

    const DialogAnswers& answers_;
    DialogsSeen& seen_;
    HHOOK hook_ = nullptr;
    UINT_PTR timer_ = 0;
    std::set<HWND> answered_;
    std::set<HWND> refused_;  // those that took a folder's name
    std::set<HWND> boxes_;    // message boxes up, to answer
};

// The text of a window as UTF-8.
std::string TextOf(HWND hwnd);
// UTF-8 text as the system's wide calls take it.
std::wstring Wide(const std::string& utf8);

}  // namespace tovalune::test
