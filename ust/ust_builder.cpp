#include "ust/ust_builder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "core/files/background_writer.h"
#include "core/files/safe_file_writer.h"
#include "core/reclist/mora_split.h"
#include "core/text/line_writer.h"
#include "ust/note_lyric.h"
#include "ust/note_name.h"

namespace tovalune {
namespace {

constexpr int kLowestPitch = 27;
constexpr int kHighestPitch = 107;
constexpr int kFallbackPitch = 65;
constexpr int kClosingNoteDrop = 3;  // the closing note sounds three semitones lower
constexpr int kTicksPerUnit = 480;
constexpr std::size_t kSpanSteps = kLongestSpanUnits + 1;  // 0, 480, ..., 3840

constexpr std::string_view kClosingLyric = "Lyric=\x83\x81\x83\x67\x83\x8D";  // メトロ
constexpr std::string_view kClosingEnvelope = "Envelope=0,0,35,0,100,100,0";
constexpr std::string_view kFirstEnvelope = "Envelope=0,5,100,0,100,100,0,%,0,0,100";
constexpr std::string_view kMiddleEnvelope = "Envelope=0,100,100,0,100,100,0,%,0";
constexpr std::string_view kLastEnvelope = "Envelope=0,100,35,0,100,100,0,%,0";
constexpr std::string_view kTrackEnd = "[#TRACKEND]";

// "key" + decimal number, without the locale.
SjisString KeyNumber(std::string_view key, long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    SjisString line(key);
    line.append(digits, end);
    return line;
}

// The section heads in order, "[#0000]" first: at least four digits, more past 9999. Counting in
// the text itself costs less than formatting a number for every note.
class SectionHeads {
  public:
    std::string_view Next() {
        current_ = text_;
        for (std::size_t i = text_.size() - 2;; --i) {  // the last digit, before "]"
            if (text_[i] != '9') {
                ++text_[i];
                break;
            }
            text_[i] = '0';
            if (i == kFirstDigit) {
                text_.insert(kFirstDigit, 1, '1');
                break;
            }
        }
        return current_;
    }

  private:
    static constexpr std::size_t kFirstDigit = 2;  // after "[#"
    SjisString text_ = "[#0000]";
    SjisString current_;
};

// A template's lines taken out of the list once, as every note repeats them, and their written
// form, which a writer takes as one block.
class TemplateLines {
  public:
    explicit TemplateLines(const LineList& list) {
        lines_.reserve(list.Count());
        for (std::size_t i = 0; i < list.Count(); ++i) lines_.push_back(list[i]);
        list.WriteTo([this](std::string_view piece) { written_.append(piece); });
    }
    const std::vector<std::string_view>& Lines() const { return lines_; }
    std::string_view Written() const { return written_; }

  private:
    std::vector<std::string_view> lines_;
    SjisString written_;
};

// Where the assembled lines go: a caller's sink, line by line.
class ToSink {
  public:
    explicit ToSink(UstLineSink& sink) : sink_(sink) {}
    void Line(std::string_view line) { sink_.Line(line); }
    void Lines(const TemplateLines& lines) {
        for (const std::string_view line : lines.Lines()) sink_.Line(line);
    }

  private:
    UstLineSink& sink_;
};

// Where the assembled lines go: straight into their written form.
class ToWriter {
  public:
    explicit ToWriter(LineWriter& writer) : writer_(writer) {}
    void Line(std::string_view line) { writer_.Line(line); }
    void Lines(const TemplateLines& lines) { writer_.WrittenLines(lines.Written()); }

  private:
    LineWriter& writer_;
};

template <class Out>
void Assemble(const LineList& input, const UstOptions& options, const TemplateLines& header,
              const TemplateLines& body, const TBoinTable& boinTable, Out& out) {
    int pitch = NoteNameToNum(options.noteName);
    if (pitch < kLowestPitch || pitch > kHighestPitch) pitch = kFallbackPitch;
    const bool continuous = options.mode == UstMode::continuous;

    const BoinIndex boinIndex(boinTable);
    const SjisString noteNumLine = KeyNumber("NoteNum=", pitch);
    const SjisString closingNoteNumLine = KeyNumber("NoteNum=", pitch - kClosingNoteDrop);
    std::array<SjisString, kSpanSteps> preUtterance;
    std::array<SjisString, kSpanSteps> voiceOverlap;
    for (std::size_t step = 0; step < kSpanSteps; ++step) {
        const auto span = static_cast<long long>(step) * kTicksPerUnit;
        preUtterance[step] = KeyNumber("PreUtterance=", span);
        voiceOverlap[step] = KeyNumber("VoiceOverlap=", span);
    }
    SectionHeads heads;
    LineList units;
    SjisString lyric;

    out.Lines(header);
    for (std::size_t n = 0; n < input.Count(); ++n) {
        SplitMora(input[n], units);
        const std::size_t unitCount = units.Count();
        for (std::size_t j = 0; j < unitCount; ++j) {
            out.Line(heads.Next());
            out.Lines(body);
            lyric.assign("Lyric=");
            AppendNoteLyric(lyric, options, boinIndex, units, j);
            out.Line(lyric);
            out.Line(noteNumLine);
            if (continuous) {
                if (j == 0) {
                    out.Line(kFirstEnvelope);
                } else if (j + 1 == unitCount) {
                    out.Line(kLastEnvelope);
                } else {
                    out.Line(kMiddleEnvelope);
                }
            }
        }
        out.Line(heads.Next());
        out.Lines(body);
        out.Line(kClosingLyric);
        out.Line(kClosingEnvelope);
        const std::size_t step = std::min(unitCount, kSpanSteps - 1);
        out.Line(preUtterance[step]);
        out.Line(voiceOverlap[step]);
        out.Line(closingNoteNumLine);
    }
    out.Line(kTrackEnd);
}

class ListSink final : public UstLineSink {
  public:
    explicit ListSink(LineList& lines) : lines_(lines) {}
    void Line(std::string_view line) override { lines_.Add(line); }

  private:
    LineList& lines_;
};

}  // namespace

void BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable, UstLineSink& sink) {
    ToSink out(sink);
    Assemble(input, options, TemplateLines(header), TemplateLines(body), boinTable, out);
}

LineList BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
                  const LineList& body, const TBoinTable& boinTable) {
    LineList lines;
    ListSink sink(lines);
    BuildUst(input, options, header, body, boinTable, sink);
    return lines;
}

void WriteUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable,
              const std::function<void(std::string_view)>& write) {
    LineWriter writer(write);
    ToWriter out(writer);
    Assemble(input, options, TemplateLines(header), TemplateLines(body), boinTable, out);
    writer.Finish();
}

void SaveUstToFile(const std::string& path, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable,
                   Overwrite overwrite) {
    SaveFileSafely(
        path,
        [&](FileSink& file) {
            // The file is written while the next lines are assembled.
            BackgroundWriter background([&file](std::string_view block) { file.Write(block); });
            WriteUst(input, options, header, body, boinTable,
                     [&background](std::string_view piece) { background.Write(piece); });
            background.Finish();
        },
        overwrite);
}

}  // namespace tovalune
