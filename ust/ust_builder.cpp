/*
 * Turns the lines of a recording list into UST note sections, through one assembler that serves
 * two kinds of output. BuildUst gives it a sink that takes line after line, while UstWriter gives
 * it a LineWriter, where a template goes in as one ready block. WriteUst drives UstWriter over a
 * whole list, and SaveUstToFile runs WriteUst inside SaveFileSafely. The header lines go out
 * first, then the sections of each list line, then the end mark. Section numbering and the count
 * of list lines live in the assembler, so one assembler makes one UST.
 */
#include "ust/ust_builder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/files/background_writer.h"
#include "core/files/safe_file_writer.h"
#include "core/reclist/mora_split.h"
#include "core/text/core_messages.h"
#include "core/text/line_writer.h"
#include "core/text/tovalune_error.h"
#include "ust/lyric_affix.h"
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
    // A long long takes at most 20 characters with its sign, so the conversion always fits and its
    // error code needs no look.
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
    // text_ runs one head ahead of the one returned. The view points into current_, so it holds
    // only until the next call.
    std::string_view Next() {
        current_ = text_;
        // Adds one with carry, from the right: "[#0009]" turns its 9 to 0 and the digit before it
        // to 1, giving "[#0010]". In "[#9999]" the carry passes the first digit, so a 1 is put in
        // front of the zeros: "[#10000]".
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

// Where the assembled lines go: a caller's sink, line by line.
class ToSink {
  public:
    explicit ToSink(UstLineSink& sink TOVALUNE_LIFETIME_BOUND) : sink_(sink) {}
    void Line(std::string_view line) { sink_.Line(line); }
    void Lines(const UstTemplate& lines) {
        std::string_view rest = lines.Written();
        while (!rest.empty()) {
            const std::size_t end = rest.find('\r');
            sink_.Line(rest.substr(0, end));
            // Skips the CR just found and its LF. The written form ends every line with CR LF, so
            // the search finds a CR as long as rest is not empty.
            rest.remove_prefix(end + 2);
        }
    }

  private:
    UstLineSink& sink_;
};

// Where the assembled lines go: straight into their written form.
class ToWriter {
  public:
    explicit ToWriter(LineWriter& writer TOVALUNE_LIFETIME_BOUND) : writer_(writer) {}
    void Line(std::string_view line) { writer_.Line(line); }
    // The block already has its line ends, so it is passed on whole with no search for them; this
    // runs once per note.
    void Lines(const UstTemplate& lines) { writer_.WrittenLines(lines.Written()); }

  private:
    LineWriter& writer_;
};

void RefuseLineBreakingAffixes(const UstOptions& options) {
    if (BreaksLyricLine(options.prefix) || BreaksLyricLine(options.suffix)) {
        throw std::invalid_argument("a prefix or suffix holds a CR, an LF or a NUL");
    }
}

// A list line with a CR, an LF or a NUL would end its "Lyric=" line early and put the rest of
// it into the UST as lines of its own; number counts from 1.
void RefuseLineBreakingLine(std::string_view line, std::size_t number) {
    if (BreaksLyricLine(line)) throw TovaluneError(LyricLineBreakMessage(ListLinePlace(number)));
}

// The notes of one list line after another, into out.
template <class Out>
class Assembler {
  public:
    Assembler(UstOptions options, const UstTemplate& body TOVALUNE_LIFETIME_BOUND,
              const TBoinTable& boinTable TOVALUNE_LIFETIME_BOUND, Out& out TOVALUNE_LIFETIME_BOUND)
        : options_(std::move(options)),
          body_(body),
          boinIndex_(boinTable),
          continuous_(options_.mode == UstMode::continuous),
          out_(out) {
        // Reads options_, not the parameter, which has been moved from by now. continuous_ reads
        // options_ too, which works because options_ is declared before it.
        RefuseLineBreakingAffixes(options_);
        int pitch = NoteNameToNum(options_.noteName);
        // The range applies to the notes' own pitch. The closing note may lie below it: pitch 27
        // gives a closing note of 24, and the fallback 65 gives 62.
        if (pitch < kLowestPitch || pitch > kHighestPitch) pitch = kFallbackPitch;
        noteNumLine_ = KeyNumber("NoteNum=", pitch);
        closingNoteNumLine_ = KeyNumber("NoteNum=", pitch - kClosingNoteDrop);
        // These lines depend only on the capped unit count, so all of them are made once here:
        // step 3 gives "PreUtterance=1440" and "VoiceOverlap=1440".
        for (std::size_t step = 0; step < kSpanSteps; ++step) {
            const auto span = static_cast<long long>(step) * kTicksPerUnit;
            preUtterance_[step] = KeyNumber("PreUtterance=", span);
            voiceOverlap_[step] = KeyNumber("VoiceOverlap=", span);
        }
    }

    void Line(std::string_view line) {
        // The units are walked as views into the line, one ahead to know the last: a line of
        // millions of units costs no more than the line.
        RefuseLineBreakingLine(line, ++lineNumber_);
        MoraUnits units(line);
        std::string_view unit;
        std::string_view next;
        // Starts empty for every list line, so a line's first unit never joins the last unit of
        // the line before. Like unit and next it views into line, whose bytes must stay in place
        // during the call.
        std::optional<std::string_view> before;
        std::size_t unitCount = 0;
        for (bool more = units.Next(unit); more; ++unitCount) {
            // Reading ahead makes more false exactly while the last unit is being written. A line
            // without units skips the loop and gives only its closing note.
            more = units.Next(next);
            out_.Line(heads_.Next());
            out_.Lines(body_);
            lyric_.assign("Lyric=");
            AppendNoteLyric(lyric_, options_, boinIndex_, unit, before);
            out_.Line(lyric_);
            out_.Line(noteNumLine_);
            if (continuous_) {
                // Tested before the last-unit case, so a line's only unit gets the first envelope.
                // Three units get first, middle and last.
                if (unitCount == 0) {
                    out_.Line(kFirstEnvelope);
                } else if (!more) {
                    out_.Line(kLastEnvelope);
                } else {
                    out_.Line(kMiddleEnvelope);
                }
            }
            before = unit;
            unit = next;
        }
        out_.Line(heads_.Next());
        out_.Lines(body_);
        out_.Line(kClosingLyric);
        out_.Line(kClosingEnvelope);
        // The cap keeps the index inside the arrays: 0 units give a span of 0, 3 give 1440, and 12
        // use step 8, which is 3840.
        const std::size_t step = std::min(unitCount, kSpanSteps - 1);
        out_.Line(preUtterance_[step]);
        out_.Line(voiceOverlap_[step]);
        out_.Line(closingNoteNumLine_);
    }

    void End() { out_.Line(kTrackEnd); }

  private:
    const UstOptions options_;
    // Held by reference, as is out_, so both must outlive the assembler.
    const UstTemplate& body_;
    const BoinIndex boinIndex_;
    const bool continuous_;
    Out& out_;
    SjisString noteNumLine_;
    SjisString closingNoteNumLine_;
    std::array<SjisString, kSpanSteps> preUtterance_;
    std::array<SjisString, kSpanSteps> voiceOverlap_;
    SectionHeads heads_;
    std::size_t lineNumber_ = 0;
    SjisString lyric_;
};

class ListSink final : public UstLineSink {
  public:
    explicit ListSink(LineList& lines TOVALUNE_LIFETIME_BOUND) : lines_(lines) {}
    void Line(std::string_view line) override { lines_.Add(line); }

  private:
    LineList& lines_;
};

}  // namespace

