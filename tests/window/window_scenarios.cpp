/*
 * Runs a table of window scenarios against whichever window a test supplies and checks the outcome
 * against tovalune-cli, so the expected UST bytes are computed and not stored. A run has two
 * stages: the window is driven through its commands inside a temporary folder and closed, then the
 * recorded dialogs and the folder's contents are compared with what the scenario predicts. When a
 * UST should have been written, the editor's clean and undo steps are replayed through
 * tovalune-cli on files, and the two USTs must match byte for byte. Both stages make the temporary
 * folder current, so both start from the same copied templates.
 */
#include "tests/window/window_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/cli.h"
#include "core/files/line_list_file.h"
#include "core/files/template_locator.h"
#include "core/text/line_list.h"
#include "tests/support/test_files.h"
#include "ust/ust_builder.h"

namespace tovalune::test {
namespace {

using enum WindowCommand;
namespace fs = std::filesystem;

// A name outside ASCII, so opening the list also exercises the handling of such paths.
constexpr const char* kListName = "録音リスト.txt";

// Shift-JIS: あか, かきゃく a b<TAB>さ (half-width letters, a blank and a tab to clean), がっこう,
// with CR LF, a bare LF and no final break.
const std::string kSjisList =
    "\x82\xa0\x82\xa9\r\n"
    "\x82\xa9\x82\xab\x82\xe1\x82\xad a b\t\x82\xb3\n"
    "\x82\xaa\x82\xc1\x82\xb1\x82\xa4";
// UTF-8 with a byte-order mark and a full-width blank (U+3000) to clean.
const std::string kUtf8List =
    "\xef\xbb\xbf"
    "あいう\r\nきゃ　ぎゅ\r\nn ん\r\n";
// UTF-16 little-endian with its mark: あい / ぱぴ_x.
const std::string kUtf16List = std::string("\xff\xfe\x42\x30\x44\x30\r\0\n\0", 10) +
                               std::string("\x71\x30\x74\x30_\0x\0\r\0\n\0", 12);
// Bytes that are no Shift-JIS character (0x85 0x40, a lone 0x80, 0xFD) between kana.
const std::string kUndecodableList = "\x82\xa0\x85\x40\x82\xa2\r\n\x80\xa0\xfd\r\n\x82\xa4\r\n";

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: it would be found at every
// position and the loop would never end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// tovalune-cli in the current folder, its templates found there; stops the test when it fails.
void Cli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, out, err, TemplateSearch{});
    // A failed ASSERT only returns from this function; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(status, 0) << err.str();
}

// Prefix and suffix are passed even when empty, while the dash has an option only for leaving it
// out. onCircles has no counterpart here because it changes how the buttons are clicked, not what
// is chosen.
std::vector<std::string> MakeArguments(const WindowControls& c) {
    std::vector<std::string> args = {"--mode",   c.single ? "single" : "continuous",
                                     "--prefix", c.prefix,
                                     "--suffix", c.suffix,
                                     "--note",   c.note};
    if (!c.withDash) args.push_back("--no-dash");
    return args;
}

// The list the editor holds after the commands, as a file tovalune-cli reads: the list file
// itself, or tovalune-cli's cleaned form of it. A clean that changes nothing is no step of the
// history; open starts the history afresh.
void WriteEditorState(const WindowScenario& s, const fs::path& list, const fs::path& scratch,
                      fs::path& state) {
    // Holds the files to go back to, newest last. For open, clean, clean, undo with a second clean
    // that changes nothing, only the first clean pushes the list file, so the single undo returns
    // to the list itself.
    std::vector<fs::path> history;
    state = list;
    int cleaned = 0;
    for (const WindowCommand command : s.commands) {
        if (command == open) {
            state = list;
            history.clear();
        } else if (command == clean) {
            // Each clean writes to a new number, so the files the history refers to are never
            // overwritten.
            const fs::path next = scratch / ("cleaned" + std::to_string(++cleaned) + ".txt");
            ASSERT_NO_FATAL_FAILURE(Cli({"clean", Utf8(state), "-o", Utf8(next)}));
            LineList before;
            LoadLineListFromFile(before, Utf8(state));
            LineList after;
            LoadLineListFromFile(after, Utf8(next));
            // Compares the loaded lists, not the bytes of the two files.
            if (after != before) {
                history.push_back(state);
                state = next;
            }
        } else if (command == undo && !history.empty()) {
            state = history.back();
            history.pop_back();
        }
    }
}

}  // namespace

