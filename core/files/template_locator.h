#pragma once
// Where the UST templates are found: the working folder, then the user's template folder, then
// the templates installed with the program, each template on its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/executable_path.h"
#include "core/text/line_list.h"

namespace tovalune {

// The folders searched after the working folder. An empty folder name is not searched.
struct TemplateSearch {
    std::string userFolder;       // the user's own, editable templates
    std::string installedFolder;  // the samples installed with the program
    // Whether SeedUserTemplates copies the samples into userFolder: where the installed ones
    // cannot be edited (a system folder), not where the user edits them in place (a portable
    // folder).
    bool seedUserFolder = true;
};

// The search for a program at executablePath: userFolder is $XDG_CONFIG_HOME/tovalune, or
// $HOME/.config/tovalune when XDG_CONFIG_HOME is unset, empty or relative (empty when HOME is
// unset or empty too), and on Windows %APPDATA%\tovalune (see platform::UserTemplateFolder);
// installedFolder is <executable's folder>/../share/tovalune/templates, and on Windows
// <executable's folder>\templates (empty when executablePath is empty); seedUserFolder as
// platform::UserTemplatesAreSeeded says.
TemplateSearch DefaultTemplateSearch(const std::string& executablePath);

// The path to open for the template name: name itself when the working folder holds it, else the
// user folder's file, else the installed one; nullopt when none holds it. A place holds the name
// when something other than a folder is there; a file found but unreadable is still returned,
// so that opening it reports it rather than quietly taking another place's.
std::optional<std::string> FindTemplate(const TemplateSearch& search, std::string_view name);

// The path FindTemplate gives for name. Throws FileOpenError naming the bare name when no place
// holds it, with a second line that lists the folders looked in and says what to do: put it in
// one of them, or, when option is given (the command line's "--header"), name a file with that
// option.
std::string TemplatePath(const TemplateSearch& search, std::string_view name,
                         std::string_view option = {});

// Reads the template found by TemplatePath into `into` by the reading rules and returns its path.
// Throws FileOpenError naming the path found when that cannot be read, or as TemplatePath does
// when no place holds it; `into` then keeps its former content.
std::string LoadTemplate(LineList& into, const TemplateSearch& search, std::string_view name,
                         std::string_view option = {});

// Gives a first-time user templates to edit: when neither the working folder nor the user folder
// holds any of names, copies each of them that the installed folder holds into the user folder
// (created when missing), byte for byte. Never replaces a file. Returns whether anything was
// copied (false too when either folder is not set, or seedUserFolder is false). Throws
// FileOpenError naming the installed file when it cannot be read, or FileCreateError naming the
// user file when it cannot be written; no half-written copy is left behind.
bool SeedUserTemplates(const TemplateSearch& search, const std::vector<std::string_view>& names);

}  // namespace tovalune
