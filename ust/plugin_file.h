#pragma once
// The temporary file an editor (UTAU, OpenUtau) hands a plugin, read into its sections.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/sjis_string.h"

namespace tovalune {

// One section: its header line's name ("SETTING", "0003", "NEXT") and where it stands in the
// file's bytes, from its header line up to the next header line (blank lines included).
struct PluginSection {
    std::string name;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t headerEnd = 0;  // the end of the header's own text, before its line break
    bool numbered = false;      // a selected note: the name is all digits
};

// A plugin file as read: its bytes unchanged, its sections in order.
struct PluginFile {
    SjisString bytes;
    std::vector<PluginSection> sections;
    // The line break the file uses, its first one: CR LF (UTAU) or LF (OpenUtau on Linux).
    std::string_view lineBreak = "\r\n";
};

// Reads bytes as a plugin file; name is the file as messages give it. Blank lines and the lines
// under "[#VERSION]" ("UST Version1.2") are taken as they are. Throws FileOpenError naming name,
// with its reason in Japanese, for
// - bytes with a Unicode mark, or that do not pair as Shift-JIS (a NUL, a lone lead byte, 0x80,
//   0xA0, 0xFD-0xFF): not Shift-JIS, naming the byte and the line;
// - a line that is neither a section header ("[#...]") nor holds "=", naming the line;
// - no "[#SETTING]" and no numbered section: not a plugin file;
// - no numbered section: no note was handed over, so the notes would have no place.
//   ParsePluginFile("[#SETTING]\r\nTempo=120\r\n[#0000]\r\nLength=480\r\n", "a.tmp")
PluginFile ParsePluginFile(SjisString bytes, const std::string& name);

// The file at path (UTF-8) read and parsed as ParsePluginFile does; throws FileOpenError for a
// file that cannot be read, and as ParsePluginFile.
PluginFile ReadPluginFile(const std::string& path);

}  // namespace tovalune
