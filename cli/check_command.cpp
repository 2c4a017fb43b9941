/*
 * Checks a recording list, alone or against a second one, and turns the findings into an exit
 * status. Each list is fed line by line to its own ListChecker; the findings of the first go to
 * the report as they are found, and its final result then serves the comparison, the report and
 * FailsCheck. Both lists are checked with the same mode, dash setting and table, so that their
 * results can be compared.
 */
#include "cli/check_command.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/check_report.h"
#include "cli/list_input.h"
#include "cli/output.h"
#include "core/reclist/boin_table.h"
#include "core/text/text_reader.h"
#include "ust/list_compare.h"
#include "ust/ust_options.h"

namespace tovalune {
namespace {

// The list named by inv, read as make reads it, a line at a time; returns where a NUL cut off
// what followed it (see TextReader::IgnoredAfterNul).
std::optional<TextAfterNul> ReadInto(const Invocation& inv, ListChecker& checker) {
    std::optional<TextAfterNul> afterNul;
    WithListReader(inv, [&checker, &afterNul](TextReader& reader) {
        ReadSjisLinesKeepingUtf8(reader, [&checker](std::string_view sjis, std::string_view utf8,
                                                    std::size_t) { checker.Line(sjis, utf8); });
        // Asked only after the last line, since by then the reader has come to the NUL that ends
        // the list, if there is one.
        afterNul = reader.IgnoredAfterNul();
    });
    return afterNul;
}

}  // namespace

bool FailsCheck(const Invocation& inv, const ListCheckResult& result) {
    if (result.CountOf(Severity::error) > 0) return true;
    if (inv.strict && result.CountOf(Severity::warning) > 0) return true;
    // A kind named here fails at a count of 1 whatever its severity, so a finding that is only
    // info can fail the check too.
    return std::any_of(inv.failOn.begin(), inv.failOn.end(), [&result](FindingKind kind) {
        return result.counts[static_cast<std::size_t>(kind)] > 0;
    });
}

int Check(const Invocation& inv, std::ostream& out, std::ostream& err) {
    const UstOptions defaults;
    const UstMode mode = inv.mode.value_or(defaults.mode);
    const bool withDash = defaults.withDash && !inv.noDash;
    TBoinTable table;
    FillBoinTable(table);
    bool fails = false;
    std::optional<TextAfterNul> afterNul;
    std::optional<TextAfterNul> otherAfterNul;
    WriteToStream(out, [&](const ByteWriter& write) {
        // Made before the checker and so destroyed after it: the checker's callback holds a
        // reference to this pointer.
        const std::unique_ptr<CheckReport> report =
            inv.format == ReportFormat::json ? MakeJsonReport(ListName(inv), mode, withDash, write)
                                             : MakeTextReport(ListName(inv), inv.all, write);
        ListChecker checker(mode, withDash, table,
                            [&report](const Finding& finding) { report->Add(finding); });
        afterNul = ReadInto(inv, checker);
        const ListCheckResult result = checker.Finish();
        std::optional<ComparedList> compared;
        if (inv.compare) {
            Invocation other = inv;
            other.list = *inv.compare;
            // Without a callback, the findings of the other list are neither reported nor counted
            // towards the exit status; only its cleaned result is compared.
            ListChecker otherChecker(mode, withDash, table);
            otherAfterNul = ReadInto(other, otherChecker);
            compared = ComparedList{ListName(other),
                                    CompareRecorded(result.cleaned, otherChecker.Finish().cleaned)};
        }
        report->Finish(result, compared ? &*compared : nullptr);
        fails = FailsCheck(inv, result);
    });
    WarnOfTextAfterNul(afterNul, ListName(inv), err);
    if (inv.compare) {
        Invocation other = inv;
        other.list = *inv.compare;
        WarnOfTextAfterNul(otherAfterNul, ListName(other), err);
    }
    return fails ? 1 : 0;
}

}  // namespace tovalune
