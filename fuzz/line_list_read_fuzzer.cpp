// Reading bytes into a LineList, from memory and from a file, against the reading rules.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/line_list_file.h"
#include "core/text/line_list.h"
#include "fuzz/fuzz_check.h"

namespace {

using tovalune::LineList;
using tovalune::fuzz::Check;

// The file reader's chunk size: padding to just short of it puts the input across a chunk end.
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

// The reading rules written out plainly: text up to the first NUL; CR LF, CR and LF each end a
// line; no empty last line after a final break.
std::vector<std::string_view> ReferenceLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

bool SameLines(const LineList& list, const std::vector<std::string_view>& lines) {
    if (list.Count() != lines.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (list[i] != lines[i]) return false;
    }
    return true;
}

// One scratch file per fuzzing process, removed at exit.
class ScratchFile {
  public:
    ScratchFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "line_list_read_fuzzer.XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        Check(fd >= 0, "a scratch file can be created");
        ::close(fd);
        path_ = pattern;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }

    void Write(std::string_view padding, std::string_view bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(padding.data(), static_cast<std::streamsize>(padding.size()));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        Check(!out.fail(), "the scratch file can be written");
    }

  private:
    std::string path_;
};

// FNV-1a: picks which inputs also go through a file, the same way on every run of an input.
std::uint32_t Hash(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// How many bytes of the input the first chunk takes: up to and including the CR that the first
// byte picks, or as many as the first byte says when there is no CR.
std::size_t InFirstChunk(std::string_view bytes) {
    const auto pick = static_cast<unsigned char>(bytes[0]);
    const auto crs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    if (crs == 0) return pick % bytes.size();
    std::size_t at = bytes.find('\r');
    for (std::size_t k = pick % crs; k > 0; --k) at = bytes.find('\r', at + 1);
    return at + 1;
}

void CheckFileReading(std::string_view bytes, const LineList& fromMemory) {
    static const ScratchFile file;
    const std::uint32_t hash = Hash(bytes);
    if (hash % 16 != 0) return;

    // Rarely: a megabyte costs tens of milliseconds under the sanitizers and the coverage hooks.
    if ((hash >> 4) % 32 != 0 || bytes.empty()) {
        file.Write({}, bytes);
        LineList fromFile{"stale line"};
        LoadLineListFromFile(fromFile, file.Path(), tovalune::EncodingChoice::shiftJis);
        Check(fromFile == fromMemory, "LoadFromFile gives the lines of SetText");
        return;
    }
    // A first line long enough that the first chunk ends inside the input, right after one of
    // its CRs when it has any, so that the CR may meet its LF in the next chunk. The padding only
    // lengthens the first line (or is the one line when the input's text is empty).
    const std::string padding(kReadChunk - InFirstChunk(bytes), 'x');
    file.Write(padding, bytes);
    LineList fromFile;
    LoadLineListFromFile(fromFile, file.Path(), tovalune::EncodingChoice::shiftJis);
    LineList expected(fromMemory);
    if (expected.Empty()) {
        expected.Add(padding);
    } else {
        expected.Set(0, padding + std::string(expected[0]));
    }
    Check(fromFile == expected, "LoadFromFile across a chunk end gives the lines of SetText");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = tovalune::fuzz::AsBytes(data, size);

    LineList lines{"stale line"};
    lines.SetText(bytes);
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        Check(lines[i].find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
              "no line holds CR, LF or NUL");
    }
    Check(SameLines(lines, ReferenceLines(bytes)), "SetText splits by the reading rules");

    LineList again;
    again.SetText(lines.Text());
    Check(again == lines, "SetText(Text()) gives the same lines");

    CheckFileReading(bytes, lines);
    return 0;
}
