#include "core/reclist/sjis_text_cleaner.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "core/text/sjis_string.h"

#include <emmintrin.h>
#include <tmmintrin.h>

namespace tovalune {
namespace {

// Large enough that writing costs nothing beside cleaning, small beside the pieces read.
constexpr std::size_t kOutSize = std::size_t{1} << 18;
// Stands for the bytes past the end of the text: a byte that is dropped and takes part in no
// rule, being neither a lead byte, a blank, a break, nor 0x40.
constexpr unsigned char kNeutral = 'a';
constexpr std::uint64_t kEvenBits = 0x5555555555555555u;
constexpr std::size_t kBreakSize = 2;

// The bytes of a block that each rule looks at: bit i stands for byte i.
struct ByteClasses {
    std::uint64_t lead = 0;  // IsLeadByte; whether it opens a character depends on what precedes
    std::uint64_t blank = 0;
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t nul = 0;
    std::uint64_t b81 = 0;
    std::uint64_t b40 = 0;
};

// Emit for a processor without byte shuffles, one byte at a time.
char* EmitEachByte(const unsigned char* in, char* out, std::uint64_t one, std::uint64_t two,
                   std::uint64_t toCr, std::uint64_t toLf) {
    for (unsigned i = 0; i < 64; ++i) {
        char v = static_cast<char>(in[i]);
        if ((toCr >> i) & 1) v = '\r';
        if ((toLf >> i) & 1) v = '\n';
        out[0] = v;
        out[1] = '\n';
        out += ((one >> i) & 1) + 2 * ((two >> i) & 1);
    }
    return out;
}

ByteClasses Classify(const unsigned char* in) {
    ByteClasses c;
    // The lead bytes 0x81-0x9F and 0xE0-0xFC, with bit 5 flipped, are the one range 0xA1-0xDC,
    // which signed comparisons see as -95 to -36.
    const __m128i flip = _mm_set1_epi8(0x20);
    const __m128i belowLeads = _mm_set1_epi8(-96);
    const __m128i aboveLeads = _mm_set1_epi8(-35);
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * k));
        const auto bits = [k](__m128i mask) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(mask)))
                   << (16 * k);
        };
        const auto is = [&v](char b) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(b)); };
        const __m128i x = _mm_xor_si128(v, flip);
        c.lead |= bits(_mm_and_si128(_mm_cmpgt_epi8(x, belowLeads), _mm_cmplt_epi8(x, aboveLeads)));
        c.blank |= bits(is(' '));
        c.cr |= bits(is('\r'));
        c.lf |= bits(is('\n'));
        c.nul |= bits(is('\0'));
        c.b81 |= bits(is(static_cast<char>(0x81)));
        c.b40 |= bits(is(0x40));
    }
    return c;
}

// 0xFF in each byte whose bit is set in the low 16 bits of bits, 0 in the others.
__m128i ByteMask(std::uint64_t bits) {
    const __m128i select =
        _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    __m128i x = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
    x = _mm_unpacklo_epi8(x, x);
    x = _mm_unpacklo_epi16(x, x);
    x = _mm_unpacklo_epi32(x, x);  // the low byte in lanes 0-7, the high byte in lanes 8-15
    return _mm_cmpeq_epi8(_mm_and_si128(x, select), select);
}

// The 16 bits of bits moved to the even bits of the result: bit i to bit 2 i.
std::uint32_t SpreadBits(std::uint32_t bits) {
    bits = (bits | bits << 8) & 0x00FF00FFu;
    bits = (bits | bits << 4) & 0x0F0F0F0Fu;
    bits = (bits | bits << 2) & 0x33333333u;
    return (bits | bits << 1) & 0x55555555u;
}

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Writes byte i of in as (toCr: CR; toLf: LF; else itself) once for the bits of one, and as CR LF
// for the bits of two; returns the end of what it wrote. Up to 2 * 64 bytes from out are written.
// For each mask of 8 bytes, where the bytes it keeps stand (the rest 0x80, which picks nothing)
// and how many they are.
struct Gathering {
    unsigned char from[256][8];
    unsigned char count[256];
};

