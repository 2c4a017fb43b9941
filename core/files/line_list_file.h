#pragma once
// Reading a LineList from a file or a text being read, and saving one, by the list's rules (see
// core/text/line_list.h) and the reader's encodings (see core/text/text_reader.h).

#include <string>

#include "core/text/line_list.h"
#include "core/text/text_encoding.h"
#include "core/text/text_reader.h"

namespace tovalune {

// Reads the file in the encoding that choice and its bytes give (see TextReader), converts UTF-8
// and UTF-16 to Shift-JIS and applies the reading rules; replaces the content of into and returns
// the encoding. Throws FileOpenError naming path as given when the file cannot be opened or read,
// and TextDecodeError when its text cannot be read in its encoding or holds a character without a
// Shift-JIS form; into then keeps its former content.
//   LineList list; LoadLineListFromFile(list, "reclist.txt");  // TextEncoding::shiftJis, say
TextEncoding LoadLineListFromFile(LineList& into, const std::string& path,
                                  EncodingChoice choice = EncodingChoice::automatic);

// The same for the rest of a text being read (standard input, say); throws as
// LoadLineListFromFile, naming reader.Name().
TextEncoding LoadLineListFrom(LineList& into, TextReader& reader);

// Writes the file by the writing rules, replacing one that is there, without ever destroying its
// former content: see SaveFileSafely. Throws FileCreateError naming path as given.
void SaveLineListToFile(const LineList& lines, const std::string& path);

}  // namespace tovalune
