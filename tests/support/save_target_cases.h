#pragma once
// The targets a save can meet, as one table for the look before a save and for both front ends
// that ask it, so that the command line and the window are held to the same answers. POSIX only:
// FIFOs, devices and links.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace tovalune::test {

// What the look finds at a target, or that it refuses it.
enum class Found { missing, file, inPlace, refused };

struct SaveTargetCase {
    int line;
    std::string target;  // in the case's folder
    // Makes what the case needs in folder, which already holds the inputs: list.txt, the list
    // opened, and the templates temp_header.txt and temp_body.txt.
    std::function<void(const std::filesystem::path& folder)> prepare;
    Found found;
    std::string reason = {};  // the create error's reason line when refused
};

inline void MakeFifo(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

inline std::vector<SaveTargetCase> SaveTargetCases() {
    namespace fs = std::filesystem;
    const auto nothing = [](const fs::path&) {};
    const auto link = [](std::string to, std::string name) {
        return [to, name](const fs::path& f) { fs::create_symlink(to, f / name); };
    };
    return {
        {__LINE__, "new.ust", nothing, Found::missing},
        {__LINE__, "old.ust", [](const fs::path& f) { WriteBytes(f / "old.ust", "old\r\n"); },
         Found::file},
        {__LINE__, "ro.ust",
         [](const fs::path& f) {
             WriteBytes(f / "ro.ust", "old\r\n");
             fs::permissions(f / "ro.ust", fs::perms(0444));
         },
         Found::refused, "読み取り専用のファイルです"},
        {__LINE__, "null.ust", link("/dev/null", "null.ust"), Found::inPlace},
        {__LINE__, "fifo.ust", [](const fs::path& f) { MakeFifo(f / "fifo.ust"); }, Found::inPlace},
        {__LINE__, "list.txt", nothing, Found::refused, "録音リストと同じファイルです"},
        {__LINE__, "temp_header.txt", nothing, Found::refused,
         "ヘッダーのテンプレートと同じファイルです"},
        // Through links, each judged by what it leads to.
        {__LINE__, "to-list.ust", link("list.txt", "to-list.ust"), Found::refused,
         "録音リストと同じファイルです"},
        {__LINE__, "to-body.ust", link("./temp_body.txt", "to-body.ust"), Found::refused,
         "ノートのテンプレートと同じファイルです"},
        {__LINE__, "to-old.ust",
         [](const fs::path& f) {
             WriteBytes(f / "real.ust", "old\r\n");
             fs::create_symlink("real.ust", f / "to-old.ust");
         },
         Found::file},
        {__LINE__, "to-fifo.ust",
         [](const fs::path& f) {
             MakeFifo(f / "real-fifo");
             fs::create_symlink("real-fifo", f / "to-fifo.ust");
         },
         Found::inPlace},
        {__LINE__, "dangling.ust", link("gone.ust", "dangling.ust"), Found::missing},
    };
}

}  // namespace tovalune::test
