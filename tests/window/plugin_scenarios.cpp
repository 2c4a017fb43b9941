/*
 * Runs the window as an editor's plugin over a table of sample files and checks what it leaves in
 * them. For each scenario a scratch folder gets the templates, a list and the editor's file; the
 * window opens the list and, unless the scenario cancels, makes the notes. A cancelled or failing
 * run must leave the file as it was. After a successful one the command line makes a UST from the
 * same inputs, InsertsOf takes out its notes, and ExpectedReply works them into the original file,
 * which must then equal the window's result byte for byte.
 */
#include "tests/window/plugin_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "tests/support/test_bytes.h"
#include "tests/support/test_files.h"
#include "ust/ust_builder.h"

namespace tovalune::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kListName = "録音リスト.txt";
constexpr const char* kFileName = "プラグイン.tmp";

// The lines in Shift-JIS, each followed by lineBreak.
std::string FileOf(const std::vector<std::string>& utf8Lines, std::string_view lineBreak) {
    std::string bytes;
    for (const std::string& line : utf8Lines) {
        bytes += Sjis(line);
        bytes += lineBreak;
    }
    return bytes;
}
std::string Crlf(const std::vector<std::string>& lines) { return FileOf(lines, "\r\n"); }
std::string Lf(const std::vector<std::string>& lines) { return FileOf(lines, "\n"); }

// あかさ / きゃきゅ, in Shift-JIS.
const std::string kList = Crlf({"あかさ", "きゃきゅ"});
// A body template that sets the tempo, which the inserted notes must not.
const std::string kBodyWithTempo =
    "Length=480\r\nTempo=150.00\r\nIntensity=100\r\nModulation=0\r\n";

const std::vector<std::string> kUtauSetting = {
    "[#SETTING]",          "Tempo=120.00",      "Tracks=1",  "ProjectName=歌",
    "VoiceDir=%VOICE%uta", "CacheDir=歌.cache", "Mode2=True"};
const std::vector<std::string> kOpenUtauSetting = {"[#SETTING]",
                                                   "Tempo=120",
                                                   "Tracks=1",
                                                   "Project=/home/u/歌.ustx",
                                                   "VoiceDir=/home/u/voice",
                                                   "CacheDir=/home/u/.cache",
                                                   "Mode2=True"};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// More than three characters, because "[#]" would leave an empty range, for which all_of is true.
// "[#0012]" counts as numbered; "[#PREV]", "[#NEXT]" and "[#SETTING]" do not.
bool IsNumberedHead(std::string_view line) {
    return line.size() > 3 && line.starts_with("[#") && line.ends_with(']') &&
           std::all_of(line.begin() + 2, line.end() - 1,
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A break at the very end starts no further line, while empty lines between are kept: "a\n\nb\n"
// gives "a", "" and "b". Putting a break after each line again thus gives back a file that ended
// in one.
std::vector<std::string> SplitLines(const std::string& bytes, std::string_view lineBreak) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find(lineBreak, start);
        lines.push_back(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + lineBreak.size();
    }
    return lines;
}

// The notes of a UST as the plugin puts them into the editor's file: from the first note to the
// track's end, each head "[#INSERT]", without Tempo lines.
std::vector<std::string> InsertsOf(const std::string& ust) {
    // The lines "[#0000]", "Length=480", "Tempo=150.00", "Intensity=100", "[#TRACKEND]" give
    // "[#INSERT]", "Length=480", "Intensity=100". Whatever stands before the first numbered head
    // is dropped, since inNotes is still false there.
    std::vector<std::string> inserts;
    bool inNotes = false;
    for (const std::string& line : SplitLines(ust, "\r\n")) {
        if (line == "[#TRACKEND]") break;
        if (IsNumberedHead(line)) {
            inNotes = true;
            inserts.push_back("[#INSERT]");
        } else if (inNotes && !line.starts_with("Tempo=")) {
            inserts.push_back(line);
        }
    }
    return inserts;
}

// The file with inserts after its last numbered section, a rest selected alone made "[#DELETE]".
std::string ExpectedReply(const std::string& file, const std::vector<std::string>& inserts) {
    // The reply must keep the break the editor wrote. Splitting an LF file at CRLF would give one
    // single line, and no head would be found in it.
    const std::string_view lineBreak = file.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<std::string> lines = SplitLines(file, lineBreak);
    std::size_t last = 0;
    int numbered = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsNumberedHead(lines[i])) {
            last = i;
            ++numbered;
        }
    }
    // The scan runs from the last numbered head to the next "[#" line or the end of the file: in
    // the first scenario the notes go in before "[#NEXT]", in the one with a single OpenUtau note
    // after the final line. Only this section can set rest, so a "Lyric=R" under "[#PREV]" does
    // not count.
    std::size_t at = last + 1;
    bool rest = false;
    for (; at < lines.size() && !lines[at].starts_with("[#"); ++at) {
        rest = rest || lines[at] == "Lyric=R";
    }
    // Only the head changes; the section's other lines stay. In the third scenario "[#0001]" is
    // the sole numbered head and holds "Lyric=R", so it becomes "[#DELETE]". The second has four
    // numbered heads, so its rest "[#0005]" is left alone.
    if (numbered == 1 && rest) lines[last] = "[#DELETE]";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), inserts.begin(), inserts.end());
    std::string reply;
    for (const std::string& line : lines) reply += line + std::string(lineBreak);
    return reply;
}

}  // namespace

