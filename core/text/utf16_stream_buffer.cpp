/*
 * Gathers the UTF-8 written to the stream in held_ and passes it to the receiver as UTF-16. No put
 * area is set, so single characters come through overflow, which forwards them to xsputn. A flush,
 * enough held bytes or destruction leads to HandOn, which converts and empties held_ except for a
 * cut sequence.
 */
#include "core/text/utf16_stream_buffer.h"

#include <utility>

#include "core/text/unicode.h"

namespace tovalune {
namespace {

constexpr std::size_t kHeldAtMost = 4096;  // bytes held before they go on without a flush

// Whether the bytes from i are the start of a character whose rest has not come yet.
bool CutAtEnd(std::string_view bytes, std::size_t i) {
    const std::size_t length = Utf8SequenceLength(ByteAt(bytes, i));
    if (length == 0 || bytes.size() - i >= length) return false;
    for (std::size_t k = i + 1; k < bytes.size(); ++k) {
        // E3 41 can never become a character, so it must not wait for more bytes.
        if ((ByteAt(bytes, k) & 0xC0) != 0x80) return false;
    }
    return true;
}

}  // namespace

Utf16StreamBuffer::Utf16StreamBuffer(Receiver receive) : receive_(std::move(receive)) {}

Utf16StreamBuffer::~Utf16StreamBuffer() { HandOn(true); }

Utf16StreamBuffer::int_type Utf16StreamBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize Utf16StreamBuffer::xsputn(const char* s, std::streamsize n) {
    held_.append(s, static_cast<std::size_t>(n));
    if (held_.size() >= kHeldAtMost && !HandOn(false)) return 0;
    return n;
}

int Utf16StreamBuffer::sync() { return HandOn(false) ? 0 : -1; }

bool Utf16StreamBuffer::HandOn(bool atEnd) {
    std::u16string text;
    text.reserve(held_.size());
    std::size_t i = 0;
    while (i < held_.size()) {
        if (!atEnd && CutAtEnd(held_, i)) break;
        char32_t c = 0;
        const std::size_t length = DecodeUtf8Char(held_, i, c);
        if (length == 0) {
            c = 0xFFFD;
            // Only one byte is dropped, so E3 41 gives U+FFFD and then A.
            ++i;
        } else {
            i += length;
        }
        char16_t units[2];
        text.append(units, PutUtf16(units, c));
    }
    // Erased before the receiver is called, so text it refuses is not offered again.
    held_.erase(0, i);
    return text.empty() || receive_(text);
}

}  // namespace tovalune
