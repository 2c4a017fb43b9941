/*
 * Copies a name byte by byte, replacing control characters with visible escapes.
 */
#include "core/text/shown_name.h"

namespace tovalune {

std::string ShownName(std::string_view name) {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be escaped;
        // unsigned, they pass through unchanged.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) {
            shown += c;
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else {
            shown += "\\x";
            shown += kDigits[b >> 4];
            shown += kDigits[b & 0xF];
        }
    }
    return shown;
}

}  // namespace tovalune
