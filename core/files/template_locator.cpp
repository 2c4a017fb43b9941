/*
 * Turns a template name into the path to open and can copy installed samples into the user's
 * folder. DefaultTemplateSearch builds the folder list that the other functions take. FindTemplate
 * does the lookup, TemplatePath turns its empty result into an error that tells where it looked,
 * and LoadTemplate reads the path that comes out. Lookup and seeding share one test of presence,
 * so a name that seeding treats as taken is also one that a lookup finds.
 */
#include "core/files/template_locator.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/files/file_error.h"
#include "core/files/file_identity.h"
#include "core/files/file_source.h"
#include "core/files/line_list_file.h"
#include "core/files/platform/user_template_folder.h"
#include "core/files/safe_file_writer.h"
#include "core/files/utf8_path.h"

#ifndef TOVALUNE_TEMPLATES_FROM_BIN
#error "TOVALUNE_TEMPLATES_FROM_BIN must be defined by the build"
#endif

namespace tovalune {
namespace {

namespace fs = std::filesystem;

// Something other than a folder is there, following links: a dangling link holds nothing. Looked
// up by the platform's own call, which on Windows gives a long name the \\?\ form.
bool Holds(const fs::path& path) {
    const std::optional<FileFacts> facts = FactsOf(Utf8FromPath(path));
    return facts && facts->kind != FileKind::folder;
}

// An empty folder has to be turned away before the join: joined with a name it would give the bare
// name, which means the working folder. An absolute name replaces folder in the join and is looked
// up as itself.
std::optional<fs::path> InFolder(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::nullopt;
    fs::path path = PathFromUtf8(folder) / PathFromUtf8(name);
    if (!Holds(path)) return std::nullopt;
    return path;
}

}  // namespace

TemplateSearch DefaultTemplateSearch(const std::string& executablePath) {
    TemplateSearch search;
    search.userFolder = platform::UserTemplateFolder();
    search.seedUserFolder = platform::UserTemplatesAreSeeded();
    if (!executablePath.empty()) {
        const fs::path folder = PathFromUtf8(executablePath).parent_path();
        // Normalizing works on the text alone and follows no links: from /opt/t/bin/prog,
        // "../share/tovalune/templates" gives /opt/t/share/tovalune/templates.
        search.installedFolder =
            Utf8FromPath((folder / TOVALUNE_TEMPLATES_FROM_BIN).lexically_normal());
    }
    return search;
}

std::optional<std::string> FindTemplate(const TemplateSearch& search, std::string_view name) {
    // The name goes back as given, so a relative one stays tied to the working folder until it is
    // opened.
    if (Holds(PathFromUtf8(name))) return std::string(name);
    for (const std::string* folder : {&search.userFolder, &search.installedFolder}) {
        if (auto path = InFolder(*folder, name)) return Utf8FromPath(*path);
    }
    return std::nullopt;
}

std::string TemplatePath(const TemplateSearch& search, std::string_view name,
                         std::string_view option) {
    std::optional<std::string> path = FindTemplate(search, name);
    if (!path) {
        std::vector<std::string> folders;
        for (const std::string* folder : {&search.userFolder, &search.installedFolder}) {
            if (!folder->empty()) folders.push_back(*folder);
        }
        // With an error code, a working folder that cannot be read is passed on as an empty string
        // instead of an exception that would hide the missing template.
        std::error_code error;
        const fs::path working = fs::current_path(error);
        throw FileOpenError(
            std::string(name),
            TemplateNotFoundReason(error ? std::string() : Utf8FromPath(working), folders, option));
    }
    return std::move(*path);
}

std::string LoadTemplate(LineList& into, const TemplateSearch& search, std::string_view name,
                         std::string_view option) {
    std::string path = TemplatePath(search, name, option);
    LoadLineListFromFile(into, path);
    return path;
}

bool SeedUserTemplates(const TemplateSearch& search, const std::vector<std::string_view>& names) {
    if (!search.seedUserFolder || search.userFolder.empty() || search.installedFolder.empty()) {
        return false;
    }
    for (std::string_view name : names) {
        // One name found in either place stops the whole seeding: a user folder that holds only
        // the first of two names does not get the second. The separate loop settles this before
        // anything is copied.
        if (Holds(PathFromUtf8(name)) || InFolder(search.userFolder, name)) return false;
    }
    bool copied = false;
    for (std::string_view name : names) {
        const std::optional<fs::path> source = InFolder(search.installedFolder, name);
        if (!source) continue;
        // Read before the folder is created, so an unreadable first sample leaves no new folder
        // behind.
        const std::string bytes = ReadWholeFile(Utf8FromPath(*source));
        const fs::path target = PathFromUtf8(search.userFolder) / PathFromUtf8(name);
        std::error_code error;
        // A folder that already exists is no error, so this can run again for each name.
        fs::create_directories(PathFromUtf8(search.userFolder), error);
        if (error) throw FileCreateError(Utf8FromPath(target), error);
        // Checked again just before writing: a file that appeared meanwhile is the user's.
        if (Holds(target)) continue;
        try {
            // Overwrite::refuse covers the time between the check above and the write.
            SaveFileSafely(
                Utf8FromPath(target), [&bytes](FileSink& sink) { sink.Write(bytes); },
                Overwrite::refuse);
        } catch (const FileExistsError&) {
            continue;  // it appeared while this one was written
        }
        copied = true;
    }
    return copied;
}

}  // namespace tovalune
