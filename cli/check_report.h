#pragma once
// The check command's report, for people and for tools, made as the findings come.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ust/list_check.h"
#include "ust/list_compare.h"
#include "ust/ust_options.h"

namespace tovalune {

// The version of the JSON report's layout (docs/check-json.md); a change that a tool reading it
// could trip over gives a new one.
inline constexpr int kCheckJsonVersion = 2;

// How many findings of a kind the text report shows, unless it is asked for all.
inline constexpr std::size_t kShownFindingsPerKind = 20;

// The list given to --compare, as the user named it, and how it differs.
struct ComparedList {
    std::string name;
    ListComparison comparison;
};

// A report being made: the findings one by one as the checker hands them on (see FindingSink),
// then the rest. Its text goes to the writer it was made with, in UTF-8 with LF line ends, in
// pieces, so that a report of a million lines is never held whole.
class CheckReport {
  public:
    virtual ~CheckReport() = default;
    virtual void Add(const Finding& finding) = 0;
    // Writes what follows the findings; compared is null without --compare. Call it once.
    virtual void Finish(const ListCheckResult& result, const ComparedList* compared) = 0;
};

// The report for people: first a summary (the list as it is and, when clean would change it, as
// clean leaves it), then one line for each kind of finding with its count, severity and lines,
// then the findings of each kind (kShownFindingsPerKind of them unless all is set: the others
// are counted, not held), then the aliases and kana the list lacks and what --compare found. The
// columns line up on a terminal (a full-width character taking two columns). The list's text and
// the names are shown by the rule of core/text/shown_text.h (\t, \x1b, \u202e), bytes that do not
// decode as read (\x85\x40). listName is the list as the user named it, or kStandardInputName.
std::unique_ptr<CheckReport> MakeTextReport(const std::string& listName, bool all,
                                            std::function<void(std::string_view)> write);

// The same as one JSON object laid out as docs/check-json.md describes, every finding written as
// it comes. Bytes of the names that are not UTF-8 become U+FFFD.
std::unique_ptr<CheckReport> MakeJsonReport(const std::string& listName, UstMode mode,
                                            bool withDash,
                                            std::function<void(std::string_view)> write);

}  // namespace tovalune
