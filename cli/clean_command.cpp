#include "cli/clean_command.h"

#include <string>
#include <string_view>

#include "cli/list_input.h"
#include "cli/output.h"
#include "core/files/background_writer.h"
#include "core/files/safe_file_writer.h"
#include "core/reclist/list_cleanup.h"
#include "core/reclist/sjis_text_cleaner.h"

namespace tovalune {
namespace {

void CleanInto(TextReader& reader, const ByteWriter& write) {
    if (reader.Encoding() == TextEncoding::shiftJis) {
        // The bytes as read, with no line cut out of them: most lists are Shift-JIS.
        SjisTextCleaner cleaner(write);
        reader.ReadBytes([&cleaner](std::string_view piece) { return cleaner.Feed(piece); });
        cleaner.Finish();
        return;
    }
    ListCleaner cleaner(reader.Encoding(), reader.Name(), write);
    reader.ReadLines([&cleaner](std::string_view line) { cleaner.Line(line); });
    cleaner.Finish();
}

}  // namespace

void Clean(const Invocation& inv, std::ostream& out) {
    WithListReader(inv, [&](TextReader& reader) {
        if (inv.output) {
            SaveFileSafely(
                *inv.output,
                [&reader](FileSink& sink) {
                    // Writing goes on beside the cleaning; a failed write still ends the save.
                    BackgroundWriter background(
                        [&sink](std::string_view piece) { sink.Write(piece); });
                    CleanInto(reader,
                              [&background](std::string_view piece) { background.Write(piece); });
                    background.Finish();
                },
                OverwriteFor(inv));
            return;
        }
        std::string result;
        CleanInto(reader, [&result](std::string_view piece) { result.append(piece); });
        WriteToStream(out, [&result](const ByteWriter& write) { write(result); });
    });
}

}  // namespace tovalune