UstTemplate::UstTemplate(const LineList& lines) {
    lines.WriteTo([this](std::string_view piece) { written_.append(piece); });
    count_ = lines.Count();
}

void UstTemplate::Add(std::string_view line) {
    written_.append(line);
    written_.append("\r\n");
    ++count_;
}

std::string_view UstTemplate::operator[](std::size_t i) const {
    std::string_view rest = Written();
    // Each step drops one line with its CR LF: in "a\r\nbc\r\n" with i = 1 the CR is at 1, three
    // bytes go, and "bc" is returned. i must be below Count(), since every step counts on finding
    // a CR.
    for (; i > 0; --i) rest.remove_prefix(rest.find('\r') + 2);
    return rest.substr(0, rest.find('\r'));
}

void BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable, UstLineSink& sink) {
    RefuseLineBreakingAffixes(options);
    ToSink out(sink);
    const UstTemplate bodyLines(body);
    // Built before the header is handed on, so that options it refuses throw while the sink has
    // received nothing. bodyLines is a named local because the assembler refers to it until End.
    Assembler<ToSink> assembler(options, bodyLines, boinTable, out);
    out.Lines(UstTemplate(header));
    for (std::size_t n = 0; n < input.Count(); ++n) assembler.Line(input[n]);
    assembler.End();
}

