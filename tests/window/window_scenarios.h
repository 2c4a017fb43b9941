#pragma once
// The scenarios every implementation of the window is held to, whatever its toolkit: a list file
// opened, the options set through the controls, commands pressed and dialogs answered, and then
// either the UST tovalune-cli makes from the same list with the same options, or the error box's
// lines and no file. A test of one window supplies a WindowDriver that works its real controls.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tovalune::test {

// The options as the controls show them.
struct WindowControls {
    bool single = false;      // 単独, else 連続
    bool withDash = true;     // -付き, else -無し
    std::string prefix{};     // typed into 「prefix 前」, UTF-8
    std::string suffix{};     // typed into 「後」
    std::string note = "C4";  // chosen from the note list
    // The radio buttons clicked on their circles, where the bounds of a group's buttons overlap;
    // else as a button is pressed (in its middle).
    bool onCircles = false;
};

enum class WindowCommand {
    open,   // the open button
    clean,  // the clean button
    undo,   // Ctrl+Z, the focus on the clean button
    make,   // the make button
};

// How the dialogs a command shows are to be answered.
struct DialogAnswers {
    // Typed into a file dialog's name field and accepted; none: the dialog is cancelled.
    std::optional<std::string> fileName;
    bool yes = true;  // to a Yes/No question
};

// What a command showed, in the order shown.
struct DialogsSeen {
    int fileDialogs = 0;
    std::vector<std::string> questions;                // each box's text
    std::vector<bool> returnAnswersNo;                 // each box's: No is its default button
    std::vector<std::vector<std::string>> errorBoxes;  // each error box's lines
    // A file dialog given a folder's name opens that folder instead of closing; the folders it
    // showed so, after which it was cancelled.
    std::vector<std::string> foldersOpened;
};

// One window, made in the current folder as the program makes it at start (its templates
// looked up there), and shown. Destroying the driver closes the window.
class WindowDriver {
  public:
    virtual ~WindowDriver() = default;
    // Sets the options as a user does: clicks the radio buttons, types into the two fields
    // (replacing what they hold) and chooses the note in its list.
    virtual void SetControls(const WindowControls& controls) = 0;
    // Gives the command as the user does, answering every dialog it shows by answers; returns
    // when the command is done and its dialogs have closed.
    virtual DialogsSeen Give(WindowCommand command, const DialogAnswers& answers) = 0;
};

struct WindowScenario {
    const char* name = "";
    std::string list{};  // the bytes of the list file the open dialog is given
    WindowControls controls{};
    std::vector<WindowCommand> commands{};
    // The save dialog's answer, a name in the folder; empty: the dialog is cancelled.
    std::string saveAs = "出力.ust";
    std::optional<std::string> oldTarget{};  // bytes already there under saveAs
    bool replace = true;                     // the answer to the overwrite question
    // The error box the last command shows, its lines; "{list}" stands for the list file's path.
    // None: no box, and the UST made is tovalune-cli's (or, for a dialog cancelled or a No, the
    // folder is as it was).
    std::vector<std::string> errorLines{};
    bool askedForName = true;  // whether make shows the save dialog
};

const std::vector<WindowScenario>& WindowScenarios();

// Replaces the current folder until destroyed.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path old_;
};

// The two templates of from copied into to.
void CopyTemplates(const std::filesystem::path& from, const std::filesystem::path& to);

// A path from UTF-8, whatever the system's code page, and back.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8(const std::filesystem::path& path);

// Runs the scenario in a fresh folder holding the templates of templateFolder, made the current
// folder while makeWindow makes the window, and reports every difference as a test failure.
void RunWindowScenario(const WindowScenario& scenario, const std::filesystem::path& templateFolder,
                       const std::function<std::unique_ptr<WindowDriver>()>& makeWindow);

}  // namespace tovalune::test