// The char8_t string makes the path constructor read the bytes as UTF-8; a plain std::string would
// be read in the system's narrow encoding.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The old folder is stored before the body changes it. Objects of this class must be destroyed in
// reverse order of their making, as nested scopes do, or the wrong folder is restored.
CurrentFolder::CurrentFolder(const fs::path& folder) : old_(fs::current_path()) {
    fs::current_path(folder);
}

CurrentFolder::~CurrentFolder() { fs::current_path(old_); }

// copy_file without options throws when the target exists, so the destination must not hold the
// templates yet.
void CopyTemplates(const fs::path& from, const fs::path& to) {
    for (const std::string_view name : {kHeaderTemplateName, kBodyTemplateName}) {
        fs::copy_file(from / name, to / name);
    }
}

// Built on the first call and kept, so references to its rows stay valid. Fields a row leaves out
// keep the defaults of WindowScenario.
const std::vector<WindowScenario>& WindowScenarios() {
    static const std::vector<WindowScenario> scenarios = {
        {.name = "Shift-JIS list, the default options",
         .list = kSjisList,
         .commands = {open, make}},
        {.name = "Shift-JIS list cleaned, every option changed",
         .list = kSjisList,
         .controls = {.single = true,
                      .withDash = false,
                      .prefix = "息",
                      .suffix = "_強",
                      .note = "A#3",
                      .onCircles = true},
         .commands = {open, clean, make}},
        {.name = "the clean undone",
         .list = kSjisList,
         .controls = {.single = true},
         .commands = {open, clean, undo, make}},
        {.name = "cleaned twice, the second clean changing nothing, then undone",
         .list = kSjisList,
         .commands = {open, clean, clean, undo, make}},
        {.name = "UTF-8 list with a mark, cleaned, highest note",
         .list = kUtf8List,
         .controls = {.withDash = false, .note = "C6", .onCircles = true},
         .commands = {open, clean, make}},
        {.name = "UTF-16 list, lowest note",
         .list = kUtf16List,
         .controls = {.single = true, .suffix = "2", .note = "C1"},
         .commands = {open, make}},
        {.name = "bytes that do not decode, kept as they are",
         .list = kUndecodableList,
         .commands = {open, clean, make}},
        {.name = "an empty list", .list = "", .commands = {open, clean, make}},
        {.name = "an existing file replaced on Yes",
         .list = kSjisList,
         .commands = {open, make},
         .oldTarget = "old\r\n"},
        {.name = "an existing file kept on No",
         .list = kSjisList,
         .commands = {open, make},
         .oldTarget = "old\r\n",
         .replace = false},
        {.name = "the save dialog cancelled",
         .list = kSjisList,
         .commands = {open, make},
         .saveAs = ""},
        // The list is refused as it is opened, and the editor stays as it was.
        {.name = "a list character without a Shift-JIS form",
         .list = "あ\nかゔ\n",
         .commands = {open},
         .errorLines = {"文字「ゔ」（U+3094）は Shift-JIS で表せません（ファイル {list} の 2 "
                        "行目）。「ヴ」に書き換えてください"}},
        {.name = "a prefix character without a Shift-JIS form, refused before the save dialog",
         .list = kSjisList,
         .controls = {.prefix = "ゔ"},
         .commands = {open, make},
         .errorLines = {"文字「ゔ」（U+3094）は Shift-JIS で表せません（「prefix "
                        "前」の欄）。「ヴ」に書き換えてください"},
         .askedForName = false},
    };
    return scenarios;
}

