// The look before a save on Windows, made of the lookups the Windows save itself makes.

#include "core/files/save_target.h"

#include <windows.h>

#include <system_error>

#include "core/files/file_error.h"
#include "core/files/platform/windows_path.h"
#include "core/files/safe_file_writer.h"

namespace tovalune {
namespace {

// Whether the device path names is a console, which takes no result.
bool IsConsole(const std::string& path) {
    std::wstring wide;
    if (!platform::WideName(path, wide)) return false;
    // OPEN_EXISTING keeps this probe from creating anything, and the sharing flags let others go
    // on using the device meanwhile.
    const HANDLE device =
        ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console handle, so its success is the answer and mode goes
    // unread. NUL, for one, opens but gives false here.
    const bool console = ::GetConsoleMode(device, &mode) != 0;
    ::CloseHandle(device);
    return console;
}

SaveTargetKind KindOf(const std::optional<FileFacts>& facts, const std::string& path) {
    if (!facts) return SaveTargetKind::missing;
    if (facts->kind == FileKind::other) return SaveTargetKind::inPlace;
    return SaveTargetExists(path) ? SaveTargetKind::file : SaveTargetKind::missing;
}

}  // namespace

SaveTarget InspectSaveTarget(const std::string& path, const std::vector<InputFile>& inputs) {
    if (path.empty()) throw FileCreateError(path);
    const std::optional<FileFacts> facts = FactsOf(path);
    // Folders are refused first, since SaveTargetKind has no value for them.
    if (facts && facts->kind == FileKind::folder) {
        throw FileCreateError(path, std::make_error_code(std::errc::is_a_directory));
    }
    SaveTarget target{path, KindOf(facts, path), false, facts ? facts->identity : std::nullopt};
    if (target.identity) {
        for (const InputFile& input : inputs) {
            const std::optional<FileFacts> inputFacts = FactsOfInput(input);
            // target.identity holds a value here, so an input without one never matches.
            if (inputFacts && inputFacts->identity == target.identity) {
                throw FileCreateError(path, input.role);
            }
        }
    }
    // Runs after the comparison, so a read-only target that is also an input is reported as the
    // input.
    RefuseReadOnlyTarget(path);
    // The kind is tested first, so IsConsole opens only in-place targets and not regular files.
    target.terminal = target.kind == SaveTargetKind::inPlace && IsConsole(path);
    return target;
}

void SaveFileSafely(const SaveTarget& target, const std::function<void(FileSink&)>& produce,
                    Overwrite overwrite) {
    const bool wasInPlace = target.kind == SaveTargetKind::inPlace;
    const std::optional<FileFacts> facts = FactsOf(target.path);
    // Refuses only a change to or from an in-place target. A missing target that has since become
    // a file gives false on both sides and goes on, leaving overwrite to decide.
    if (wasInPlace != (KindOf(facts, target.path) == SaveTargetKind::inPlace)) {
        throw FileCreateError(target.path, FileFault::targetChanged);
    }
    SaveFileSafely(target.path, produce, overwrite);
}

}  // namespace tovalune
