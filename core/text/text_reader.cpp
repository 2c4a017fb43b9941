#include "core/text/text_reader.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "core/text/line_splitter.h"
#include "core/text/unicode.h"

namespace tovalune {
namespace {

constexpr std::size_t kPieceSize = std::size_t{1} << 20;
constexpr std::size_t kLongestMark = 3;
constexpr std::size_t kHeldAhead = std::size_t{4} << 20;  // a list of 100,000 lines fits

// What stopped a UTF-16 decoder, or what it was left with at the end; none when nothing did.
std::optional<TextFault> Utf16Fault(const Utf16Decoder& decoder) {
    if (const auto lone = decoder.LoneSurrogate()) {
        return TextFault{TextFault::Kind::loneSurrogate, *lone};
    }
    if (decoder.OddByteLeft()) return TextFault{TextFault::Kind::oddByte};
    return std::nullopt;
}

}  // namespace

// Reads the source piece by piece; bytes read ahead to choose the encoding come out first.
class TextReader::PieceReader {
  public:
    explicit PieceReader(ByteSource& source)
        : source_(source), buffer_(std::make_unique_for_overwrite<char[]>(kPieceSize)) {}

    // Reads until at least size bytes are held ahead or the source ends; returns what is held.
    std::string_view Peek(std::size_t size) {
        while (ahead_.size() < size) {
            const std::size_t got = source_.Read(buffer_.get(), kPieceSize);
            if (got == 0) break;
            ahead_.append(buffer_.get(), got);
        }
        return ahead_;
    }

    // Decides between UTF-8 and Shift-JIS for a text without a mark: true for UTF-8. The bytes
    // read on the way are held, as far as kHeldAhead; a longer text is read through and rewound
    // when the source can rewind. A Shift-JIS list is decided by its first kana.
    bool LooksLikeUtf8() {
        Utf8Validator validator;
        bool valid = validator.Feed(ahead_);
        while (valid) {
            if (ahead_.size() >= kHeldAhead && source_.Rewind()) return ReadThroughAndRewind();
            const std::size_t got = source_.Read(buffer_.get(), kPieceSize);
            if (got == 0) break;
            ahead_.append(buffer_.get(), got);
            valid = validator.Feed({buffer_.get(), got});
        }
        return valid && validator.Finish() && validator.SawNonAscii();
    }

    // The encoding of the text, by choice and by the bytes; a mark is skipped.
    TextEncoding Choose(EncodingChoice choice) {
        std::size_t markSize = 0;
        TextEncoding encoding = TextEncoding::shiftJis;
        switch (choice) {
            case EncodingChoice::shiftJis:
                return TextEncoding::shiftJis;
            case EncodingChoice::utf8:
                encoding = EncodingOfMark(Peek(kLongestMark), markSize);
                if (encoding != TextEncoding::utf8WithMark) {
                    markSize = 0;
                    encoding = TextEncoding::utf8;
                }
                break;
            case EncodingChoice::automatic:
                encoding = EncodingOfMark(Peek(kLongestMark), markSize);
                if (markSize == 0 && LooksLikeUtf8()) encoding = TextEncoding::utf8;
                break;
        }
        Skip(markSize);
        return encoding;
    }

    // LooksLikeUtf8 for a source just rewound to its start.
    bool ReadThroughAndRewind() {
        ahead_.clear();
        Utf8Validator validator;
        for (std::size_t got = source_.Read(buffer_.get(), kPieceSize); got != 0;
             got = source_.Read(buffer_.get(), kPieceSize)) {
            if (!validator.Feed({buffer_.get(), got})) break;
        }
        if (!source_.Rewind()) throw std::logic_error("a source rewound once rewinds again");
        return validator.Finish() && validator.SawNonAscii();
    }

    void Skip(std::size_t size) { ahead_.erase(0, size); }

    // The next piece, empty at the end; it lasts until the next call.
    std::string_view Next() {
        if (!ahead_.empty()) {
            held_.swap(ahead_);
            ahead_.clear();
            return held_;
        }
        held_.clear();
        return {buffer_.get(), source_.Read(buffer_.get(), kPieceSize)};
    }

  private:
    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;  // not cleared first: it is read into at once
    std::string ahead_;
    std::string held_;
};

TextReader::TextReader(ByteSource& source, EncodingChoice choice, std::string name)
    : reader_(std::make_unique<PieceReader>(source)),
      name_(std::move(name)),
      encoding_(reader_->Choose(choice)) {}

TextReader::~TextReader() = default;

void TextReader::ReadLines(const std::function<void(std::string_view)>& line) {
    std::size_t lines = 0;
    LineSplitter splitter([&](std::string_view text) {
        ++lines;
        line(text);
    });
    const bool utf16 = encoding_ == TextEncoding::utf16le || encoding_ == TextEncoding::utf16be;
    Utf16Decoder decoder(encoding_ == TextEncoding::utf16be);
    std::string utf8;
    const auto fail = [&] { throw TextDecodeError(*Utf16Fault(decoder), name_, lines + 1); };
    bool ended = false;  // at a U+0000, after which nothing is read, nor checked
    while (!ended) {
        const std::string_view piece = reader_->Next();
        if (piece.empty()) break;
        if (!utf16) {
            ended = !splitter.Feed(piece);
            continue;
        }
        utf8.clear();
        const bool whole = decoder.Feed(piece, utf8);
        ended = !splitter.Feed(utf8);
        if (!whole && !ended) fail();
    }
    if (utf16 && !ended && Utf16Fault(decoder)) fail();
    splitter.Finish();
}

void TextReader::ReadBytes(const std::function<bool(std::string_view)>& piece) {
    if (encoding_ != TextEncoding::shiftJis) {
        throw std::logic_error("only a Shift-JIS text is read as its bytes");
    }
    for (std::string_view next = reader_->Next(); !next.empty() && piece(next);
         next = reader_->Next()) {
    }
}

}  // namespace tovalune
