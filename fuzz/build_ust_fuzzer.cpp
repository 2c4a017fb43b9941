// Building a UST from fuzzed options, templates and list: the properties that hold whatever the
// layout of a note, whatever the templates hold (a template line may well look like a section
// head), checked on the bytes written, read back as a UST, and the same bytes whether the UST is
// streamed or built in memory; a prefix or suffix that would break its line is refused. The exact
// lines of a note are the builder's table tests' concern.
//
// Input: one byte of options (bit 0: continuous mode, bit 1: withDash), then prefix, suffix,
// note name, header, body and list, separated by 0xFF (never a byte of Shift-JIS text); the list
// takes the rest. Missing parts are empty.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/reclist/boin_table.h"
#include "core/reclist/mora_split.h"
#include "core/text/line_list.h"
#include "fuzz/fuzz_check.h"
#include "ust/lyric_affix.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace {

using tovalune::LineList;
using tovalune::UstMode;
using tovalune::fuzz::Check;

constexpr char kSeparator = '\xFF';
constexpr std::size_t kPartCount = 6;
// Inputs whose UST would be longer are skipped: a body of many empty lines repeated for every
// unit only slows the search down.
constexpr std::size_t kMaxOutputLines = std::size_t{1} << 18;

struct Input {
    tovalune::UstOptions options;
    LineList header;
    LineList body;
    LineList list;
};

Input Parse(std::string_view bytes) {
    Input input;
    if (!bytes.empty()) {
        const auto flags = static_cast<unsigned char>(bytes[0]);
        input.options.mode = (flags & 1) != 0 ? UstMode::continuous : UstMode::single;
        input.options.withDash = (flags & 2) != 0;
        bytes.remove_prefix(1);
    }
    std::string_view parts[kPartCount];
    for (std::size_t k = 0; k < kPartCount && !bytes.empty(); ++k) {
        const std::size_t end =
            k + 1 == kPartCount ? std::string_view::npos : bytes.find(kSeparator);
        parts[k] = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    input.options.prefix = parts[0];
    input.options.suffix = parts[1];
    input.options.noteName = parts[2];
    input.header.SetText(parts[3]);
    input.body.SetText(parts[4]);
    input.list.SetText(parts[5]);
    return input;
}

const tovalune::TBoinTable& BoinTable() {
    static const tovalune::TBoinTable table = [] {
        tovalune::TBoinTable t;
        tovalune::FillBoinTable(t);
        return t;
    }();
    return table;
}

std::string Head(long counter) {
    char head[32];
    std::snprintf(head, sizeof head, "[#%.4ld]", counter);
    return head;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "Key=value" with a key of ASCII letters: the form of every line the builder writes itself.
bool IsKeyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos) return false;
    return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// A lyric is the prefix, what joins it to the sound before ("- ", or a vowel of the table or none
// and a blank, or nothing), the unit and the suffix.
bool IsLyricOf(std::string_view lyric, std::string_view unit, const tovalune::UstOptions& options) {
    if (!StartsWith(lyric, options.prefix)) return false;
    lyric.remove_prefix(options.prefix.size());
    if (!EndsWith(lyric, options.suffix)) return false;
    lyric.remove_suffix(options.suffix.size());
    if (!EndsWith(lyric, unit)) return false;
    lyric.remove_suffix(unit.size());
    if (lyric.empty() || lyric == "- " || lyric == " ") return true;
    for (const tovalune::TBoin& entry : BoinTable()) {
        if (lyric == entry.vowel + " ") return true;
    }
    return false;
}

// Walks the output's sections: each a head, the body template's lines and the builder's own
// "Key=value" lines up to the next line that opens with "[#".
class Sections {
  public:
    Sections(const LineList& out, std::size_t first, const LineList& body)
        : out_(out), at_(first), body_(body) {}

    // Checks the next section's head and body; hands its builder lines to each, in order.
    template <class EachLine>
    void Next(long counter, EachLine each) {
        Check(at_ < out_.Count() && out_[at_] == Head(counter),
              "section heads run from [#0000] without a gap");
        ++at_;
        for (std::size_t i = 0; i < body_.Count(); ++i, ++at_) {
            Check(at_ < out_.Count() && out_[at_] == body_[i],
                  "the body template's lines follow every head verbatim");
        }
        for (; at_ < out_.Count() && !StartsWith(out_[at_], "[#"); ++at_) {
            Check(IsKeyLine(out_[at_]), "the builder writes Key=value lines");
            each(out_[at_]);
        }
    }
    std::size_t At() const { return at_; }

  private:
    const LineList& out_;
    std::size_t at_;
    const LineList& body_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Input in = Parse(tovalune::fuzz::AsBytes(data, size));
    const tovalune::UstOptions& options = in.options;
    const bool continuous = options.mode == UstMode::continuous;

    std::vector<LineList> unitsOf(in.list.Count());
    std::size_t predicted = in.header.Count() + 1;
    for (std::size_t n = 0; n < in.list.Count(); ++n) {
        tovalune::SplitMora(in.list[n], unitsOf[n]);
        const std::size_t units = unitsOf[n].Count();
        predicted += (units + 1) * (1 + in.body.Count()) + units * (continuous ? 3 : 2) + 5;
    }
    if (predicted > kMaxOutputLines) return 0;

    if (tovalune::BreaksLyricLine(options.prefix) || tovalune::BreaksLyricLine(options.suffix)) {
        // It would end the lyric's line: refused before anything is written.
        bool refused = false;
        std::string written;
        try {
            tovalune::WriteUst(in.list, options, in.header, in.body, BoinTable(),
                               [&written](std::string_view piece) { written.append(piece); });
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        Check(refused && written.empty(), "a line break in the prefix or suffix is refused");
        return 0;
    }
    std::string streamed;
    tovalune::WriteUst(in.list, options, in.header, in.body, BoinTable(),
                       [&streamed](std::string_view piece) { streamed.append(piece); });
    Check(streamed == tovalune::BuildUst(in.list, options, in.header, in.body, BoinTable()).Text(),
          "streaming gives the bytes of the list built in memory");
    // What UTAU reads: the bytes, read back by the reading rules, so that a line break of the
    // options' making would show as lines and sections of its own.
    LineList out;
    out.SetText(streamed);
    Check(out.Count() == predicted, "the line count follows from the units and templates");
    Check(out[out.Count() - 1] == "[#TRACKEND]", "the last line is [#TRACKEND]");

    for (std::size_t i = 0; i < in.header.Count(); ++i) {
        Check(out[i] == in.header[i], "the header template's lines open the file verbatim");
    }
    Sections sections(out, in.header.Count(), in.body);
    long counter = 0;
    for (const LineList& units : unitsOf) {
        for (std::size_t j = 0; j < units.Count(); ++j) {
            int lyrics = 0;
            sections.Next(counter++, [&](std::string_view line) {
                if (!StartsWith(line, "Lyric=")) return;
                ++lyrics;
                Check(IsLyricOf(line.substr(6), units[j], options),
                      "a lyric is made of the prefix, a joining text, the unit and the suffix");
            });
            Check(lyrics == 1, "every note has one lyric");
        }
        int lyrics = 0;
        sections.Next(counter++, [&](std::string_view line) {
            if (!StartsWith(line, "Lyric=")) return;
            ++lyrics;
            Check(line == "Lyric=\x83\x81\x83\x67\x83\x8D", "a closing note ends every line");
        });
        Check(lyrics == 1, "every closing note has one lyric");
    }
    Check(sections.At() + 1 == out.Count(), "[#TRACKEND] follows the last section");
    return 0;
}
