/*
 * Connects line lists to files: loading runs a byte source through a text reader into a list, and
 * saving streams the list's pieces into the safe writer.
 */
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
    // Filled separately and swapped in last, so an exception midway leaves into untouched.
    LineList lines;
    ReadSjisLines(reader, [&lines](std::string_view line, std::size_t) { lines.Add(line); });
    into.Swap(lines);
    return reader.Encoding();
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