constexpr Gathering MakeGathering() {
    Gathering g{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned n = 0;
        for (unsigned b = 0; b < 8; ++b) {
            if ((mask >> b) & 1) g.from[mask][n++] = static_cast<unsigned char>(b);
        }
        g.count[mask] = static_cast<unsigned char>(n);
        for (; n < 8; ++n) g.from[mask][n] = 0x80;
    }
    return g;
}

constexpr Gathering kGathering = MakeGathering();

// Byte shuffles came after SSE2 (SSSE3, 2006 on; some processors of 2011 lack it), so they are
// used only where the processor has them.
bool CanShuffle() {
#if defined(TOVALUNE_CLEANER_WITHOUT_SSSE3)
    // A test build that takes the byte-at-a-time form on any processor.
    return false;
#else
    static const bool can = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return can;
#endif
}

// Writes the low 8 bytes of bytes that mask keeps, in order; returns the end of what it wrote.
// 8 bytes from out are written.
[[gnu::target("ssse3")]] inline char* Gather(__m128i bytes, unsigned mask, char* out) {
    const __m128i from = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kGathering.from[mask]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, from));
    return out + kGathering.count[mask];
}

// The pairs (byte, LF) of 16 bytes, each byte kept by one and with its LF by two, gathered 8
// candidates at a time; up to 32 bytes from out are written.
[[gnu::target("ssse3")]] char* GatherPairs(__m128i low, __m128i high, std::uint32_t one,
                                           std::uint32_t two, char* out) {
    const std::uint32_t keep = SpreadBits(one | two) | SpreadBits(two) << 1;
    out = Gather(low, keep & 0xFF, out);
    out = Gather(_mm_srli_si128(low, 8), (keep >> 8) & 0xFF, out);
    out = Gather(high, (keep >> 16) & 0xFF, out);
    return Gather(_mm_srli_si128(high, 8), keep >> 24, out);
}

char* Emit(const unsigned char* in, char* out, std::uint64_t one, std::uint64_t two,
           std::uint64_t toCr, std::uint64_t toLf) {
    // Without shuffles the byte-at-a-time form serves: one way less to get wrong.
    if (!CanShuffle()) return EmitEachByte(in, out, one, two, toCr, toLf);
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int k = 0; k < 4; ++k) {
        const int shift = 16 * k;
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * k));
        v = Select(ByteMask(toCr >> shift), cr, v);
        v = Select(ByteMask(toLf >> shift), lf, v);
        if (((one >> shift) & 0xFFFF) == 0xFFFF) {  // a clean stretch: every byte as it is
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
            out += 16;
            continue;
        }
        const __m128i low = _mm_unpacklo_epi8(v, lf);
        const __m128i high = _mm_unpackhi_epi8(v, lf);
        out = GatherPairs(low, high, static_cast<std::uint32_t>(one >> shift) & 0xFFFF,
                          static_cast<std::uint32_t>(two >> shift) & 0xFFFF, out);
    }
    return out;
}

}  // namespace

// Scans the bytes 64 at a time with SSE2: each rule is a mask of 64 bits, one for each byte.
class SjisTextCleaner::Scanner {
  public:
    explicit Scanner(std::function<void(std::string_view)> write);

    bool Feed(std::string_view piece);
    void Finish();

  private:
    static constexpr std::size_t kBlock = 64;

    // What the last byte cleaned so far was, which decides how the result ends.
    enum class Last : unsigned char { nothing, lineBreak, blank, other };

    // Cleans the first size (at most kBlock) bytes at in; in[size] is the byte after them, which
    // decides how the last of them is read, and must be readable.
    void Block(const unsigned char* in, std::size_t size);
    void Flush();
    // Whether the bytes held for the next block hold a NUL, which ends the text.
    bool HoldsNul();

