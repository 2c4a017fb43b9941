#include "core/text/text_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "core/text/core_messages.h"
#include "core/text/line_splitter.h"
#include "core/text/tovalune_error.h"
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
        while (ahead_.size() < size && !atNul_) {
            const std::size_t got = ReadSource();
            if (got == 0) break;
            Hold({buffer_.get(), got});
        }
        return ahead_;
    }

    // The encoding of the text, by choice and by the bytes; a mark is skipped. Sets undecided
    // when the choice has to wait for bytes further on (see Undecided).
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
                if (markSize == 0) {
                    // With no mark the text ends at its first NUL, so nothing past it is read.
                    CutAtNul();
                    if (LooksLikeUtf8()) encoding = TextEncoding::utf8;
                }
                break;
        }
        Skip(markSize);
        markSize_ = markSize;
        return encoding;
    }

    // The size of the mark skipped, if any.
    std::size_t MarkSize() const { return markSize_; }

    // Reads on, none of it kept, until the source ends or has given past bytes in all (a device
    // such as /dev/zero never ends); returns how many bytes it gave.
    std::uint64_t ReadOnUpTo(std::uint64_t bytes) {
        while (sourceBytes_ <= bytes && ReadSource() != 0) {
        }
        return sourceBytes_;
    }

    // True while a text with no mark has shown nothing but ASCII and the choice between
    // Shift-JIS and UTF-8 waits for its first other byte: its bytes are then not held.
    bool Undecided() const { return undecided_; }

    // Decides for an undecided text whose first byte that is not ASCII opens rest (the bytes of
    // the last piece from there on): true for UTF-8. rest and what follows it are held until
    // the choice is made, and come out next.
    bool DecideAt(std::string_view rest) {
        undecided_ = false;
        ahead_.assign(rest);
        CutAtNul();
        Utf8Validator validator;
        bool valid = validator.Feed(ahead_);
        while (valid && !atNul_) {
            const std::size_t got = ReadSource();
            if (got == 0) break;
            const std::size_t from = ahead_.size();
            Hold({buffer_.get(), got});
            valid = validator.Feed(std::string_view(ahead_).substr(from));
        }
        return valid && validator.Finish();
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
        if (atNul_) return {};
        return {buffer_.get(), ReadSource()};
    }

  private:
    std::size_t ReadSource() {
        const std::size_t got = source_.Read(buffer_.get(), kPieceSize);
        sourceBytes_ += got;
        return got;
    }

    // Appends bytes to what is held; in a text with no mark only up to and with the first NUL,
    // after which nothing is read.
    void Hold(std::string_view bytes) {
        const std::size_t nul = endsAtNul_ ? bytes.find('\0') : std::string_view::npos;
        if (nul != std::string_view::npos) {
            bytes = bytes.substr(0, nul + 1);
            atNul_ = true;
        }
        ahead_.append(bytes);
    }

    // Drops what is held after a NUL, which ends a text with no mark.
    void CutAtNul() {
        endsAtNul_ = true;
        const std::size_t nul = ahead_.find('\0');
        if (nul == std::string::npos) return;
        ahead_.resize(nul + 1);
        atNul_ = true;
    }

    // Decides between UTF-8 and Shift-JIS for a text without a mark: true for UTF-8. The bytes
    // read on the way are held, as far as kHeldAhead; past that a source that can rewind is read
    // through and rewound, the bytes of one that cannot are held on while any of them is not
    // ASCII, and an ASCII text is left undecided. A Shift-JIS list is decided by its first kana.
    bool LooksLikeUtf8() {
        Utf8Validator validator;
        bool valid = validator.Feed(ahead_);
        while (valid && !atNul_) {
            if (ahead_.size() >= kHeldAhead) {
                if (source_.Rewind()) return ReadThroughAndRewind();
                if (!validator.SawNonAscii()) {
                    undecided_ = true;
                    return false;
                }
            }
            const std::size_t got = ReadSource();
            if (got == 0) break;
            const std::size_t from = ahead_.size();
            Hold({buffer_.get(), got});
            valid = validator.Feed(std::string_view(ahead_).substr(from));
        }
        return valid && validator.Finish() && validator.SawNonAscii();
    }

    // LooksLikeUtf8 for a source just rewound to its start; reads up to the first NUL.
    bool ReadThroughAndRewind() {
        ahead_.clear();
        atNul_ = false;
        Utf8Validator validator;
        for (std::size_t got = ReadSource(); got != 0; got = ReadSource()) {
            std::string_view piece(buffer_.get(), got);
            const std::size_t nul = piece.find('\0');
            if (!validator.Feed(piece.substr(0, nul))) break;
            if (nul != std::string_view::npos) break;
        }
        if (!source_.Rewind()) throw std::logic_error("a source rewound once rewinds again");
        sourceBytes_ = 0;
        return validator.Finish() && validator.SawNonAscii();
    }

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;  // not cleared first: it is read into at once
    std::string ahead_;
    std::string held_;
    bool atNul_ = false;  // a NUL is held, or has been handed out: the source is read no more
    bool undecided_ = false;
    bool endsAtNul_ = false;         // the text has no mark, so a NUL ends it
    std::uint64_t sourceBytes_ = 0;  // read from the source since its start
    std::size_t markSize_ = 0;
};

