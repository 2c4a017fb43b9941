#include "core/files/text_reader.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "core/files/file_error.h"
#include "core/text/line_splitter.h"

namespace tovalune {
namespace {

constexpr std::size_t kPieceSize = std::size_t{1} << 20;
constexpr std::size_t kLongestMark = 3;
constexpr std::size_t kHeldAhead = std::size_t{4} << 20;  // a list of 100,000 lines fits

// UTF-16 fed in pieces, turned into UTF-8. Stops at the first unit that is not UTF-16.
class Utf16Decoder {
  public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

    // Appends the UTF-8 of piece to out; false at a lone surrogate, with out holding the text
    // before it.
    bool Feed(std::string_view piece, std::string& out) {
        std::size_t i = 0;
        if (oddByte_ && !piece.empty()) {
            const char16_t unit = Unit(*oddByte_, ByteAt(piece, 0));
            oddByte_.reset();
            i = 1;
            if (!Take(unit, out)) return false;
        }
        for (; i + 1 < piece.size(); i += 2) {
            if (!Take(Unit(ByteAt(piece, i), ByteAt(piece, i + 1)), out)) return false;
        }
        if (i < piece.size()) oddByte_ = ByteAt(piece, i);
        return true;
    }

    // The message for what stopped Feed, or for what was left at the end; empty when nothing was.
    std::string Trouble() const {
        if (const auto lone = badUnit_ ? badUnit_ : high_) {
            return "UTF-16 として読めない組になっていないサロゲート " + UnitName(*lone) +
                   " があります";
        }
        if (oddByte_) return "UTF-16 として読めない半端なバイトがあります";
        return {};
    }

  private:
    char16_t Unit(unsigned char first, unsigned char second) const {
        return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
    }

    bool Take(char16_t unit, std::string& out) {
        const bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
        const bool isLow = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high_) {
            if (!isLow) {
                badUnit_ = *high_;
                return false;
            }
            Put(0x10000 + ((char32_t{*high_} - 0xD800) << 10) + (unit - 0xDC00u), out);
            high_.reset();
            return true;
        }
        if (isLow) {
            badUnit_ = unit;
            return false;
        }
        if (isHigh) {
            high_ = unit;
            return true;
        }
        Put(unit, out);
        return true;
    }

    static void Put(char32_t c, std::string& out) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    static std::string UnitName(char16_t unit) {
        static constexpr std::string_view kDigits = "0123456789ABCDEF";
        std::string name = "U+";
        for (int shift = 12; shift >= 0; shift -= 4) name += kDigits[(unit >> shift) & 0xF];
        return name;
    }

    bool bigEndian_;
    std::optional<unsigned char> oddByte_;
    std::optional<char16_t> high_;
    std::optional<char16_t> badUnit_;
};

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
    const auto fail = [&] {
        throw TextDecodeError(decoder.Trouble() + "（" + FileLinePlace(name_, lines + 1) + "）",
                              name_, lines + 1);
    };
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
    if (utf16 && !ended && !decoder.Trouble().empty()) fail();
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