    std::function<void(std::string_view)> write_;
    std::unique_ptr<char[]> out_;
    std::size_t used_ = 0;
    // The bytes of the last piece that lacked the byte after them, with room for that byte.
    unsigned char held_[kBlock + 16];
    std::size_t heldSize_ = 0;
    // Carried from one block to the next: whether its first byte is the second byte of a
    // character, and whether the byte before it was a CR, 0x81, or the end of a blank.
    std::uint64_t secondByte_ = 0;
    std::uint64_t afterCr_ = 0;
    std::uint64_t after81_ = 0;
    std::uint64_t afterBlank_ = 0;
    Last last_ = Last::nothing;
    bool lastBreakAfterBlank_ = false;  // the last line break followed a blank
    bool ended_ = false;
};

SjisTextCleaner::SjisTextCleaner(std::function<void(std::string_view)> write)
    : scanner_(std::make_unique<Scanner>(std::move(write))) {}

SjisTextCleaner::~SjisTextCleaner() = default;

bool SjisTextCleaner::Feed(std::string_view piece) { return scanner_->Feed(piece); }

void SjisTextCleaner::Finish() { scanner_->Finish(); }

SjisTextCleaner::Scanner::Scanner(std::function<void(std::string_view)> write)
    : write_(std::move(write)), out_(std::make_unique_for_overwrite<char[]>(kOutSize)) {}

bool SjisTextCleaner::Scanner::Feed(std::string_view piece) {
    if (ended_) return false;
    const auto* in = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t size = piece.size();
    std::size_t at = 0;
    if (heldSize_ > 0) {
        const std::size_t take = std::min(size, kBlock + 1 - heldSize_);
        std::memcpy(held_ + heldSize_, in, take);
        if (heldSize_ + take <= kBlock) {  // still no byte after a whole block
            heldSize_ += take;
            return !HoldsNul();
        }
        at = kBlock - heldSize_;
        heldSize_ = 0;
        Block(held_, kBlock);
        if (ended_) return false;
    }
    for (; at + kBlock < size; at += kBlock) {
        Block(in + at, kBlock);
        if (ended_) return false;
    }
    heldSize_ = size - at;
    std::memcpy(held_, in + at, heldSize_);
    return !HoldsNul();
}

bool SjisTextCleaner::Scanner::HoldsNul() {
    // The held bytes are cleaned by Finish, which stops at the NUL; nothing after it is taken.
    if (std::memchr(held_, '\0', heldSize_) != nullptr) ended_ = true;
    return ended_;
}

void SjisTextCleaner::Scanner::Finish() {
    if (heldSize_ > 0) {
        std::fill(held_ + heldSize_, held_ + sizeof held_, kNeutral);
        Block(held_, heldSize_);
        heldSize_ = 0;
    }
    // Every line break was written as CR LF. A last line that ends in a blank has its break
    // taken back, as CleanList leaves out its empty rest; a last line without a break gets one.
    if (last_ == Last::other) {
        if (used_ + kBreakSize > kOutSize) Flush();
        std::memcpy(out_.get() + used_, "\r\n", kBreakSize);
        used_ += kBreakSize;
    } else if (last_ == Last::lineBreak && lastBreakAfterBlank_) {
        used_ -= kBreakSize;
    }
    if (used_ != 0) write_({out_.get(), used_});
    used_ = 0;
    last_ = Last::nothing;
}

void SjisTextCleaner::Scanner::Flush() {
    // The last line break stays behind: Finish may yet take it back.
    if (used_ <= kBreakSize) return;
    write_({out_.get(), used_ - kBreakSize});
    std::memmove(out_.get(), out_.get() + used_ - kBreakSize, kBreakSize);
    used_ = kBreakSize;
}

