#pragma once
// Assembling the lines of a UST file from a recording list, and writing them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/files/safe_file_writer.h"
#include "core/reclist/boin_table.h"
#include "core/text/line_list.h"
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

// Hands the UST's lines to sink: the header template's lines; then for each input line one note
// section per unit (head "[#0000]" numbered on from 0, the body template's lines, "Lyric=",
// "NoteNum=" and in continuous mode an envelope) and one closing note; then "[#TRACKEND]".
// The closing note is its head, the body template's lines, "Lyric=メトロ",
// "Envelope=0,0,35,0,100,100,0", "PreUtterance=" and "VoiceOverlap=" both 480 per unit of the
// line (at most 3840), and "NoteNum=" three below the notes' pitch; its "Length=" is the body
// template's. A note name giving a pitch below 27 or above 107 gives 65. Any input is accepted.
void BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable, UstLineSink& sink);

// The same lines, collected into a list.
LineList BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
                  const LineList& body, const TBoinTable& boinTable);

// Hands the UST's bytes (every line followed by CR LF) to write in large pieces, in order, as
// they are assembled. An exception from write passes through and ends the work.
void WriteUst(const LineList& input, const UstOptions& options, const LineList& header,
              const LineList& body, const TBoinTable& boinTable,
              const std::function<void(std::string_view)>& write);

// Writes the UST's bytes to path as they are assembled, never holding the whole file, through
// SaveFileSafely: on any failure path keeps its former content, no temporary file is left and
// FileCreateError naming path as given is thrown; a file there is replaced only with
// Overwrite::allow (FileExistsError otherwise).
void SaveUstToFile(const std::string& path, const LineList& input, const UstOptions& options,
                   const LineList& header, const LineList& body, const TBoinTable& boinTable,
                   Overwrite overwrite);

}  // namespace tovalune
