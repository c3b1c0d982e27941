#pragma once

#include <exception>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "framework/system/update_system.h"

namespace kestrune {

// The walk of one stage of the trigger collectors: step(stage, previous) for every enabled
// Stage whose object carries the Previous stage. An object without it, or whose step throws,
// fails on its own: the other objects still have their turn, then the first failure is thrown
// again for the running group to log.
template <class Stage, class Previous, class F>
void ForEachTriggerStage(F&& step) {
  std::string failure;
  bool failed = false;
  UpdateSystem::ForEach<Stage>([&](Stage& stage) {
    try {
      Previous* previous = stage.template GetComponent<Previous>();
      if (!previous)
        throw std::runtime_error(fmt::format("{} on '{}' needs a {} on the same object", Stage::kTypeName,
                                             stage.gameObject().name(), Previous::kTypeName));
      step(stage, *previous);
    } catch (const std::exception& e) {
      if (!failed) failure = e.what();
      failed = true;
    }
  });
  if (failed) throw std::runtime_error(failure);
}

}  // namespace kestrune
