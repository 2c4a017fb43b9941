#include "core/files/line_list_file.h"

#include <string_view>

#include "core/files/file_source.h"
#include "core/files/safe_file_writer.h"

namespace tovalune {

TextEncoding LoadLineListFromFile(LineList& into, const std::string& path, EncodingChoice choice) {
    FileByteSource source(path);
    TextReader reader(source, choice, path);
    return LoadLineListFrom(into, reader);
}

TextEncoding LoadLineListFrom(LineList& into, TextReader& reader) {
    LineList lines;
    const TextEncoding encoding = reader.Encoding();
    std::size_t number = 0;
    reader.ReadLines([&](std::string_view line) {
        ++number;
        if (encoding == TextEncoding::shiftJis) {
            lines.Add(line);
        } else {
            lines.Add(Utf8LineToSjis(line, reader.Name(), number));
        }
    });
    into.Swap(lines);
    return encoding;
}

void SaveLineListToFile(const LineList& lines, const std::string& path) {
    SaveFileSafely(
        path,
        [&lines](FileSink& sink) {
            lines.WriteTo([&sink](std::string_view piece) { sink.Write(piece); });
        },
        Overwrite::allow);
}

}  // namespace tovalune
