#include "cli/clean_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_messages.h"
#include "cli/list_input.h"
#include "cli/output.h"
#include "core/files/background_writer.h"
#include "core/files/file_error.h"
#include "core/files/file_identity.h"
#include "core/files/safe_file_writer.h"
#include "core/reclist/list_cleanup.h"
#include "core/reclist/sjis_text_cleaner.h"

namespace tovalune {
namespace {

void CleanInto(TextReader& reader, const ByteWriter& write) {
    if (reader.Encoding() == TextEncoding::shiftJis && reader.EncodingSettled()) {
        // The bytes as read, with no line cut out of them: most lists are Shift-JIS.
        SjisTextCleaner cleaner(write);
        reader.ReadBytes([&cleaner](std::string_view piece) { return cleaner.Feed(piece); });
        cleaner.Finish();
        return;
    }
    ListCleaner cleaner(reader.Encoding(), reader.Name(), write);
    reader.ReadLines([&](std::string_view line) {
        cleaner.FollowEncoding(reader.Encoding());
        cleaner.Line(line);
    });
    cleaner.Finish();
}

}  // namespace

void Clean(const Invocation& inv, std::ostream& out, std::ostream& err) {
    std::optional<TextAfterNul> afterNul;
    // A list cleaned in place is no input lost: its old content is read from the open file.
    if (const std::optional<SaveTarget> target = InspectOutput(inv, {})) {
        const std::optional<FileFacts> list =
            *inv.list == kStandardInputList ? std::nullopt : FactsOf(*inv.list);
        const bool inPlace = target->identity && list && list->identity == target->identity;
        // The list is opened and read inside the save and closed before the new file takes the
        // target's place, so that cleaning a list in place streams too, on every system.
        SaveFileSafely(
            *target,
            [&](FileSink& sink) {
                WithListReader(inv, [&](TextReader& reader) {
                    // Writing goes on beside the cleaning; a failed write still ends the save.
                    BackgroundWriter background(
                        [&sink](std::string_view piece) { sink.Write(piece); });
                    CleanInto(reader,
                              [&background](std::string_view piece) { background.Write(piece); });
                    background.Finish();
                    afterNul = reader.IgnoredAfterNul();
                });
                // Replacing the list would throw away what it holds after the NUL.
                if (inPlace && afterNul) {
                    throw FileCreateError(target->path,
                                          DropsTextAfterNulReason(ListName(inv), afterNul->line,
                                                                  afterNul->bytes, afterNul->more));
                }
            },
            OverwriteFor(inv));
        WarnOfTextAfterNul(afterNul, ListName(inv), err);
        return;
    }
    WithListReader(inv, [&](TextReader& reader) {
        std::string result;
        CleanInto(reader, [&result](std::string_view piece) { result.append(piece); });
        afterNul = reader.IgnoredAfterNul();
        WriteToStream(out, [&result](const ByteWriter& write) { write(result); });
    });
    WarnOfTextAfterNul(afterNul, ListName(inv), err);
}

}  // namespace tovalune
