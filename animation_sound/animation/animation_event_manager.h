#pragma once

#include <string>
#include <vector>

namespace kestrune {

// Process-wide numbering of animation event names: an event's id is the position of its name
// in one list, appended on first use. Ids depend on the order in which animations load, so
// only compare ids made in the same run. Main thread only.
class AnimationEventManager {
 public:
  static int NameToGlobalEventId(const std::string& name);
  static const std::vector<std::string>& generatedEventIds();
};

}  // namespace kestrune
