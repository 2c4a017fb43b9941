#pragma once
// Helpers shared by the command-line tests: in-process runs and the fixtures' templates.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/reclist/boin_table.h"
#include "core/text/line_list.h"
#include "tests/support/test_files.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace tovalune::test {

// The line that follows every usage error on stderr.
inline const std::string kUsageHint =
    "tovalune-cli: 詳しくは tovalune-cli --help を実行してください\n";

// What one in-process run of the command line gave.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Runs as tovalune-cli would, default templates looked for in the working folder only, so that
// templates of the user running the tests never count; search adds places.
inline Outcome RunCli(const std::vector<std::string>& args, const TemplateSearch& search = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Run(args, out, err, search);
    return {code, out.str(), err.str()};
}

// The templates every command-line fixture uses, as written by WriteTemplates.
inline LineList TemplateHeader() { return {"[#SETTING]", "Tempo=120.00"}; }
inline LineList TemplateBody() { return {"Length=480"}; }

inline void WriteTemplates(const std::filesystem::path& folder) {
    WriteBytes(folder / "temp_header.txt", TemplateHeader().Text());
    WriteBytes(folder / "temp_body.txt", TemplateBody().Text());
}

// A fresh scratch folder as the working folder for the test, with the templates of
// WriteTemplates in it; the former working folder comes back after the test.
class InTemplateFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        working_.emplace(folder_.Path());
        WriteTemplates(".");
    }
    void TearDown() override { working_.reset(); }

  private:
    TempFolder folder_;
    std::optional<WorkingFolder> working_;
};

// The bytes the builder itself makes of input: what the tool has to write.
inline std::string ExpectedUst(const LineList& input, const UstOptions& options,
                               const LineList& header = TemplateHeader(),
                               const LineList& body = TemplateBody()) {
    TBoinTable table;
    FillBoinTable(table);
    return BuildUst(input, options, header, body, table).Text();
}

}  // namespace tovalune::test