namespace {

// Runs work, turning a failure to get memory into the error that names the file being read.
template <class Work>
auto NamingTheFileOnNoMemory(const std::string& name, Work work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw TovaluneError(NoMemoryToReadMessage(name));
    }
}

}  // namespace

TextReader::TextReader(ByteSource& source, EncodingChoice choice, std::string name)
    : reader_(std::make_unique<PieceReader>(source)), name_(std::move(name)) {
    encoding_ = NamingTheFileOnNoMemory(name_, [&] { return reader_->Choose(choice); });
}

TextReader::~TextReader() = default;

bool TextReader::EncodingSettled() const { return !reader_->Undecided(); }

void TextReader::ReadLines(const std::function<void(std::string_view)>& line) {
    NamingTheFileOnNoMemory(name_, [&] { SplitLines(line); });
}

namespace {

// The bytes of UTF-16 that the UTF-8 text stands for: two for each character, four past U+FFFF.
std::uint64_t Utf16Size(std::string_view utf8) {
    std::uint64_t size = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) size += b >= 0xF0 ? 4 : 2;
    }
    return size;
}

// The bytes of word (eight bytes in memory order) that equal c, each as its top bit.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * c);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The sum of the eight byte lanes of sum, each at most 255: without the processor's own count
// (not in every x86-64), taken by a multiplication.
constexpr std::size_t SumOfLanes(std::uint64_t sum) {
    constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFULL;
    const std::uint64_t pairs = (sum & kLanes) + ((sum >> 8) & kLanes);  // four 16-bit lanes
    return static_cast<std::size_t>((pairs * 0x0001000100010001ULL) >> 48);
}

// The line breaks of bytes that come in pieces, by the reading rules (CR LF, CR, LF): LFs plus CRs
// less the CR LF pairs. Counted eight bytes at a time, since clean's bytes all pass through it.
class BreakCounter {
  public:
    void Count(std::string_view piece) {
        if (piece.empty()) return;
        std::size_t lf = 0;
        std::size_t cr = 0;
        std::size_t crlf = afterCr_ && piece.front() == '\n' ? 1 : 0;  // a CR LF cut in two
        std::size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Each byte lane of a sum counts its matches; lanes are added up before they could
            // pass 255.
            constexpr std::size_t kWordsPerSum = 255;
            bool crEnded = false;  // the word before ended with a CR
            while (i + 8 <= piece.size()) {
                std::uint64_t crSum = 0;
                std::uint64_t lfSum = 0;
                std::uint64_t pairSum = 0;
                for (std::size_t n = 0; n < kWordsPerSum && i + 8 <= piece.size(); ++n, i += 8) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, piece.data() + i, sizeof word);
                    const std::uint64_t crs = BytesEqual(word, '\r');
                    const std::uint64_t lfs = BytesEqual(word, '\n');
                    crSum += crs >> 7;
                    lfSum += lfs >> 7;
                    pairSum += ((crs << 8) & lfs) >> 7;
                    if (crEnded && (lfs & 0x80) != 0) ++crlf;
                    crEnded = (crs >> 63) != 0;
                }
                cr += SumOfLanes(crSum);
                lf += SumOfLanes(lfSum);
                crlf += SumOfLanes(pairSum);
            }
            if (crEnded && i < piece.size() && piece[i] == '\n') ++crlf;
        }
        for (; i < piece.size(); ++i) {
            if (piece[i] == '\n') ++lf;
            if (piece[i] != '\r') continue;
            ++cr;
            if (i + 1 < piece.size() && piece[i + 1] == '\n') ++crlf;
        }
        breaks_ += lf + cr - crlf;
        afterCr_ = piece.back() == '\r';
    }
    // The line the next byte stands in.
    std::size_t Line() const { return breaks_ + 1; }

  private:
    std::size_t breaks_ = 0;
    bool afterCr_ = false;
};

}  // namespace