const std::vector<PluginScenario>& PluginScenarios() {
    // Built on the first call and kept until the program ends, so references to a scenario stay
    // valid. One without .body runs with kBodyWithTempo, and one without .errorLines must show no
    // error box. A new file needs at least one numbered section, or ExpectedReply has no place for
    // the notes.
    static const std::vector<PluginScenario> scenarios = {
        {.name = "UTAU: [#VERSION], one note selected between [#PREV] and [#NEXT]",
         .file = Crlf(Join({{"[#VERSION]", "UST Version1.2"},
                            kUtauSetting,
                            {"[#PREV]", "Length=480", "Lyric=あ", "NoteNum=60", "PreUtterance="},
                            {"[#0012]", "Length=960", "Lyric=か", "NoteNum=62", "PreUtterance=",
                             "Intensity=100", "Modulation=0", "@preuttr=12", "@alias=- か"},
                            {"[#NEXT]", "Length=480", "Lyric=さ", "NoteNum=64"}})),
         .list = kList},
        {.name = "UTAU: no [#VERSION], several notes selected, every option changed",
         .file = Crlf(Join({kUtauSetting,
                            {"[#PREV]", "Length=480", "Lyric=R", "NoteNum=60"},
                            {"[#0003]", "Length=480", "Lyric=た", "NoteNum=60", "PreUtterance="},
                            {"[#0004]", "Length=240", "Lyric=ち", "NoteNum=61", "Flags=g-5"},
                            {"[#0005]", "Length=480", "Lyric=R", "NoteNum=60"},
                            {"[#0006]", "Length=480", "Lyric=つ", "NoteNum=60", "VBR=65,180,35"},
                            {"[#NEXT]", "Length=480", "Lyric=て", "NoteNum=60"}})),
         .list = kList,
         .controls =
             {.single = true, .withDash = false, .prefix = "息", .suffix = "_強", .note = "A#3"}},
        {.name = "UTAU: one rest selected, replaced by the notes",
         .file = Crlf(Join({kUtauSetting,
                            {"[#PREV]", "Length=480", "Lyric=あ", "NoteNum=60"},
                            {"[#0001]", "Length=1920", "Lyric=R", "NoteNum=60", "PreUtterance="},
                            {"[#NEXT]", "Length=480", "Lyric=い", "NoteNum=60"}})),
         .list = kList,
         .controls = {.note = "C6"}},
        {.name = "OpenUtau: one note in a new part, LF",
         .file = Lf(Join(
             {kOpenUtauSetting,
              {"[#0000]", "Length=480", "Lyric=a", "NoteNum=60", "PreUtterance=", "Velocity=100",
               "Intensity=100", "Modulation=0", "PBS=-40;0", "PBW=80", "PBY=0", "PBM="}})),
         .list = kList,
         .controls = {.withDash = false}},
        {.name = "OpenUtau: several notes with a rest section for a gap, and [#PREV] and [#NEXT]",
         .file =
             Lf(Join({kOpenUtauSetting,
                      {"[#PREV]", "Length=-120", "Lyric=R", "NoteNum=60", "PreUtterance="},
                      {"[#0000]", "Length=480", "Lyric=ら", "NoteNum=67",
                       "PreUtterance=", "Velocity=100", "Intensity=100", "Modulation=0", "Flags="},
                      {"[#0001]", "Length=240", "Lyric=R", "NoteNum=60", "PreUtterance="},
                      {"[#0002]", "Length=480", "Lyric=り", "NoteNum=69", "PreUtterance=",
                       "Velocity=100", "Intensity=100", "Modulation=0", "VBR=75,175,25,10,10,0,0"},
                      {"[#NEXT]", "Length=480", "Lyric=る", "NoteNum=60", "PreUtterance="}})),
         .list = kList,
         .controls = {.single = true, .note = "G4"}},
        // Cancel and the errors: the file stays as it was.
        {.name = "the window closed without ust作成",
         .file = Crlf(Join({kUtauSetting, {"[#0000]", "Length=480", "Lyric=あ", "NoteNum=60"}})),
         .list = kList,
         .make = false},
        {.name = "a body template line the editor cannot read",
         .file = Lf(Join({kOpenUtauSetting, {"[#0000]", "Length=480", "Lyric=a", "NoteNum=60"}})),
         .list = kList,
         .body = "Length=480\r\n; note\r\n",
         .errorLines = {"ノートのテンプレートの 2 行目はプラグインのノートに書けません（「キー="
                        "値」の行にし、「[#」を含めないでください）"}},
        {.name = "a prefix without a Shift-JIS form",
         .file = Crlf(Join({kUtauSetting, {"[#0000]", "Length=480", "Lyric=あ", "NoteNum=60"}})),
         .list = kList,
         .controls = {.prefix = "ゔ"},
         .errorLines = {"文字「ゔ」（U+3094）は Shift-JIS で表せません（「prefix 前」の欄）。"
                        "「ヴ」に書き換えてください"}},
        {.name = "an empty list",
         .file = Crlf(Join({kUtauSetting, {"[#0000]", "Length=480", "Lyric=あ", "NoteNum=60"}})),
         .list = "",
         .errorLines =
             {"挿入するノートがありません（リストを開くか、エディターに書いてください）"}},
    };
    return scenarios;
}

