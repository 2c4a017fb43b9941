#include "cli/make_command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_messages.h"
#include "cli/list_input.h"
#include "cli/output.h"
#include "core/files/line_list_file.h"
#include "core/reclist/boin_table.h"
#include "core/reclist/list_cleanup.h"
#include "core/text/core_messages.h"
#include "core/text/cp932_codec.h"
#include "core/text/line_list.h"
#include "core/text/sjis_string.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace tovalune {
namespace {

// A template named on the command line is read as named; otherwise the default one is looked for.
void ReadTemplate(LineList& into, const std::optional<std::string>& named,
                  const TemplateSearch& templates, std::string_view defaultName,
                  std::string_view option) {
    if (named) {
        LoadLineListFromFile(into, *named);
    } else {
        LoadTemplate(into, templates, defaultName, option);
    }
}

// A list that was not cleaned still makes a UST, but one whose lyrics UTAU will not find.
void WarnOfSingleByteCharacters(const LineList& list, const std::string& listName,
                                std::ostream& err) {
    std::size_t first = 0;
    std::size_t count = 0;
    for (std::size_t n = 0; n < list.Count(); ++n) {
        if (!HoldsSingleByteCharacter(list[n])) continue;
        if (count++ == 0) first = n + 1;
    }
    if (count == 0) return;
    PrintMessage(err, SingleByteCharacterWarning(listName, first, count));
}

}  // namespace

void Make(const Invocation& inv, const TemplateSearch& templates, std::ostream& out,
          std::ostream& err) {
    UstOptions options;
    if (inv.mode) options.mode = *inv.mode;
    if (inv.noDash) options.withDash = false;
    options.prefix = EncodeCp932FromUtf8(inv.prefix, OptionPlace("--prefix"));
    options.suffix = EncodeCp932FromUtf8(inv.suffix, OptionPlace("--suffix"));
    if (inv.note) options.noteName = EncodeCp932FromUtf8(*inv.note, OptionPlace("--note"));

    LineList input;
    ReadList(inv, input);
    LineList header;
    ReadTemplate(header, inv.header, templates, kHeaderTemplateName, "--header");
    LineList body;
    ReadTemplate(body, inv.body, templates, kBodyTemplateName, "--body");
    TBoinTable boinTable;
    FillBoinTable(boinTable);
    WarnOfSingleByteCharacters(input, ListName(inv), err);
    if (inv.output) {
        SaveUstToFile(*inv.output, input, options, header, body, boinTable, OverwriteFor(inv));
        return;
    }
    WriteToStream(out, [&](const ByteWriter& write) {
        WriteUst(input, options, header, body, boinTable, write);
    });
}

}  // namespace tovalune
