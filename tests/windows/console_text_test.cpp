// What the two programs write to a real console (wine's): text that reads right on a Japanese
// console's code page 932, as UTF-16 through the console's own call, and the console's code page
// never changed, neither while the program runs nor after it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD kStartMs = 30000;  // wine may be slow to start a process on a loaded machine
constexpr UINT kJapaneseCodePage = 932;

std::wstring Beside(const wchar_t* program) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L'\\') + 1) + program;
}

std::wstring ScreenText(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(console, &info)) return {};
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), {0, 0},
                                  &read);
    text.resize(read);
    return text;
}

// The console of this process, made for the test on code page 932, with its screen handle.
class TestConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        ::FreeConsole();
        ASSERT_TRUE(::AllocConsole()) << ::GetLastError();
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        screen_ =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(::SetConsoleOutputCP(kJapaneseCodePage)) << ::GetLastError();
    }
    void TearDown() override {
        if (screen_ != INVALID_HANDLE_VALUE) ::CloseHandle(screen_);
        ::FreeConsole();
    }

    void Clear() {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        ASSERT_TRUE(::GetConsoleScreenBufferInfo(screen_, &info));
        DWORD done = 0;
        ::FillConsoleOutputCharacterW(screen_, L' ', info.dwSize.X * info.dwSize.Y, {0, 0}, &done);
        ::SetConsoleCursorPosition(screen_, {0, 0});
    }

    // Runs the program on this console, its standard output and error the console itself (or,
    // with noHandles, none at all, as a program of the GUI subsystem may be started), and
    // returns its exit code.
    DWORD Run(const wchar_t* program, const std::wstring& arguments, bool noHandles = false) {
        STARTUPINFOW info{};
        info.cb = sizeof info;
        info.dwFlags = STARTF_USESTDHANDLES;
        info.hStdOutput = noHandles ? nullptr : screen_;
        info.hStdError = noHandles ? nullptr : screen_;
        std::wstring commandLine = L"\"" + Beside(program) + L"\" " + arguments;
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &info, &process)) {
            ADD_FAILURE() << "the program did not start: " << ::GetLastError();
            return 99;
        }
        EXPECT_EQ(::WaitForSingleObject(process.hProcess, kStartMs), WAIT_OBJECT_0);
        DWORD code = 99;
        ::GetExitCodeProcess(process.hProcess, &code);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
        return code;
    }

    HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST_F(TestConsole, BothProgramsWriteJapaneseThatReadsRightAndLeaveTheCodePage) {
    struct Case {
        const wchar_t* program;
        const wchar_t* arguments;
        bool noHandles;
        DWORD code;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"tovalune-cli.exe", L"--help", false, 0, L"使い方：tovalune-cli make LIST [オプション]"},
        // Standard error.
        {L"tovalune-cli.exe", L"make", false, 2,
         L"詳しくは tovalune-cli --help を実行してください"},
        {L"tovalune.exe", L"--help", false, 0, L"使い方：tovalune [LIST]"},
        {L"tovalune.exe", L"--help", true, 0,
         L"録音リストから UTAU の UST ファイルを作るウィンドウ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.program[8] == L'-' ? "cli " : "window ")
                                        << (c.noHandles ? "without handles" : "on the console"));
        ASSERT_NO_FATAL_FAILURE(Clear());
        EXPECT_EQ(Run(c.program, c.arguments, c.noHandles), c.code);
        const std::wstring screen = ScreenText(screen_);
        EXPECT_NE(screen.find(c.shown), std::wstring::npos)
            << "the console shows something else (" << screen.size() << " characters)";
        EXPECT_EQ(::GetConsoleOutputCP(), kJapaneseCodePage);
    }
}

// The output code page of the console of the process with the id given; 0 when it has none.
UINT CodePageOfConsole(DWORD processId) {
    ::FreeConsole();  // a process can be attached to one console only
    if (!::AttachConsole(processId)) return 0;
    const UINT codePage = ::GetConsoleOutputCP();
    ::FreeConsole();
    return codePage;
}

TEST_F(TestConsole, TheCommandLineOnAConsoleOfItsOwnLeavesItsCodePageWhileItWaits) {
    // As Explorer starts it: on a console of its own, which it explains itself on and keeps
    // until a key is pressed. While it waits, the console has the code page a new console is
    // made with (wine lets no one attach to the console of a process not yet running).
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole());
    const UINT made = ::GetConsoleOutputCP();
    ::FreeConsole();
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(::CreatePipe(&read, &write, &inherit, 0));
    ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdOutput = write;
    info.hStdError = write;
    std::wstring commandLine = L"\"" + Beside(L"tovalune-cli.exe") + L"\"";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                 CREATE_NEW_CONSOLE, nullptr, nullptr, &info, &process))
        << ::GetLastError();
    ::CloseHandle(write);
    std::string text;
    char buffer[512];
    DWORD got = 0;
    while (text.find("Press any key to close.") == std::string::npos &&
           ::ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    EXPECT_NE(text.find("Press any key to close."), std::string::npos) << text;
    EXPECT_EQ(CodePageOfConsole(process.dwProcessId), made);
    ::TerminateProcess(process.hProcess, 99);
    ::WaitForSingleObject(process.hProcess, kStartMs);
    for (HANDLE h : {process.hProcess, process.hThread, read}) ::CloseHandle(h);
}

}  // namespace
