#pragma once
// Helpers shared by the command-line tests: a scratch folder and whole-file reads and writes.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <string>
#include "core/boin_table.h"
#include "core/line_list.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace tovalune::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovalune-cli-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The templates every command-line fixture uses, as written by WriteTemplates.
inline LineList TemplateHeader() { return {"[#SETTING]", "Tempo=120.00"}; }
inline LineList TemplateBody() { return {"Length=480"}; }

inline void WriteTemplates(const std::filesystem::path& folder) {
    WriteBytes(folder / "temp_header.txt", TemplateHeader().Text());
    WriteBytes(folder / "temp_body.txt", TemplateBody().Text());
}

// The bytes the builder itself makes of input: what the tool has to write.
inline std::string ExpectedUst(const LineList& input, const UstOptions& options,
                               const LineList& header = TemplateHeader(),
                               const LineList& body = TemplateBody()) {
    TBoinTable table;
    FillBoinTable(table);
    return BuildUst(input, options, header, body, table).Text();
}

}  // namespace tovalune::test