LineList BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
                  const LineList& body, const TBoinTable& boinTable) {
    LineList lines;
    ListSink sink(lines);
    BuildUst(input, options, header, body, boinTable, sink);
    return lines;
}

// The members form a chain: writer_ is made from write_, out_ refers to writer_, and assembler_
// refers to out_. Their declaration order is therefore the order they must be built in, and a
// State must stay where it was made.
class UstWriter::State {
  public:
    State(UstOptions options, const UstTemplate& header TOVALUNE_LIFETIME_BOUND,
          const UstTemplate& body TOVALUNE_LIFETIME_BOUND,
          const TBoinTable& boinTable TOVALUNE_LIFETIME_BOUND,
          std::function<void(std::string_view)> write)
        : header_(header),
          write_(std::move(write)),
          writer_(write_),
          out_(writer_),
          assembler_(std::move(options), body, boinTable, out_) {}

    void Line(std::string_view line) {
        // Comes before the line is checked, so the header has gone to the writer even when the
        // first list line is refused.
        Start();
        assembler_.Line(line);
    }

    void Finish() {
        // Puts out the header when no line was given, so an empty list still yields the header and
        // the end mark.
        Start();
        assembler_.End();
        writer_.Finish();
    }

  private:
    void Start() {
        if (started_) return;
        // Set before the header is written, so a call after a failed write does not send the
        // header again.
        started_ = true;
        out_.Lines(header_);
    }

    const UstTemplate& header_;
    std::function<void(std::string_view)> write_;
    LineWriter writer_;
    ToWriter out_;
    Assembler<ToWriter> assembler_;
    bool started_ = false;
};

UstWriter::UstWriter(UstOptions options, const UstTemplate& header, const UstTemplate& body,
                     const TBoinTable& boinTable, std::function<void(std::string_view)> write)
    : state_(
          std::make_unique<State>(std::move(options), header, body, boinTable, std::move(write))) {}

// Defined here because unique_ptr can delete a State only where that class is complete.
UstWriter::~UstWriter() = default;

void UstWriter::Line(std::string_view line) { state_->Line(line); }

void UstWriter::Finish() { state_->Finish(); }

void WriteUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable,
              const std::function<void(std::string_view)>& write) {
    // Both templates are declared before the writer, which keeps references to them, and so are
    // destroyed after it.
    const UstTemplate headerLines(header);
    const UstTemplate bodyLines(body);
    UstWriter writer(options, headerLines, bodyLines, boinTable, write);
    for (std::size_t n = 0; n < input.Count(); ++n) writer.Line(input[n]);
    writer.Finish();
}

void SaveUstToFile(const std::string& path, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable,
                   Overwrite overwrite) {
    // Checked before the path is looked at, so a bad prefix or suffix is reported ahead of any
    // problem with the file.
    RefuseLineBreakingAffixes(options);
    SaveUstToFile(InspectSaveTarget(path, {}), input, options, header, body, boinTable, overwrite);
}

void SaveUstToFile(const SaveTarget& target, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable,
                   Overwrite overwrite) {
    // Repeated for callers that bring their own target. Thrown here, the exception leaves before
    // SaveFileSafely is entered.
    RefuseLineBreakingAffixes(options);
    SaveFileSafely(
        target,
        [&](FileSink& file) {
            // The file is written while the next lines are assembled.
            BackgroundWriter background([&file](std::string_view block) { file.Write(block); });
            WriteUst(input, options, header, body, boinTable,
                     [&background](std::string_view piece) { background.Write(piece); });
            // Reached only when every line was assembled. If WriteUst throws, for instance on a
            // refused list line, the exception leaves the callback without this call, and
            // SaveFileSafely sees the failure.
            background.Finish();
        },
        overwrite);
}

}  // namespace tovalune
