#include "cli/make_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/boin_table.h"
#include "core/cp932_codec.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace tovalune {
namespace {

constexpr std::string_view kDefaultHeader = "temp_header.txt";
constexpr std::string_view kDefaultBody = "temp_body.txt";

// A template named on the command line is read as named; otherwise the default name is.
void LoadTemplate(LineList& into, const std::optional<std::string>& named,
                  std::string_view defaultName) {
    into.LoadFromFile(named ? *named : std::string(defaultName));
}

}  // namespace

LineList Make(const Invocation& inv) {
    UstOptions options;
    options.mode = inv.mode;
    options.withDash = inv.withDash;
    options.prefix = EncodeCp932FromUtf8(inv.prefix, "--prefix");
    options.suffix = EncodeCp932FromUtf8(inv.suffix, "--suffix");
    options.noteName = EncodeCp932FromUtf8(inv.note, "--note");

    LineList input;
    input.LoadFromFile(*inv.list);
    LineList header;
    LoadTemplate(header, inv.header, kDefaultHeader);
    LineList body;
    LoadTemplate(body, inv.body, kDefaultBody);
    TBoinTable boinTable;
    FillBoinTable(boinTable);
    return BuildUst(input, options, header, body, boinTable);
}

}  // namespace tovalune
