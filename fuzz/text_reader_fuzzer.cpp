// Reading any bytes as a list in whatever encoding they seem to be: the choice follows the marks
// and the validity of UTF-8, a source that cannot rewind and hands out the bytes in small pieces
// reads the same as one that can, and nothing but a TextDecodeError is ever thrown.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/line_list_file.h"
#include "core/text/line_list.h"
#include "core/text/text_encoding.h"
#include "core/text/text_reader.h"
#include "core/text/unicode.h"
#include "fuzz/fuzz_check.h"

namespace {

using tovalune::TextEncoding;
using tovalune::fuzz::Check;

// Bytes from memory, handed out at most piece at a time; rewinds only when told it may.
class MemorySource : public tovalune::ByteSource {
  public:
    MemorySource(std::string_view bytes, std::size_t piece, bool canRewind)
        : bytes_(bytes), piece_(piece), canRewind_(canRewind) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min({size, piece_, bytes_.size() - at_});
        std::copy_n(bytes_.data() + at_, n, buffer);
        at_ += n;
        return n;
    }
    bool Rewind() override {
        if (canRewind_) at_ = 0;
        return canRewind_;
    }

  private:
    std::string_view bytes_;
    std::size_t piece_;
    bool canRewind_;
    std::size_t at_ = 0;
};

struct Reading {
    TextEncoding encoding = TextEncoding::shiftJis;
    std::vector<std::string> lines;  // Shift-JIS
    std::optional<std::string> error;
};

Reading Read(std::string_view bytes, std::size_t piece, bool canRewind) {
    MemorySource source(bytes, piece, canRewind);
    Reading reading;
    try {
        tovalune::TextReader reader(source, tovalune::EncodingChoice::automatic, "fuzz");
        reading.encoding = reader.Encoding();
        tovalune::LineList list;
        reading.encoding = LoadLineListFrom(list, reader);
        for (std::size_t i = 0; i < list.Count(); ++i) reading.lines.emplace_back(list[i]);
    } catch (const tovalune::TextDecodeError& e) {
        reading.error = e.what();
    }
    return reading;
}

bool IsUtf8WithNonAscii(std::string_view bytes) {
    tovalune::Utf8Validator validator;
    validator.Feed(bytes);
    return validator.Finish() && validator.SawNonAscii();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = tovalune::fuzz::AsBytes(data, size);
    const Reading whole = Read(bytes, std::size_t{1} << 20, true);

    std::size_t markSize = 0;
    const TextEncoding marked = tovalune::EncodingOfMark(bytes, markSize);
    if (markSize != 0) {
        Check(whole.encoding == marked, "a mark decides the encoding");
    } else {
        // Without a mark the text ends at its first NUL: nothing after it counts.
        const std::string_view text = bytes.substr(0, bytes.find('\0'));
        Check(whole.encoding ==
                  (IsUtf8WithNonAscii(text) ? TextEncoding::utf8 : TextEncoding::shiftJis),
              "without a mark, UTF-8 with a character outside ASCII is UTF-8, all else Shift-JIS");
    }
    if (whole.encoding == TextEncoding::shiftJis) {
        tovalune::LineList expected;
        expected.SetText(bytes);
        Check(!whole.error, "Shift-JIS is never refused");
        Check(whole.lines.size() == expected.Count(), "Shift-JIS gives the lines of SetText");
        for (std::size_t i = 0; i < expected.Count(); ++i) {
            Check(whole.lines[i] == expected[i], "Shift-JIS gives the lines of SetText");
        }
    }

    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
    for (const bool canRewind : {false, true}) {
        const Reading trickled = Read(bytes, piece, canRewind);
        Check(trickled.encoding == whole.encoding, "small pieces give the same encoding");
        Check(trickled.error == whole.error, "small pieces give the same error");
        Check(trickled.lines == whole.lines, "small pieces give the same lines");
    }
    return 0;
}
