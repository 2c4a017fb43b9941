#pragma once
// The reply a plugin writes into the editor's temporary file: the notes of a list after the
// selected ones.
//
// The editor applies whatever differs in the file once the plugin ends, so the reply changes
// nothing the editor gave: every section goes back with its bytes and line endings, and the new
// notes are "[#INSERT]" sections after the last numbered one (the selected notes).

#include <string>

#include "core/reclist/boin_table.h"
#include "core/text/line_list.h"
#include "core/text/sjis_string.h"
#include "ust/plugin_file.h"
#include "ust/ust_options.h"

namespace tovalune {

// The inserted notes' lines for list, the lines BuildUst gives without a header template: each
// note's head becomes "[#INSERT]", the closing "[#TRACKEND]" is left out. Lines of body whose
// key is "Tempo" are left out, since the editor would change the song's tempo from there on.
// Throws TovaluneError with PluginBodyLineMessage for a body line without "=" or with "[#" in
// it (the editor would reject the whole reply), and with kPluginNoNotesMessage when list gives
// no note; std::invalid_argument as BuildUst does.
LineList PluginInsertLines(const LineList& list, const UstOptions& options, const LineList& body,
                           const TBoinTable& boinTable);

// The reply: the file's bytes with insertLines (each followed by the file's line break) after
// the last numbered section; when the selection is one rest (Lyric "R" or "r") its header
// becomes "[#DELETE]", so that the notes take its place.
SjisString PluginReply(const PluginFile& file, const LineList& insertLines);

// Replaces the file at path (UTF-8) with PluginReply through SaveFileSafely: on any failure it
// keeps its bytes and FileCreateError naming path is thrown.
void SavePluginReply(const std::string& path, const PluginFile& file, const LineList& insertLines);

}  // namespace tovalune
