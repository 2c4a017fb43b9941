#pragma once
// Cleaning a recording list before a UST is made from it.

#include "core/line_list.h"

namespace tovalune {

// Rewrites lines so that they hold double-byte characters only, one recording per line: every
// half-width blank (0x20) or full-width blank ("　", 0x8140) at a character boundary ends the
// line there and the rest becomes the next line; every other single-byte character is dropped;
// every double-byte character but the full-width blank stays (a blank that is the second byte of
// a character is part of it). A line other than the last that ends in a blank is followed by a
// new empty line; the last line's empty rest after a final blank is not added. Empty lines stay.
// Linear in the size of the list; cleaning a clean list changes nothing.
void CleanList(LineList& lines);

}  // namespace tovalune