void SjisTextCleaner::Scanner::Block(const unsigned char* in, std::size_t size) {
    const ByteClasses c = Classify(in);
    std::uint64_t valid = size == kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
    if (const std::uint64_t nul = c.nul & valid) {
        size = static_cast<std::size_t>(std::countr_zero(nul));
        valid = (std::uint64_t{1} << size) - 1;
        ended_ = true;
    }
    // Which bytes are second bytes: in a run of bytes that could open a character, starting at a
    // character's start, every other byte opens one and the byte after it is its second byte, so
    // a run of odd length makes the byte after it a second byte. Runs that start on even bits
    // are told from those on odd ones by an addition whose carries run along each run, and the
    // carry out of bit 63 carries a run on into the next block. The addition is the one simdjson
    // uses to find the quotes that an odd run of backslashes escapes (Langdale and Lemire,
    // "Parsing Gigabytes of JSON per Second", 2019). CR, LF and NUL are never second bytes: the
    // reading rules cut the line before them.
    const std::uint64_t opensRun = c.lead & ~secondByte_;
    const std::uint64_t follows = opensRun << 1 | secondByte_;
    const std::uint64_t oddStarts = opensRun & ~kEvenBits & ~follows;
    std::uint64_t evenRuns = 0;
    const bool carry = __builtin_add_overflow(oddStarts, opensRun, &evenRuns);
    const std::uint64_t second = (kEvenBits ^ evenRuns << 1) & follows & ~(c.cr | c.lf | c.nul);
    const std::uint64_t opening = c.lead & ~second;

    const auto byteAfterIs = [&in](unsigned char b) {
        return static_cast<std::uint64_t>(in[kBlock] == b) << 63;
    };
    const std::uint64_t beforeLf = c.lf >> 1 | byteAfterIs('\n');
    const std::uint64_t before40 = c.b40 >> 1 | byteAfterIs(0x40);
    const std::uint64_t afterCr = c.cr << 1 | afterCr_;
    const std::uint64_t after81 = c.b81 << 1 | after81_;

    const std::uint64_t wideFirst = opening & c.b81 & before40;  // "　", 0x81 0x40
    const std::uint64_t wideSecond = second & c.b40 & after81;
    const std::uint64_t blank = c.blank & ~second;
    const std::uint64_t lfOfCrLf = c.lf & afterCr;
    const std::uint64_t breakStart = c.cr | (c.lf & ~afterCr);
    // A blank, a lone CR and a lone LF become CR LF; a CR LF stays; a full-width blank becomes
    // CR LF in its own two bytes; characters that stay are their bytes; the rest goes.
    const std::uint64_t grows = blank | (c.cr & ~beforeLf) | (c.lf & ~afterCr);
    const std::uint64_t same =
        (opening & ~wideFirst) | (second & ~wideSecond) | (c.cr & beforeLf) | lfOfCrLf;
    const std::uint64_t one = (same | wideFirst | wideSecond) & valid;
    const std::uint64_t two = grows & valid;

    if (used_ + 2 * kBlock > kOutSize) Flush();
    char* const out = out_.get() + used_;
    used_ += static_cast<std::size_t>(Emit(in, out, one, two, wideFirst | grows, wideSecond) - out);

    // What decides the end of the result: whether the last byte is a break, ends a blank or is
    // anything else, and whether the last break came straight after a blank.
    const std::uint64_t blankEnd = blank | wideSecond;
    if (const std::uint64_t breaks = breakStart & valid) {
        const int top = 63 - std::countl_zero(breaks);
        lastBreakAfterBlank_ = (((blankEnd << 1 | afterBlank_) >> top) & 1) != 0;
    }
    if (size > 0) {
        const std::uint64_t lastBit = std::uint64_t{1} << (size - 1);
        last_ = (c.cr | c.lf) & lastBit ? Last::lineBreak
                : blankEnd & lastBit    ? Last::blank
                                        : Last::other;
    }
    secondByte_ = carry ? 1 : 0;
    afterCr_ = c.cr >> 63;
    after81_ = c.b81 >> 63;
    afterBlank_ = blankEnd >> 63;
}

}  // namespace tovalune
