// Writes the code-page-932 tables of the codec (core/cp932_tables.cpp, checked in) as a C++ source,
// taken from glibc iconv's "CP932", whose choices for duplicate codes are Windows'.
// Usage: cp932_table_generator OUTPUT.cpp
//
// Decoding keeps a token only when glibc decodes it and encodes the result back to the same bytes;
// every other token travels as a plane-15 private-use code point (the codec computes those).
// Encoding takes glibc's choice for every code point that glibc decodes to, plus nine one-way
// JIS-style code points that input methods produce.

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char32_t kTravelBase = 0xF0000;  // plane 15, which code page 932 never uses
constexpr int kLeadCount = 60;             // 0x81-0x9F and 0xE0-0xFC

// The JIS-style forms a Linux input method or clipboard gives; Windows users mean the bytes glibc
// sends them to.
constexpr std::array<char32_t, 9> kOneWay = {
    0x00A2,  // cent sign, 0x8191
    0x00A3,  // pound sign, 0x8192
    0x00A5,  // yen sign, 0x5C
    0x00AC,  // not sign, 0x81CA
    0x2014,  // em dash, 0x815C
    0x2016,  // double vertical line, 0x8161
    0x203E,  // overline, 0x7E
    0x2212,  // minus sign, 0x817C
    0x301C,  // wave dash, 0x8160
};

bool IsLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrail(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::cerr << "iconv_open(\"" << to << "\", \"" << from << "\") failed\n";
            std::exit(1);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The whole input converted strictly, or nothing when any part of it fails.
    std::optional<std::string> Convert(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string inCopy = in;
        char* inPtr = inCopy.data();
        std::size_t inLeft = inCopy.size();
        std::array<char, 32> out{};
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        return std::string(out.data(), static_cast<std::size_t>(outPtr - out.data()));
    }

  private:
    iconv_t cd_;
};

std::string Utf32Le(char32_t c) {
    std::string s(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) s[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
    return s;
}

unsigned BytesValue(const std::string& bytes) {
    unsigned v = 0;
    for (char ch : bytes) v = v << 8 | static_cast<unsigned char>(ch);
    return v;
}

struct Tables {
    std::array<char32_t, 256> byteToUnicode{};
    std::vector<char16_t> pairToUnicode = std::vector<char16_t>(kLeadCount * 256);
    std::vector<std::uint16_t> unicodeToCp932 = std::vector<std::uint16_t>(0x10000);
};

class Glibc {
  public:
    // The single code point glibc decodes the bytes to, if it does.
    std::optional<char32_t> Decode(const std::string& bytes) {
        const auto out = decoder_.Convert(bytes);
        if (!out || out->size() != 4) return std::nullopt;
        char32_t c = 0;
        for (std::size_t i = 4; i-- > 0;) c = c << 8 | static_cast<unsigned char>((*out)[i]);
        return c;
    }
    std::optional<std::string> Encode(char32_t c) { return encoder_.Convert(Utf32Le(c)); }

    // The code point when glibc decodes the bytes to it and encodes it back to the same bytes.
    std::optional<char32_t> RoundTrip(const std::string& bytes) {
        const auto c = Decode(bytes);
        if (!c) return std::nullopt;
        const auto back = Encode(*c);
        if (!back || *back != bytes) return std::nullopt;
        return c;
    }

  private:
    Converter decoder_{"UTF-32LE", "CP932"};
    Converter encoder_{"CP932", "UTF-32LE"};
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "cp932_table_generator: " << message << '\n';
    std::exit(1);
}

std::string Hex(unsigned v) {
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << v;
    return s.str();
}

Tables BuildTables() {
    Glibc glibc;
    Tables t;
    for (unsigned b = 0; b < 256; ++b) {
        if (b < 0x80) {
            // ASCII is the identity both ways, control bytes included; some converters swap
            // 0x1A, 0x1C and 0x7F, so this does not depend on the one at hand.
            t.byteToUnicode[b] = static_cast<char32_t>(b);
            continue;
        }
        const auto c = glibc.RoundTrip(std::string(1, static_cast<char>(b)));
        t.byteToUnicode[b] = c ? *c : kTravelBase + b;
    }

    int row = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLead(lead)) continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            if (!IsTrail(trail)) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const auto c = glibc.RoundTrip(pair);
            if (!c) continue;
            if (*c > 0xFFFF || (*c >= 0xD800 && *c <= 0xDFFF)) {
                Fail("pair " + Hex(lead << 8 | trail) + " decodes outside the BMP");
            }
            t.pairToUnicode[static_cast<std::size_t>(row * 256) + trail] =
                static_cast<char16_t>(*c);
        }
        ++row;
    }

    // Every code point glibc encodes and decodes back, with glibc's choice of bytes; code points
    // below 0x80 are never looked up.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c < 0x80) {
            t.unicodeToCp932[c] = static_cast<std::uint16_t>(c);
            continue;
        }
        const auto bytes = glibc.Encode(c);
        if (!bytes || glibc.Decode(*bytes) != c) continue;
        t.unicodeToCp932[c] = static_cast<std::uint16_t>(BytesValue(*bytes));
    }
    for (char32_t c : kOneWay) {
        const auto bytes = glibc.Encode(c);
        if (!bytes) Fail("glibc CP932 does not encode " + Hex(static_cast<unsigned>(c)));
        t.unicodeToCp932[c] = static_cast<std::uint16_t>(BytesValue(*bytes));
    }
    return t;
}

template <class Container>
void WriteArray(std::ostream& out, const char* declaration, const Container& values) {
    out << declaration << " = {";
    std::size_t i = 0;
    for (auto v : values) {
        out << (i % 16 == 0 ? "\n    " : " ");
        out << (v == 0 ? std::string("0") : Hex(static_cast<unsigned>(v))) << ',';
        ++i;
    }
    out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: cp932_table_generator OUTPUT.cpp");
    const Tables t = BuildTables();

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Generated by cp932_table_generator from glibc iconv \"CP932\"; do not edit.\n"
           "// clang-format off\n"
           "\n"
           "#include \"core/text/cp932_tables.h\"\n"
           "\n"
           "namespace tovalune::cp932_tables {\n"
           "\n"
           "// Single-byte tokens: the code point, a plane-15 one for bytes that do not "
           "round-trip.\n";
    WriteArray(out, "extern const char32_t kByteToUnicode[256]", t.byteToUnicode);
    out << "// Double-byte tokens, one row of 256 trail bytes per lead byte (0x81-0x9F, "
           "0xE0-0xFC);\n"
           "// 0 where the pair travels as a plane-15 code point.\n";
    WriteArray(out, "extern const char16_t kPairToUnicode[60 * 256]", t.pairToUnicode);
    out << "// Code point to bytes (a value below 0x100 is one byte); 0 where there is none.\n";
    WriteArray(out, "extern const std::uint16_t kUnicodeToCp932[0x10000]", t.unicodeToCp932);
    out << "}  // namespace tovalune::cp932_tables\n";

    if (!out.flush()) Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
