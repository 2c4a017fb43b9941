// What the lifetime marks let through and what they refuse, one case per build: compiled with
// -DCASE=<name> by lifetime_check.cmake under clang with warnings as errors.

#include <string_view>

#include "core/reclist/boin_table.h"
#include "core/reclist/kana_vowel.h"
#include "ust/ust_builder.h"
#include "ust/ust_options.h"

namespace {

void Discard(std::string_view) {}

}  // namespace

int main() {
    using namespace tovalune;
    const UstTemplate header;
    const UstTemplate body;
    TBoinTable table{};
#if CASE_ACCEPTED_TEMPORARY_OPTIONS
    // The writer keeps its own copy of the options, so a temporary is fine.
    UstWriter writer(UstOptions{}, header, body, table, Discard);
    writer.Finish();
#elif CASE_REFUSED_TEMPORARY_TEMPLATE
    UstWriter writer(UstOptions{}, UstTemplate(), body, table, Discard);
    writer.Finish();
#elif CASE_REFUSED_TEMPORARY_TABLE
    const BoinIndex index{TBoinTable{}};
    (void)index.Find(0x82A0);
#else
#error "no case chosen"
#endif
    (void)header;
    (void)body;
    (void)table;
}
