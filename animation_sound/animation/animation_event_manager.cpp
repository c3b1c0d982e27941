/*
 * Holds every name in one list and its position in a hash map, both in a function-local static, so
 * ids run 0, 1, 2 in order of first use.
 */
#include "animation_sound/animation/animation_event_manager.h"

#include <unordered_map>

namespace kestrune {

namespace {
struct Names {
  std::vector<std::string> list;
  std::unordered_map<std::string, int> ids;  // so a lookup does not walk the list
};
Names& State() {
  static Names names;
  return names;
}
}  // namespace

int AnimationEventManager::NameToGlobalEventId(const std::string& name) {
  Names& s = State();
  if (auto it = s.ids.find(name); it != s.ids.end()) return it->second;
  const int id = static_cast<int>(s.list.size());
  // List and map grow together; the id was taken before the push, so it is the new name's index.
  s.list.push_back(name);
  s.ids.emplace(name, id);
  return id;
}

const std::vector<std::string>& AnimationEventManager::generatedEventIds() { return State().list; }

}  // namespace kestrune
