// tovalune-cli.exe as Explorer starts it: on a console of its own, with nothing or a dropped file
// as its arguments. It must explain itself and keep its console until a key is pressed; started
// from a command prompt, which shares its console, it gives its usual usage error at once.

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

constexpr DWORD kStartMs = 30000;  // wine may be slow to start a process on a loaded machine
constexpr DWORD kStillWaitingMs = 500;
constexpr int kStartAttempts = 3;

// The program is built into the folder of this test.
std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"tovalune-cli.exe";
}

struct Started {
    PROCESS_INFORMATION process{};
    HANDLE errRead = nullptr;  // the program's standard error
};

// Starts the program with standard output and error on a pipe. With alone, it gets a console of
// its own, as Explorer gives it; else it shares the console of this process, as a command
// prompt's programs do.
Started Start(const std::wstring& arguments, bool alone) {
    Started started;
    // Refused when this process has a console already.
    if (!alone && !::AllocConsole() && ::GetLastError() != ERROR_ACCESS_DENIED) {
        ADD_FAILURE() << "no console: " << ::GetLastError();
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE errWrite = nullptr;
    if (!::CreatePipe(&started.errRead, &errWrite, &inherit, 0)) {
        ADD_FAILURE() << "no pipe: " << ::GetLastError();
        return started;
    }
    ::SetHandleInformation(started.errRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdOutput = errWrite;
    info.hStdError = errWrite;
    std::wstring commandLine = L"\"" + ProgramPath() + L"\" " + arguments;
    // On a loaded machine wine now and then fails to set up the new process's console with
    // ERROR_INTERNAL_ERROR; a second try starts it. Any other failure is the test's.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                             alone ? CREATE_NEW_CONSOLE : 0, nullptr, nullptr, &info,
                             &started.process)) {
            error = ERROR_SUCCESS;
            break;
        }
        error = ::GetLastError();
        if (error != ERROR_INTERNAL_ERROR) break;
        ::Sleep(200);
    }
    if (error != ERROR_SUCCESS) ADD_FAILURE() << "the program did not start: " << error;
    ::CloseHandle(errWrite);
    return started;
}

// Reads the pipe until text holds what or the pipe ends.
std::string ReadUntil(HANDLE pipe, const std::string& what) {
    std::string text;
    char buffer[512];
    DWORD got = 0;
    while (text.find(what) == std::string::npos &&
           ::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

void PressKey(DWORD processId) {
    ::FreeConsole();  // a process can be attached to one console only
    ASSERT_TRUE(::AttachConsole(processId)) << ::GetLastError();
    const HANDLE input =
        ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    INPUT_RECORD key[2]{};
    for (int i = 0; i < 2; ++i) {
        key[i].EventType = KEY_EVENT;
        key[i].Event.KeyEvent.bKeyDown = i == 0;
        key[i].Event.KeyEvent.wRepeatCount = 1;
        key[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
        key[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
    }
    DWORD written = 0;
    EXPECT_TRUE(::WriteConsoleInputW(input, key, 2, &written));
    ::CloseHandle(input);
    ::FreeConsole();
}

DWORD ExitCode(const Started& started) {
    EXPECT_EQ(::WaitForSingleObject(started.process.hProcess, kStartMs), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeProcess(started.process.hProcess, &code);
    return code;
}

void Close(Started& started) {
    ::TerminateProcess(started.process.hProcess, 99);  // a no-op once it has ended
    for (HANDLE h : {started.process.hProcess, started.process.hThread, started.errRead}) {
        if (h != nullptr) ::CloseHandle(h);
    }
}

TEST(ExplorerStart, AloneOnItsConsoleExplainsItselfAndWaitsForAKey) {
    // Nothing, as from a double-click; a dropped list; two dropped files.
    for (const wchar_t* arguments : {L"", L"\"C:\\録音\\リスト.txt\"", L"a.txt b.txt"}) {
        SCOPED_TRACE(testing::Message() << "arguments " << std::wcslen(arguments));
        Started started = Start(arguments, true);
        const std::string text = ReadUntil(started.errRead, "Press any key to close.\n");
        {
            EXPECT_NE(text.find("tovalune-cli はコマンドラインのプログラムです。"),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("tovalune-cli is a command-line program."), std::string::npos);
            EXPECT_NE(text.find("tovalune.exe"), std::string::npos);
            EXPECT_NE(text.find("何かキーを押すと閉じます。"), std::string::npos);
        }
        EXPECT_EQ(text.find("詳しくは tovalune-cli --help"), std::string::npos) << text;
        EXPECT_EQ(::WaitForSingleObject(started.process.hProcess, kStillWaitingMs), WAIT_TIMEOUT)
            << "the console closed without a key";
        PressKey(started.process.dwProcessId);
        EXPECT_EQ(ExitCode(started), 2u);
        Close(started);
    }
}

TEST(ExplorerStart, SharingAConsoleOrGivenACommandItRunsAsUsual) {
    struct Case {
        const wchar_t* arguments;
        bool alone;
        DWORD code;
        const char* says;
    };
    const Case cases[] = {
        // From a command prompt: the usage error, at once.
        {L"", false, 2, "詳しくは tovalune-cli --help"},
        {L"C:\\list.txt", false, 2, "詳しくは tovalune-cli --help"},
        // A console of its own, but a command typed (a shortcut, a scheduled task): run as such.
        {L"--version", true, 0, "tovalune-cli "},
        {L"make", true, 2, "詳しくは tovalune-cli --help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        Started started = Start(c.arguments, c.alone);
        const std::string text = ReadUntil(started.errRead, "\x01never");
        EXPECT_EQ(ExitCode(started), c.code);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.find("Press any key"), std::string::npos) << text;
        Close(started);
    }
}

}  // namespace
