#pragma once
// The window as the plugin shows it inside UTAU or OpenUtau: the program's window, whose ust作成
// puts the notes into the editor's temporary file instead of a UST file.

#include <memory>
#include <string>

#include "core/files/template_locator.h"
#include "ui/main_form.h"

namespace tovalune {

// The plugin's caption: the window's, and that it is the plugin.
std::string PluginCaption();

// Makes and shows the window (its templates found through templates, as the window's are) with
// an empty editor and the plugin's caption, then reads the plugin file at path (UTF-8). A file
// that is refused (see ReadPluginFile; a read-only one too) is reported in the error box and left
// as it is; ust作成 then reads it again before anything else. ust作成 writes the notes of the
// editor's lines after the selected ones (see SavePluginReply) and closes the window; any failure
// leaves the file as it was and the window open.
std::unique_ptr<TForm1> StartPluginWindow(const std::string& path, TemplateSearch templates);

}  // namespace tovalune
