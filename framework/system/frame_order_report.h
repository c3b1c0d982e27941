#pragma once

#include <iosfwd>

namespace kestrune {

class SystemRegistry;

// Per group of the frame order: how many entries are built, the names still missing, and the
// registered names that stand in no group. With tsv, one line per entry instead:
// group, position, name, "built" or "missing", separated by tabs.
void WriteFrameOrderReport(const SystemRegistry& registry, std::ostream& out, bool tsv);

}  // namespace kestrune
