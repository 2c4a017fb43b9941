/*
 * Feeds a recording list line by line into one ListChecker, then hands the finished result to the
 * report writer for the chosen format.
 */
#include "cli/check_command.h"

#include <cstddef>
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

bool Check(const Invocation& inv, std::ostream& out) {
    const UstOptions defaults;
    TBoinTable table;
    FillBoinTable(table);
    // A mode not given falls back to the one in UstOptions; --no-dash can turn the dash off but
    // never on.
    ListChecker checker(inv.mode.value_or(defaults.mode), defaults.withDash && !inv.noDash, table);
    // The list is read as make reads it, a line at a time.
    WithListReader(inv, [&checker](TextReader& reader) {
        ReadSjisLinesKeepingUtf8(reader, [&checker](std::string_view sjis, std::string_view utf8,
                                                    std::size_t) { checker.Line(sjis, utf8); });
    });
    // Comes after the whole list has been fed in, as the report covers all of it.
    const ListCheckResult result = checker.Finish();
    WriteToStream(out, [&](const ByteWriter& write) {
        if (inv.format == ReportFormat::json) {
            WriteJsonReport(result, ListName(inv), write);
        } else {
            WriteTextReport(result, ListName(inv), write);
        }
    });
    // Execute turns true into exit status 1.
    return !result.findings.empty();
}

}  // namespace tovalune