void RunWindowScenario(const WindowScenario& s, const fs::path& templateFolder,
                       const std::function<std::unique_ptr<WindowDriver>()>& makeWindow) {
    SCOPED_TRACE(s.name);
    const TempFolder folderOwner;
    const fs::path folder = folderOwner.Path();
    // Done before the current folder changes, so a relative templateFolder still resolves from the
    // caller's folder.
    CopyTemplates(templateFolder, folder);
    const fs::path list = folder / PathOf(kListName);
    WriteBytes(list, s.list);
    // An empty saveAs yields the folder itself, so a scenario with oldTarget needs a name here.
    const fs::path target = folder / PathOf(s.saveAs);
    if (s.oldTarget) WriteBytes(target, *s.oldTarget);
    // Taken once the list and any old target exist, so a later difference comes from the window.
    const std::vector<std::string> namesBefore = NamesIn(folder);

    std::vector<DialogsSeen> seen;
    {
        // Declared before the window, so the window closes first and the folder is restored after
        // it.
        const CurrentFolder inFolder(folder);
        const std::unique_ptr<WindowDriver> window = makeWindow();
        window->SetControls(s.controls);
        for (const WindowCommand command : s.commands) {
            // Fresh for each command: clean and undo carry no file name, so an unexpected file
            // dialog is cancelled and then shows up in the count below.
            DialogAnswers answers;
            if (command == open) answers.fileName = Utf8(list);
            if (command == make) {
                if (!s.saveAs.empty()) answers.fileName = Utf8(target);
                answers.yes = s.replace;
            }
            seen.push_back(window->Give(command, answers));
        }
    }

    // The dialogs, command by command.
    for (std::size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE("command " + std::to_string(i));
        const WindowCommand command = s.commands[i];
        const bool last = i + 1 == s.commands.size();
        const int fileDialogs = command == open || (command == make && s.askedForName) ? 1 : 0;
        EXPECT_EQ(seen[i].fileDialogs, fileDialogs);
        // The question is expected whatever its answer will be, but only once a name was given
        // that already exists.
        const bool asked = command == make && s.askedForName && s.oldTarget && !s.saveAs.empty();
        EXPECT_EQ(seen[i].questions, asked ? std::vector<std::string>{"ファイルを上書しますか？"}
                                           : std::vector<std::string>{});
        // Return in the save dialog and then in the question must not replace the old file.
        EXPECT_EQ(seen[i].returnAnswersNo, std::vector<bool>(seen[i].questions.size(), true));
        std::vector<std::vector<std::string>> errors;
        // Earlier commands must show no error box at all.
        if (last && !s.errorLines.empty()) {
            std::vector<std::string> lines = s.errorLines;
            for (std::string& line : lines) ReplaceAll(line, "{list}", Utf8(list));
            errors.push_back(lines);
        }
        EXPECT_EQ(seen[i].errorBoxes, errors);
    }

    // The folder: the UST where the user said, or nothing changed.
    const bool makes = std::find(s.commands.begin(), s.commands.end(), make) != s.commands.end();
    // With an old target and replace false this is false, so the old bytes are checked below and
    // the run ends there.
    const bool writes =
        makes && s.errorLines.empty() && !s.saveAs.empty() && (!s.oldTarget || s.replace);
    std::vector<std::string> namesAfter = namesBefore;
    // A replaced file adds no name; a new one is sorted into place to match the order of NamesIn.
    if (writes && !s.oldTarget) {
        namesAfter.push_back(s.saveAs);
        std::sort(namesAfter.begin(), namesAfter.end());
    }
    EXPECT_EQ(NamesIn(folder), namesAfter);
    // Cleaning acts on the editor's list, so the opened file must keep its bytes.
    EXPECT_EQ(ReadBytes(list), s.list);
    if (!writes) {
        if (s.oldTarget) {
            EXPECT_EQ(ReadBytes(target), *s.oldTarget);
        }
        return;
    }

    // The same list and options through tovalune-cli.
    const TempFolder scratch;
    // Declared after both temporary folders, so the current folder is left before either of them
    // is destroyed.
    const CurrentFolder inFolder(folder);
    // Filled through a reference, since a function using ASSERT macros must return void.
    fs::path state;
    ASSERT_NO_FATAL_FAILURE(WriteEditorState(s, list, scratch.Path(), state));
    const fs::path expected = scratch.Path() / "expected.ust";
    std::vector<std::string> args = {"make", Utf8(state), "-o", Utf8(expected)};
    for (std::string& option : MakeArguments(s.controls)) args.push_back(std::move(option));
    ASSERT_NO_FATAL_FAILURE(Cli(args));
    const std::string made = ReadBytes(target);
    const std::string wanted = ReadBytes(expected);
    EXPECT_EQ(made.size(), wanted.size());
    // Compared as a bool so that a mismatch prints this message instead of both files.
    EXPECT_TRUE(made == wanted) << "the window's UST differs from tovalune-cli's";
}

}  // namespace tovalune::test
