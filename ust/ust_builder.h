#pragma once
// Assembling the lines of a UST file from a recording list.

#include "core/boin_table.h"
#include "core/line_list.h"
#include "ust/ust_options.h"

namespace tovalune {

// The UST's lines: the header template's lines; then for each input line one note section per
// unit (head "[#0000]" numbered on from 0, the body template's lines, "Lyric=", "NoteNum=" and in
// continuous mode an envelope) and one closing note "メトロ"; then "[#TRACKEND]". A note name
// giving a pitch below 27 or above 107 gives 65. Any input is accepted.
LineList BuildUst(const LineList& input, const UstOptions& options, const LineList& header,
                  const LineList& body, const TBoinTable& boinTable);

}  // namespace tovalune
