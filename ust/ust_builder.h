#pragma once
// Assembling the lines of a UST file from a recording list, and writing them.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/files/safe_file_writer.h"
#include "core/reclist/boin_table.h"
#include "core/text/lifetime_bound.h"
#include "core/text/line_list.h"
#include "core/text/sjis_string.h"
#include "ust/ust_options.h"

namespace tovalune {

// The templates' file names: the lines before the first note, and the lines at the top of every
// note.
inline constexpr std::string_view kHeaderTemplateName = "temp_header.txt";
inline constexpr std::string_view kBodyTemplateName = "temp_body.txt";

// The closing note's span grows by 480 ticks with each unit of its line up to this many units
// (3840 ticks); a longer line gets no longer span.
inline constexpr std::size_t kLongestSpanUnits = 8;

// Receives the lines of a UST as they are assembled, in order.
class UstLineSink {
  public:
    virtual ~UstLineSink() = default;
    // The line's bytes are valid only during the call. An exception passes through BuildUst.
    virtual void Line(std::string_view line) = 0;
};

// A template's lines as every note repeats them, held once: in their written form, each line
// followed by CR LF.
class UstTemplate {
  public:
    UstTemplate() = default;
    explicit UstTemplate(const LineList& lines);

    // Adds a line, which holds no CR or LF (a line of a text read by the reading rules).
    void Add(std::string_view line);
    std::size_t Count() const { return count_; }
    // The lines, each followed by CR LF.
    std::string_view Written() const { return written_; }
    // Line i (0-based), found by walking the lines before it.
    std::string_view operator[](std::size_t i) const;

  private:
    SjisString written_;
    std::size_t count_ = 0;
};

// Hands the UST's lines to sink: the header template's lines; then for each input line one note
// section per unit (head "[#0000]" numbered on from 0, the body template's lines, "Lyric=",
// "NoteNum=" and in continuous mode an envelope) and one closing note; then "[#TRACKEND]".
// The closing note is its head, the body template's lines, "Lyric=メトロ",
// "Envelope=0,0,35,0,100,100,0", "PreUtterance=" and "VoiceOverlap=" both 480 per unit of the
// line (at most 3840), and "NoteNum=" three below the notes' pitch; its "Length=" is the body
// template's. A note name giving a pitch below 27 or above 107 gives 65. Any templates are
// accepted; a prefix or suffix that BreaksLyricLine (see ust/lyric_affix.h) throws
// std::invalid_argument before any line is handed on, as the front ends refuse it first. A list
// line that BreaksLyricLine throws TovaluneError naming it by ListLinePlace (改行（CR、LF）と NUL
// は使えません（リストの 3 行目）) before any of its notes is handed on; the lines of the list
// lines before it have been.
void BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable, UstLineSink& sink);

// The same lines, collected into a list.
LineList BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
                  const LineList& body, const TBoinTable& boinTable);

// Writes a UST as BuildUst assembles it, a line of the list at a time, so that the list need not
// be held: its bytes (every line followed by CR LF) go to write in large pieces, in order. The
// header goes out with the first list line, or at Finish for an empty list.
// - The writer keeps its own copy of the options; header, body and boinTable are kept by
//   reference and must outlive it.
// - Throws std::invalid_argument for a prefix or suffix as BuildUst does, and from Line
//   TovaluneError for a list line as BuildUst does, counting the lines given from 1.
// - An exception from write passes through.
class UstWriter {
  public:
    UstWriter(UstOptions options, const UstTemplate& header TOVALUNE_LIFETIME_BOUND,
              const UstTemplate& body TOVALUNE_LIFETIME_BOUND,
              const TBoinTable& boinTable TOVALUNE_LIFETIME_BOUND,
              std::function<void(std::string_view)> write);
    ~UstWriter();
    UstWriter(const UstWriter&) = delete;
    UstWriter& operator=(const UstWriter&) = delete;

    // The notes of the next line of the list.
    void Line(std::string_view line);
    // Writes "[#TRACKEND]" and hands on what is still gathered; call it once, after the last line.
    void Finish();

  private:
    class State;
    std::unique_ptr<State> state_;
};

// Hands the UST's bytes (every line followed by CR LF) to write in large pieces, in order, as
// they are assembled. An exception from write passes through and ends the work.
void WriteUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable,
              const std::function<void(std::string_view)>& write);

// Writes the UST's bytes to path as they are assembled, never holding the whole file, through
// SaveFileSafely: on any failure path keeps its former content, no temporary file is left and
// FileCreateError naming path as given is thrown; a file there is replaced only with
// Overwrite::allow (FileExistsError otherwise). A list line refused as BuildUst refuses it
// throws that TovaluneError, the former content kept as well.
void SaveUstToFile(const std::string& path, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable,
                   Overwrite overwrite);
// The same to the target a front end looked at (see InspectSaveTarget), which the save writes
// only if it is still what was found there.
void SaveUstToFile(const SaveTarget& target, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable,
                   Overwrite overwrite);

}  // namespace tovalune