void RunPluginScenario(
    const PluginScenario& s, const fs::path& templateFolder,
    const std::function<std::unique_ptr<WindowDriver>(const std::string& file)>& makeWindow) {
    SCOPED_TRACE(s.name);
    const TempFolder folderOwner;
    const fs::path folder = folderOwner.Path();
    CopyTemplates(templateFolder, folder);
    const std::string body = s.body.empty() ? kBodyWithTempo : s.body;
    // Writing onto the copied template would keep its permissions, and follow it if it were a
    // link; removing it first makes the write create a fresh file.
    fs::remove(folder / kBodyTemplateName);
    WriteBytes(folder / kBodyTemplateName, body);
    const fs::path list = folder / PathOf(kListName);
    WriteBytes(list, s.list);
    const fs::path file = folder / PathOf(kFileName);
    WriteBytes(file, s.file);
    // Taken once the inputs are all in place and before the window exists, so that a name added or
    // lost by the run shows.
    const std::vector<std::string> namesBefore = NamesIn(folder);

    DialogsSeen seen;
    bool shownAfter = true;
    {
        // Declared before the window and so destroyed after it. Both are gone when the block ends,
        // before the folder and the file are compared; Shown() therefore has to be asked inside.
        const CurrentFolder inFolder(folder);
        const std::unique_ptr<WindowDriver> window = makeWindow(Utf8(file));
        window->SetControls(s.controls);
        DialogAnswers answers;
        answers.fileName = Utf8(list);
        const DialogsSeen opened = window->Give(WindowCommand::open, answers);
        // Opening must raise no error even in the failing scenarios: their errorLines are expected
        // from the make command alone.
        EXPECT_EQ(opened.errorBoxes, std::vector<std::vector<std::string>>{});
        if (s.make) {
            seen = window->Give(WindowCommand::make, {});
            shownAfter = window->Shown();
        }
    }
    // The make command was given no answers and must need none: it writes to the file the window
    // was started with, asking for neither a name nor a confirmation.
    EXPECT_EQ(seen.fileDialogs, 0);
    EXPECT_EQ(seen.questions, std::vector<std::string>{});
    // Each inner list is one box, so a failing scenario expects exactly one box with these lines.
    const std::vector<std::vector<std::string>> errors =
        s.errorLines.empty() ? std::vector<std::vector<std::string>>{}
                             : std::vector<std::vector<std::string>>{s.errorLines};
    EXPECT_EQ(seen.errorBoxes, errors);
    // The window closes once the notes are written, and only then.
    EXPECT_EQ(shownAfter, !s.make || !s.errorLines.empty());
    // The file replaced in place, nothing left beside it.
    EXPECT_EQ(NamesIn(folder), namesBefore);
    if (!s.make || !s.errorLines.empty()) {
        // Compared as a bool, so that a failure prints this message and not the Shift-JIS bytes of
        // both files.
        EXPECT_TRUE(ReadBytes(file) == s.file) << "the editor's file changed";
        return;
    }

    // The notes tovalune-cli makes from the same list with the same options and templates.
    const TempFolder scratch;
    const CurrentFolder inFolder(folder);
    const fs::path made = scratch.Path() / "made.ust";
    std::vector<std::string> args = {"make", Utf8(list), "-o", Utf8(made)};
    for (std::string& option : MakeArguments(s.controls)) args.push_back(std::move(option));
    // A failed command has to stop the test here: ReadBytes gives an empty string for a missing
    // file, and the checks below would then fail for a misleading reason.
    ASSERT_NO_FATAL_FAILURE(Cli(args));
    // In the table above the one scenario with a body of its own ends in an error and has returned
    // by now, so the tempo looked for next is the one kBodyWithTempo sets. It shows that InsertsOf
    // really had Tempo lines to leave out.
    const std::string ust = ReadBytes(made);
    // The notes make writes set the tempo; the inserted ones must not.
    EXPECT_NE(ust.find("\r\nTempo=150.00\r\n"), std::string::npos);
    const std::vector<std::string> inserts = InsertsOf(ust);
    const std::string reply = ReadBytes(file);
    const std::string expected = ExpectedReply(s.file, inserts);
    EXPECT_EQ(reply.size(), expected.size());
    EXPECT_TRUE(reply == expected) << "the reply differs from the file with the notes inserted";
}

}  // namespace tovalune::test
