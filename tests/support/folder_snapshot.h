#pragma once
// What a folder holds, taken before and after a command, to show that nothing changed but what
// should have: a temporary file left behind or a template touched shows here.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovalune::test {

// Every entry under a folder, hidden ones included, by its path relative to the folder, with what
// it is or holds: "link to ..." for a link, "folder" for a folder, DigestOf its bytes for a file.
using FolderSnapshot = std::map<std::string, std::string>;

namespace snapshot_detail {

constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// The bytes themselves when small, else their size and a hash taken piece by piece, so that a
// snapshot of a large file never holds it.
class Digest {
  public:
    void Add(std::string_view piece) {
        if (size_ + piece.size() <= kPieceSize) small_.append(piece);
        size_ += piece.size();
        hash_ = hash_ * 1000003u ^ std::hash<std::string_view>{}(piece);
    }
    std::string Value() const {
        if (size_ <= kPieceSize) return small_;
        return std::to_string(size_) + " bytes, hash " + std::to_string(hash_);
    }

  private:
    std::string small_;
    std::size_t size_ = 0;
    std::size_t hash_ = 0;
};

inline std::string DigestOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string piece(kPieceSize, '\0');
    Digest digest;
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        digest.Add(std::string_view(piece).substr(0, static_cast<std::size_t>(in.gcount())));
    }
    return digest.Value();
}

}  // namespace snapshot_detail

// What a snapshot holds for a file with these bytes.
inline std::string DigestOf(std::string_view bytes) {
    snapshot_detail::Digest digest;
    for (std::size_t at = 0; at < bytes.size(); at += snapshot_detail::kPieceSize) {
        digest.Add(bytes.substr(at, snapshot_detail::kPieceSize));
    }
    return digest.Value();
}

inline FolderSnapshot TakeSnapshot(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Not fs::relative, which would follow a link to the name of its target.
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) {
            snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            snapshot[name] = "folder";
        } else {
            snapshot[name] = snapshot_detail::DigestOfFile(entry.path());
        }
    }
    return snapshot;
}

// The entries that differ between two snapshots, "NAME gone", "NAME changed" or "NAME new". Names
// alone keep a failure readable when the files hold binary data.
inline std::vector<std::string> Changes(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> names;
    for (const auto& [name, held] : before) {
        const auto it = after.find(name);
        if (it == after.end()) {
            names.push_back(name + " gone");
        } else if (it->second != held) {
            names.push_back(name + " changed");
        }
    }
    for (const auto& [name, held] : after) {
        if (!before.contains(name)) names.push_back(name + " new");
    }
    return names;
}

}  // namespace tovalune::test
