#include "cli/check_command.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/check_report.h"
#include "cli/list_input.h"
#include "cli/output.h"
#include "core/reclist/boin_table.h"
#include "core/text/text_reader.h"
#include "ust/list_check.h"
#include "ust/ust_options.h"

namespace tovalune {

bool Check(const Invocation& inv, std::ostream& out, std::ostream& err) {
    const UstOptions defaults;
    TBoinTable table;
    FillBoinTable(table);
    ListChecker checker(inv.mode.value_or(defaults.mode), defaults.withDash && !inv.noDash, table);
    // The list is read as make reads it, a line at a time.
    std::optional<TextAfterNul> afterNul;
    WithListReader(inv, [&checker, &afterNul](TextReader& reader) {
        ReadSjisLinesKeepingUtf8(reader, [&checker](std::string_view sjis, std::string_view utf8,
                                                    std::size_t) { checker.Line(sjis, utf8); });
        afterNul = reader.IgnoredAfterNul();
    });
    const ListCheckResult result = checker.Finish();
    WriteToStream(out, [&](const ByteWriter& write) {
        if (inv.format == ReportFormat::json) {
            WriteJsonReport(result, ListName(inv), write);
        } else {
            WriteTextReport(result, ListName(inv), write);
        }
    });
    WarnOfTextAfterNul(afterNul, ListName(inv), err);
    return !result.findings.empty();
}

}  // namespace tovalune
