#pragma once
// Why a text cannot be converted, as a value: what went wrong, the character or byte, and where
// in the text. The converters report it; core/text/core_messages.h words it for the user.

#include <cstddef>

namespace tovalune {

struct TextFault {
    enum class Kind {
        notUtf8,        // bytes that are not strict UTF-8; byte is the first of them
        unencodable,    // a character without a Shift-JIS form; codePoint is it
        loneSurrogate,  // a UTF-16 surrogate without its pair; codePoint is it
        oddByte,        // UTF-16 with a last byte that makes no unit
    };
    Kind kind = Kind::notUtf8;
    char32_t codePoint = 0;
    unsigned char byte = 0;
    std::size_t offset = 0;  // in bytes (or UTF-16 units) of the text being converted
    std::size_t column = 0;  // 1-based, in characters of the line or value; 0: not known
};

}  // namespace tovalune