void TextReader::EndedAtNul(std::size_t line, std::uint64_t textBytes) {
    const std::uint64_t read = reader_->ReadOnUpTo(textBytes + kMostCountedAfterNul);
    if (read > textBytes) {
        afterNul_ = TextAfterNul{line, std::min(read - textBytes, kMostCountedAfterNul),
                                 read - textBytes > kMostCountedAfterNul};
    }
}

void TextReader::SplitLines(const std::function<void(std::string_view)>& line) {
    std::size_t lines = 0;
    LineSplitter splitter([&](std::string_view text) {
        ++lines;
        line(text);
    });
    Utf16Decoder decoder(encoding_ == TextEncoding::utf16be);
    const bool utf16 = encoding_ == TextEncoding::utf16le || encoding_ == TextEncoding::utf16be;
    std::string utf8;
    const auto fail = [&] { throw TextDecodeError(*Utf16Fault(decoder), name_, lines + 1); };
    // The source's bytes read as text so far, for what a NUL leaves out.
    std::uint64_t textBytes = reader_->MarkSize();
    const auto sourceSize = [utf16](std::string_view text) {
        return utf16 ? Utf16Size(text) : std::uint64_t{text.size()};
    };
    // Feeds text to the splitter; false at a U+0000, after which nothing is read, nor checked.
    const auto feed = [&](std::string_view text) {
        if (splitter.Feed(text)) {
            textBytes += sourceSize(text);
            return true;
        }
        textBytes += sourceSize(text.substr(0, text.find('\0') + 1));
        EndedAtNul(lines + 1, textBytes);
        return false;
    };
    bool ended = false;
    while (!ended) {
        std::string_view piece = reader_->Next();
        if (piece.empty()) break;
        if (reader_->Undecided()) {
            // ASCII reads the same either way: only from the first other byte on does it matter.
            const auto other =
                std::find_if(piece.begin(), piece.end(), [](char c) { return (c & 0x80) != 0; });
            const auto ascii = static_cast<std::size_t>(other - piece.begin());
            ended = !feed(piece.substr(0, ascii));
            if (ended || ascii == piece.size()) continue;
            if (reader_->DecideAt(piece.substr(ascii))) encoding_ = TextEncoding::utf8;
            continue;
        }
        if (!utf16) {
            ended = !feed(piece);
            continue;
        }
        utf8.clear();
        const bool whole = decoder.Feed(piece, utf8);
        ended = !feed(utf8);
        if (!whole && !ended) fail();
    }
    if (utf16 && !ended && Utf16Fault(decoder)) fail();
    splitter.Finish();
}

void TextReader::ReadBytes(const std::function<bool(std::string_view)>& piece) {
    if (encoding_ != TextEncoding::shiftJis || reader_->Undecided()) {
        throw std::logic_error("only a text known to be Shift-JIS is read as its bytes");
    }
    NamingTheFileOnNoMemory(name_, [&] {
        BreakCounter breaks;
        std::uint64_t textBytes = reader_->MarkSize();
        for (std::string_view next = reader_->Next(); !next.empty(); next = reader_->Next()) {
            if (piece(next)) {
                breaks.Count(next);
                textBytes += next.size();
                continue;
            }
            if (const std::size_t nul = next.find('\0'); nul != std::string_view::npos) {
                breaks.Count(next.substr(0, nul));
                EndedAtNul(breaks.Line(), textBytes + nul + 1);
            }
            break;
        }
    });
}

void ReadSjisLinesKeepingUtf8(
    TextReader& reader,
    const std::function<void(std::string_view sjis, std::string_view utf8, std::size_t)>& line) {
    std::size_t number = 0;
    reader.ReadLines([&](std::string_view text) {
        ++number;
        if (reader.Encoding() == TextEncoding::shiftJis) {
            line(text, {}, number);
        } else {
            line(Utf8LineToSjis(text, reader.Name(), number), text, number);
        }
    });
}

void ReadSjisLines(TextReader& reader,
                   const std::function<void(std::string_view, std::size_t)>& line) {
    ReadSjisLinesKeepingUtf8(reader, [&line](std::string_view sjis, std::string_view,
                                             std::size_t number) { line(sjis, number); });
}

}  // namespace tovalune
