#include "cli/check_command.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/check_report.h"
#include "cli/list_input.h"
#include "cli/output.h"
#include "core/reclist/boin_table.h"
#include "core/text/text_encoding.h"
#include "ust/list_check.h"
#include "ust/ust_options.h"

namespace tovalune {

bool Check(const Invocation& inv, std::ostream& out) {
    const UstOptions defaults;
    TBoinTable table;
    FillBoinTable(table);
    ListChecker checker(inv.mode.value_or(defaults.mode), defaults.withDash && !inv.noDash, table);
    WithListReader(inv, [&checker](TextReader& reader) {
        std::size_t number = 0;
        reader.ReadLines([&](std::string_view line) {
            ++number;
            // Asked line by line: a list whose first lines are ASCII may be found to be UTF-8
            // later.
            if (reader.Encoding() == TextEncoding::shiftJis) {
                checker.Line(line);
            } else {
                checker.Line(Utf8LineToSjis(line, reader.Name(), number), line);
            }
        });
    });
    const ListCheckResult result = checker.Finish();
    const std::string report = inv.format == ReportFormat::json ? JsonReport(result, ListName(inv))
                                                                : TextReport(result, ListName(inv));
    WriteToStream(out, [&report](const ByteWriter& write) { write(report); });
    return !result.findings.empty();
}

}  // namespace tovalune
