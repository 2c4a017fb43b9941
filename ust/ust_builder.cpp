#include "ust/ust_builder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/kana_vowel.h"
#include "core/line_writer.h"
#include "core/mora_split.h"
#include "core/safe_file_writer.h"
#include "ust/note_name.h"

namespace tovalune {
namespace {

constexpr int kLowestPitch = 27;
constexpr int kHighestPitch = 107;
constexpr int kFallbackPitch = 65;
constexpr int kClosingNoteDrop = 3;  // the closing note sounds three semitones lower
constexpr int kTicksPerUnit = 480;
constexpr int kLongestSpan = 3840;

constexpr std::string_view kDash = "- ";
constexpr std::string_view kClosingLyric = "Lyric=\x83\x81\x83\x67\x83\x8D";  // メトロ
constexpr std::string_view kClosingEnvelope = "Envelope=0,0,35,0,100,100,0";
constexpr std::string_view kFirstEnvelope = "Envelope=0,5,100,0,100,100,0,%,0,0,100";
constexpr std::string_view kMiddleEnvelope = "Envelope=0,100,100,0,100,100,0,%,0";
constexpr std::string_view kLastEnvelope = "Envelope=0,100,35,0,100,100,0,%,0";
constexpr std::string_view kTrackEnd = "[#TRACKEND]";

// Builds "key" + decimal number without the locale.
std::string_view KeyNumber(SjisString& buffer, std::string_view key, long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    buffer.assign(key);
    buffer.append(digits, end);
    return buffer;
}

// "[#0000]": at least four digits, more past 9999.
std::string_view SectionHead(SjisString& buffer, long long counter) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, counter).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    buffer.assign("[#");
    if (length < 4) buffer.append(4 - length, '0');
    buffer.append(digits, end);
    buffer.push_back(']');
    return buffer;
}

void AppendAll(UstLineSink& out, const LineList& lines) {
    for (std::size_t i = 0; i < lines.Count(); ++i) out.Line(lines[i]);
}

class ListSink final : public UstLineSink {
  public:
    explicit ListSink(LineList& lines) : lines_(lines) {}
    void Line(std::string_view line) override { lines_.Add(line); }

  private:
    LineList& lines_;
};

class WriterSink final : public UstLineSink {
  public:
    explicit WriterSink(LineWriter& writer) : writer_(writer) {}
    void Line(std::string_view line) override { writer_.Line(line); }

  private:
    LineWriter& writer_;
};

}  // namespace

void BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable, UstLineSink& out) {
    int pitch = NoteNameToNum(options.noteName);
    if (pitch < kLowestPitch || pitch > kHighestPitch) pitch = kFallbackPitch;
    const bool continuous = options.mode == UstMode::continuous;

    const BoinIndex boinIndex(boinTable);
    AppendAll(out, header);
    LineList units;
    SjisString scratch;
    SjisString noteNumLine(KeyNumber(scratch, "NoteNum=", pitch));
    SjisString closingNoteNumLine(KeyNumber(scratch, "NoteNum=", pitch - kClosingNoteDrop));
    long long counter = 0;
    for (std::size_t n = 0; n < input.Count(); ++n) {
        SplitMora(input[n], units);
        const std::size_t unitCount = units.Count();
        for (std::size_t j = 0; j < unitCount; ++j) {
            out.Line(SectionHead(scratch, counter++));
            AppendAll(out, body);
            const std::string_view unit = units[j];
            scratch.assign("Lyric=");
            scratch.append(options.prefix);
            if (continuous && j > 0) {
                scratch.append(LastVowel(boinIndex, units[j - 1]));
                scratch.push_back(' ');
            } else if (options.withDash) {
                scratch.append(kDash);
            }
            scratch.append(unit);
            scratch.append(options.suffix);
            out.Line(scratch);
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
        out.Line(SectionHead(scratch, counter++));
        AppendAll(out, body);
        out.Line(kClosingLyric);
        out.Line(kClosingEnvelope);
        const long long span =
            std::min(static_cast<long long>(kTicksPerUnit) * static_cast<long long>(unitCount),
                     static_cast<long long>(kLongestSpan));
        out.Line(KeyNumber(scratch, "PreUtterance=", span));
        out.Line(KeyNumber(scratch, "VoiceOverlap=", span));
        out.Line(closingNoteNumLine);
    }
    out.Line(kTrackEnd);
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
    WriterSink sink(writer);
    BuildUst(input, options, header, body, boinTable, sink);
    writer.Finish();
}

void SaveUstToFile(const std::string& path, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable) {
    SaveFileSafely(path, [&](FileSink& file) {
        WriteUst(input, options, header, body, boinTable,
                 [&file](std::string_view piece) { file.Write(piece); });
    });
}

}  // namespace tovalune
