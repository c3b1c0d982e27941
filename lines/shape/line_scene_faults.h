#pragma once

#include <string>
#include <string_view>

#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

// The lines of one system run that lack something they need. A system shapes the other lines
// first, then ThrowIfAny reports the first fault (and how many there were) for the running
// group to log. Nothing is allocated until a fault is noted.
class LineSceneFaults {
 public:
  // The T on the object of `line`, or null after noting "'<object>' needs a <T>".
  template <class T>
  T* Find(const engine::Component& line) {
    return Find<T>(line.gameObject());
  }
  template <class T>
  T* Find(const engine::GameObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) Note(object, std::string("needs a ") + T::kTypeName);
    return found;
  }
  void Note(const engine::GameObject& object, std::string_view what);
  // Throws "<system> on '<object>' <what>" for the first fault, with the count when several.
  void ThrowIfAny(std::string_view system) const;

 private:
  std::string first_;
  int count_ = 0;
};

}  // namespace kestrune
