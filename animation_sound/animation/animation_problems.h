#pragma once

#include <string_view>

namespace kestrune {

// Logs a warning about bad animation data the first time it is met for key (an animation, a
// frame or a sprite set), so that a player showing it every tick does not flood the log.
void ReportAnimationProblemOnce(const void* key, std::string_view message);
// Forgets what was reported (tests).
void ResetAnimationProblemReports();

}  // namespace kestrune
