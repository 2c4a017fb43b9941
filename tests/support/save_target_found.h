#pragma once
// What the look before a save found, as a test compares it: "missing", "file", "in place",
// "terminal", or the message of the refusal.

#include <string>
#include <vector>

#include "core/files/file_error.h"
#include "core/files/save_target.h"

namespace tovalune::test {

inline std::string FoundAt(const std::string& path, const std::vector<InputFile>& inputs) {
    try {
        const SaveTarget target = InspectSaveTarget(path, inputs);
        if (target.path != path) return "another path: " + target.path;
        switch (target.kind) {
            case SaveTargetKind::missing:
                return "missing";
            case SaveTargetKind::file:
                return "file";
            case SaveTargetKind::inPlace:
                return target.terminal ? "terminal" : "in place";
        }
        return "an unknown kind";
    } catch (const FileCreateError& e) {
        return e.Path() == path ? e.what() : "another path: " + e.Path();
    }
}

}  // namespace tovalune::test
