#include "cli/clean_command.h"

#include "core/list_cleanup.h"

namespace tovalune {

LineList Clean(const Invocation& inv) {
    LineList lines;
    lines.LoadFromFile(*inv.list);
    CleanList(lines);
    return lines;
}

}  // namespace tovalune
