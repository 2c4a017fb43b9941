#include "cli/make_command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/list_input.h"
#include "cli/output.h"
#include "core/files/background_writer.h"
#include "core/files/file_identity.h"
#include "core/files/file_source.h"
#include "core/files/safe_file_writer.h"
#include "core/reclist/boin_table.h"
#include "core/reclist/list_cleanup.h"
#include "core/text/core_messages.h"
#include "core/text/cp932_codec.h"
#include "core/text/sjis_string.h"
#include "core/text/unicode.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace tovalune {
namespace {

// A template named on the command line is read as named; otherwise the default one is looked for.
std::string TemplateToRead(const std::optional<std::string>& named, const TemplateSearch& templates,
                           std::string_view defaultName, std::string_view option) {
    return named ? *named : TemplatePath(templates, defaultName, option);
}

// A template read once, straight into the form every note repeats.
UstTemplate ReadTemplate(const std::string& path) {
    FileByteSource source(path);
    TextReader reader(source, EncodingChoice::automatic, path);
    UstTemplate lines;
    ReadSjisLines(reader, [&lines](std::string_view line, std::size_t) { lines.Add(line); });
    return lines;
}

// The list lines that hold single-byte characters, counted as they go by: a list that was not
// cleaned still makes a UST, but one whose lyrics UTAU will not find. A list read as Shift-JIS
// whose bytes are UTF-8 is warned of as such instead, as cleaning it would make it worse.
class SingleByteLines {
  public:
    explicit SingleByteLines(bool readAsShiftJis) : readAsShiftJis_(readAsShiftJis) {}

    void Check(std::string_view line, std::size_t number) {
        if (readAsShiftJis_) {
            // A line break never stands inside a UTF-8 sequence: one cut off by it is not UTF-8.
            utf8_.Feed(line);
            utf8_.Feed("\n");
        }
        if (!HoldsSingleByteCharacter(line)) return;
        if (count_++ == 0) first_ = number;
    }

    void Warn(const std::string& listName, std::ostream& err) const {
        if (readAsShiftJis_ && utf8_.Finish() && utf8_.SawNonAscii()) {
            PrintMessage(err, LooksLikeUtf8Warning(listName));
            return;
        }
        if (count_ == 0) return;
        PrintMessage(err, SingleByteCharacterWarning(listName, first_, count_));
    }

  private:
    bool readAsShiftJis_;
    Utf8Validator utf8_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace

void Make(const Invocation& inv, const TemplateSearch& templates, std::ostream& out,
          std::ostream& err) {
    const std::string headerPath =
        TemplateToRead(inv.header, templates, kHeaderTemplateName, "--header");
    const std::string bodyPath = TemplateToRead(inv.body, templates, kBodyTemplateName, "--body");
    // Standard input is compared by what it is, as a named list by its name.
    const std::vector<InputFile> inputs{*inv.list == kStandardInputList
                                            ? InputFile{{}, FileFault::recordingList, true}
                                            : InputFile{*inv.list, FileFault::recordingList},
                                        {headerPath, FileFault::headerTemplate},
                                        {bodyPath, FileFault::bodyTemplate}};
    const std::optional<SaveTarget> target = InspectOutput(inv, inputs);

    UstOptions options;
    if (inv.mode) options.mode = *inv.mode;
    if (inv.noDash) options.withDash = false;
    options.prefix = inv.prefix;
    options.suffix = inv.suffix;
    if (inv.note) options.noteName = EncodeCp932FromUtf8(*inv.note, OptionPlace("--note"));

    const UstTemplate header = ReadTemplate(headerPath);
    const UstTemplate body = ReadTemplate(bodyPath);
    TBoinTable boinTable;
    FillBoinTable(boinTable);
    SingleByteLines singleByteLines(inv.encoding == EncodingChoice::shiftJis);
    std::optional<TextAfterNul> afterNul;
    // The list is read a line at a time as the notes are written, so that it is never held.
    const auto build = [&](const ByteWriter& write) {
        UstWriter writer(options, header, body, boinTable, write);
        WithListReader(inv, [&](TextReader& reader) {
            ReadSjisLines(reader, [&](std::string_view line, std::size_t number) {
                singleByteLines.Check(line, number);
                writer.Line(line);
            });
            afterNul = reader.IgnoredAfterNul();
        });
        writer.Finish();
    };
    if (target) {
        SaveFileSafely(
            *target,
            [&build](FileSink& file) {
                // The file is written while the next lines are assembled.
                BackgroundWriter background([&file](std::string_view block) { file.Write(block); });
                build([&background](std::string_view piece) { background.Write(piece); });
                background.Finish();
            },
            OverwriteFor(inv));
    } else {
        WriteToStream(out, build);
    }
    WarnOfTextAfterNul(afterNul, ListName(inv), err);
    singleByteLines.Warn(ListName(inv), err);
}

}  // namespace tovalune
