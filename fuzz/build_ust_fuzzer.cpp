// Building a UST from fuzzed options, templates and list: every line at the place the layout
// gives it, whatever the templates hold (a template line may well look like a section head), and
// the same bytes whether the UST is streamed or built in memory.
//
// Input: one byte of options (bit 0: continuous mode, bit 1: withDash), then prefix, suffix,
// note name, header, body and list, separated by 0xFF (never a byte of Shift-JIS text); the list
// takes the rest. Missing parts are empty.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/boin_table.h"
#include "core/kana_vowel.h"
#include "core/line_list.h"
#include "core/mora_split.h"
#include "fuzz/fuzz_check.h"
#include "ust/note_name.h"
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

// Walks the output line by line in the order the layout puts them.
class Reader {
  public:
    explicit Reader(const LineList& out) : out_(out) {}

    void Expect(std::string_view want, const char* what) {
        Check(at_ < out_.Count() && out_[at_] == want, what);
        ++at_;
    }
    void ExpectAll(const LineList& lines, const char* what) {
        for (std::size_t i = 0; i < lines.Count(); ++i) Expect(lines[i], what);
    }
    std::size_t At() const { return at_; }

  private:
    const LineList& out_;
    std::size_t at_ = 0;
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

    const LineList out = tovalune::BuildUst(in.list, options, in.header, in.body, BoinTable());
    std::string streamed;
    tovalune::WriteUst(in.list, options, in.header, in.body, BoinTable(),
                       [&streamed](std::string_view piece) { streamed.append(piece); });
    Check(streamed == out.Text(), "streaming gives the bytes of the list built in memory");
    Check(out.Count() == predicted, "the line count follows from the units and templates");
    Check(out[out.Count() - 1] == "[#TRACKEND]", "the last line is [#TRACKEND]");

    int pitch = tovalune::NoteNameToNum(options.noteName);
    if (pitch < 27 || pitch > 107) pitch = 65;
    const std::string noteNum = "NoteNum=" + std::to_string(pitch);

    Reader reader(out);
    reader.ExpectAll(in.header, "the header template's lines open the file");
    long counter = 0;
    for (const LineList& units : unitsOf) {
        const std::size_t count = units.Count();
        for (std::size_t j = 0; j < count; ++j) {
            reader.Expect(Head(counter++), "section heads run from [#0000] without a gap");
            reader.ExpectAll(in.body, "the body template's lines follow every head");
            std::string lyric = "Lyric=" + options.prefix;
            if (continuous && j > 0) {
                lyric += tovalune::LastVowel(BoinTable(), units[j - 1]) + " ";
            } else if (options.withDash) {
                lyric += "- ";
            }
            lyric.append(units[j]);
            lyric += options.suffix;
            reader.Expect(lyric, "the lyric joins prefix, dash or vowel, unit and suffix");
            reader.Expect(noteNum, "every note carries the pitch");
            if (continuous) {
                const char* envelope = j == 0           ? "Envelope=0,5,100,0,100,100,0,%,0,0,100"
                                       : j + 1 == count ? "Envelope=0,100,35,0,100,100,0,%,0"
                                                        : "Envelope=0,100,100,0,100,100,0,%,0";
                reader.Expect(envelope, "the envelope matches the unit's place in its line");
            }
        }
        reader.Expect(Head(counter++), "section heads run from [#0000] without a gap");
        reader.ExpectAll(in.body, "the body template's lines follow every head");
        reader.Expect("Lyric=\x83\x81\x83\x67\x83\x8D", "a closing note ends every line");
        reader.Expect("Envelope=0,0,35,0,100,100,0", "the closing note has its envelope");
        const std::string span = std::to_string(std::min<std::size_t>(480 * count, 3840));
        reader.Expect("PreUtterance=" + span, "the closing span is 480 per unit, at most 3840");
        reader.Expect("VoiceOverlap=" + span, "the closing span is 480 per unit, at most 3840");
        reader.Expect("NoteNum=" + std::to_string(pitch - 3), "the closing note is 3 lower");
    }
    reader.Expect("[#TRACKEND]", "the last line is [#TRACKEND]");
    Check(reader.At() == out.Count(), "nothing follows [#TRACKEND]");
    return 0;
}
