/*
 * Checks a plugin file's bytes and cuts them into sections recorded as offsets, so the text itself
 * is never altered. ReadPluginFile loads the file and ParsePluginFile does the rest: the encoding
 * check runs over all bytes first, then one pass over the lines opens and closes sections. Whether
 * a setting or a note was seen is judged only after that pass, so a bad line is reported before a
 * missing section.
 */
#include "ust/plugin_file.h"

#include <algorithm>
#include <utility>

#include "core/files/file_error.h"
#include "core/files/file_source.h"
#include "core/text/core_messages.h"
#include "core/text/text_encoding.h"

namespace tovalune {
namespace {

constexpr std::string_view kSettingName = "SETTING";
constexpr std::string_view kVersionName = "VERSION";  // its line "UST Version1.2" has no "="

// Trail bytes start at 0x40, above both a line feed and "=", so searching for those two byte by
// byte cannot hit half of a character.
bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// A single byte that stands for no character: NUL, 0x80, 0xA0 and 0xFD-0xFF.
bool IsStrayByte(unsigned char b) { return b == 0x00 || b == 0x80 || b == 0xA0 || b >= 0xFD; }

// Throws for the first byte that is not part of a Shift-JIS character, naming its line.
void RefuseNonShiftJis(std::string_view bytes, const std::string& name) {
    std::size_t markSize = 0;
    if (EncodingOfMark(bytes, markSize) != TextEncoding::shiftJis) {
        throw FileOpenError(name, kPluginMarkReason);
    }
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = ByteAt(bytes, i);
        if (b == '\n') ++line;
        if (IsLeadByte(b)) {
            if (i + 1 == bytes.size() || !IsTrailByte(ByteAt(bytes, i + 1))) {
                throw FileOpenError(name, PluginNotShiftJisReason(b, name, line));
            }
            // Skips the trail byte, which must not be judged alone: 0x80 is valid here but stray
            // by itself.
            ++i;
        } else if (IsStrayByte(b)) {
            throw FileOpenError(name, PluginNotShiftJisReason(b, name, line));
        }
    }
}

// The name of a section header line ("[#0001]" gives "0001"), or nothing for any other line.
bool HeaderName(std::string_view text, std::string& name) {
    // The shortest header, "[#]", passes with an empty name; IsNumber then has to turn that name
    // down itself, as all_of is true for an empty range.
    if (text.size() < 3 || !text.starts_with("[#") || !text.ends_with(']')) return false;
    name.assign(text.substr(2, text.size() - 3));
    return true;
}

bool IsNumber(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

PluginFile ParsePluginFile(SjisString bytes, const std::string& name) {
    RefuseNonShiftJis(bytes, name);
    PluginFile file;
    file.bytes = std::move(bytes);
    // Taken after the move, so that the view and the offsets refer to the bytes the result owns.
    const std::string_view all = file.bytes;
    if (const std::size_t firstBreak = all.find('\n'); firstBreak != std::string_view::npos) {
        file.lineBreak = firstBreak > 0 && all[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    }
    bool hasSetting = false;
    bool hasNote = false;
    std::string header;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < all.size();) {
        ++lineNumber;
        const std::size_t lineFeed = all.find('\n', start);
        const std::size_t next = lineFeed == std::string_view::npos ? all.size() : lineFeed + 1;
        std::string_view text = all.substr(start, next - start);
        if (text.ends_with('\n')) text.remove_suffix(1);
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (HeaderName(text, header)) {
            // A section ends where the next header starts; bytes before the first header belong to
            // no section.
            if (!file.sections.empty()) file.sections.back().end = start;
            PluginSection section;
            section.begin = start;
            section.headerEnd = start + text.size();
            section.numbered = IsNumber(header);
            hasSetting = hasSetting || header == kSettingName;
            hasNote = hasNote || section.numbered;
            // Moved only after the tests above have read it; HeaderName assigns it afresh for the
            // next header.
            section.name = std::move(header);
            file.sections.push_back(std::move(section));
        } else if (!text.empty() && text.find('=') == std::string_view::npos &&
                   !(!file.sections.empty() && file.sections.back().name == kVersionName)) {
            throw FileOpenError(name, PluginLineWithoutEqualsReason(name, lineNumber));
        }
        start = next;
    }
    if (!file.sections.empty()) file.sections.back().end = all.size();
    // A numbered section is enough without a setting, so the next test can fail only for a file
    // that has the setting.
    if (!hasSetting && !hasNote) throw FileOpenError(name, kNotPluginFileReason);
    if (!hasNote) throw FileOpenError(name, kPluginNoNoteReason);
    return file;
}

PluginFile ReadPluginFile(const std::string& path) {
    return ParsePluginFile(ReadWholeFile(path), path);
}

}  // namespace tovalune
