/*
 * Remembers in a process-wide set the keys already warned about. A key is compared by address and
 * not read, and a later message for it is dropped even if its text differs.
 */
#include "animation_sound/animation/animation_problems.h"

#include <unordered_set>

#include "engine/platform/log.h"

namespace kestrune {

namespace {
std::unordered_set<const void*>& Reported() {
  static std::unordered_set<const void*> reported;
  return reported;
}
}  // namespace

void ReportAnimationProblemOnce(const void* key, std::string_view message) {
  if (Reported().insert(key).second) engine::Log::Warning(message);
}

void ResetAnimationProblemReports() { Reported().clear(); }

}  // namespace kestrune
