/*
 * Compares the compiled-in frame order with the names in a SystemRegistry and writes the result as
 * text. WriteFrameOrderReport first collects all listed names, then either prints tab-separated
 * rows and returns, or prints a summary per group, a grand total and the registered names found in
 * no group. IsBuilt decides the state of an entry for both formats.
 */
#include "framework/system/frame_order_report.h"

#include <fmt/format.h>
#include <ostream>
#include <set>
#include <string>

#include "framework/system/frame_order.h"
#include "framework/system/system_registry.h"

namespace kestrune {

namespace {
// Groups are built by the framework itself unless they have a class of their own.
bool IsBuilt(const SystemRegistry& registry, std::string_view name) {
  // A child group such as BaseLineSystems counts as built even when some of its own entries are
  // missing.
  return registry.Has(name) || FindFrameOrderGroup(name) != nullptr;
}
}  // namespace

void WriteFrameOrderReport(const SystemRegistry& registry, std::ostream& out, bool tsv) {
  std::set<std::string, std::less<>> listed;
  for (const FrameOrderGroup& group : FrameOrder()) {
    // Group names go in too, so a registered class for a top group isn't printed as unlisted.
    listed.insert(std::string(group.name));
    for (std::string_view entry : group.entries) listed.insert(std::string(entry));
  }

  if (tsv) {
    for (const FrameOrderGroup& group : FrameOrder()) {
      int position = 0;
      for (std::string_view entry : group.entries)
        out << fmt::format("{}\t{}\t{}\t{}\n", group.name, ++position, entry,
                           IsBuilt(registry, entry) ? "built" : "missing");
    }
    return;
  }

  int built = 0, total = 0;
  for (const FrameOrderGroup& group : FrameOrder()) {
    std::string missing;
    int groupBuilt = 0;
    int position = 0;
    for (std::string_view entry : group.entries) {
      // Counts built entries too, so a missing name shows its table position.
      ++position;
      if (IsBuilt(registry, entry)) {
        ++groupBuilt;
      } else {
        missing += fmt::format("    {:>3} {}\n", position, entry);
      }
    }
    built += groupBuilt;
    total += group.entryCount;
    out << fmt::format("{}: {} of {} built\n", group.name, groupBuilt, group.entryCount) << missing;
  }
  out << fmt::format("all groups: {} of {} entries built\n", built, total);

  std::string unlisted;
  for (const std::string& name : registry.Names())
    if (!listed.contains(name)) unlisted += fmt::format("    {}\n", name);
  if (!unlisted.empty()) out << "registered but in no group:\n" << unlisted;
}

}  // namespace kestrune
