/*
 * Finds template files and gives the user copies of the installed ones. DefaultTemplateSearch
 * works out the user's and the installed folder from the environment and the executable's path; a
 * folder left empty is skipped by the lookups. FindTemplate tries the name as given, then the
 * user's folder, then the installed one, and LoadTemplate passes the result to a LineList.
 * SeedUserTemplates copies from the installed folder to the user's, which later lookups reach
 * first.
 */
#include "core/template_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/file_error.h"
#include "core/file_source.h"
#include "core/safe_file_writer.h"

#ifndef TOVALUNE_TEMPLATES_FROM_BIN
#error "TOVALUNE_TEMPLATES_FROM_BIN must be defined by the build"
#endif

namespace tovalune {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUserFolderName = "tovalune";

// An unset variable and one set to nothing both give the empty string, so callers need a single
// test.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Something other than a folder is there, following links: a dangling link holds nothing.
bool Holds(const fs::path& path) {
    // With an error_code, status reports a failure here instead of throwing, and a missing file
    // just fails the exists test.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

std::optional<fs::path> InFolder(const std::string& folder, std::string_view name) {
    // Joined with an empty folder, name would stay as it is and be looked up in the working
    // folder.
    if (folder.empty()) return std::nullopt;
    fs::path path = fs::path(folder) / name;
    if (!Holds(path)) return std::nullopt;
    return path;
}

std::string ReadWhole(const fs::path& path) {
    FileByteSource source(path.string());
    std::string bytes;
    std::vector<char> buffer(std::size_t{1} << 16);
    // Reads up to 65536 bytes at a time until Read gives 0; only the got bytes are appended, as a
    // piece may be shorter than the buffer.
    for (std::size_t got; (got = source.Read(buffer.data(), buffer.size())) > 0;) {
        bytes.append(buffer.data(), got);
    }
    return bytes;
}

}  // namespace

TemplateSearch DefaultTemplateSearch(const std::string& executablePath) {
    TemplateSearch search;
    // A relative XDG_CONFIG_HOME is invalid by the XDG base directory rules and is ignored.
    const fs::path xdg = Environment("XDG_CONFIG_HOME");
    const std::string home = Environment("HOME");
    // An unset XDG_CONFIG_HOME gives an empty path, which is not absolute, so HOME is tried:
    // /home/u gives /home/u/.config/tovalune. With neither, userFolder stays empty.
    if (xdg.is_absolute()) {
        search.userFolder = (xdg / kUserFolderName).string();
    } else if (!home.empty()) {
        search.userFolder = (fs::path(home) / ".config" / kUserFolderName).string();
    }
    if (!executablePath.empty()) {
        const fs::path folder = fs::path(executablePath).parent_path();
        // Folds ".." by text alone, without touching the disk: /opt/bin joined with ../share would
        // become /opt/share.
        search.installedFolder = (folder / TOVALUNE_TEMPLATES_FROM_BIN).lexically_normal().string();
    }
    return search;
}

std::optional<std::string> FindTemplate(const TemplateSearch& search, std::string_view name) {
    if (Holds(fs::path(name))) return std::string(name);
    for (const std::string* folder : {&search.userFolder, &search.installedFolder}) {
        if (auto path = InFolder(*folder, name)) return path->string();
    }
    return std::nullopt;
}

void LoadTemplate(LineList& into, const TemplateSearch& search, std::string_view name) {
    const std::optional<std::string> path = FindTemplate(search, name);
    // Found nowhere reads to the user as a missing file, with the reason a missing file gives.
    if (!path) {
        throw FileOpenError(std::string(name),
                            std::make_error_code(std::errc::no_such_file_or_directory));
    }
    into.LoadFromFile(*path);
}

bool SeedUserTemplates(const TemplateSearch& search, const std::vector<std::string_view>& names) {
    if (search.userFolder.empty() || search.installedFolder.empty()) return false;
    for (std::string_view name : names) {
        // One name already present in either place stops the whole seeding before anything is
        // written.
        if (Holds(fs::path(name)) || InFolder(search.userFolder, name)) return false;
    }
    bool copied = false;
    for (std::string_view name : names) {
        const std::optional<fs::path> source = InFolder(search.installedFolder, name);
        // A name the installed folder lacks is passed over, and the others are still copied.
        if (!source) continue;
        const std::string bytes = ReadWhole(*source);
        const fs::path target = fs::path(search.userFolder) / name;
        std::error_code error;
        // Done inside the loop, so the folder is made only once a template has been read; a folder
        // that already exists is no error.
        fs::create_directories(search.userFolder, error);
        if (error) throw FileCreateError(target.string());
        // Checked again just before writing: a file that appeared meanwhile is the user's.
        if (Holds(target)) continue;
        SaveFileSafely(target.string(), [&bytes](FileSink& sink) { sink.Write(bytes); });
        copied = true;
    }
    return copied;
}

}  // namespace tovalune
