#pragma once

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/log.h"
#include "framework/system/update_system.h"

namespace kestrune {

// "Type on 'Object' (scenes/file.json)": where a set-up node's error comes from.
std::string SetupNodeWhere(const engine::Component& node, std::string_view type);

// Runs body(node, others...) for every enabled node T whose object has the others. A node that
// throws is logged with its own message and left as it is, and the remaining nodes still set
// up; afterwards one error says how many failed, so the group logs the system's name too.
template <class T, class... Ts, class F>
void ForEachSetupNode(F&& body) {
  int failed = 0;
  UpdateSystem::ForEach<T, Ts...>([&](T& node, Ts&... others) {
    try {
      body(node, others...);
    } catch (const std::exception& e) {
      ++failed;
      // Errors from deeper down (a character without a companion) get the node's name too.
      const std::string where = SetupNodeWhere(node, T::kTypeName);
      const std::string_view message = e.what();
      if (message.starts_with(where))
        engine::Log::Error(message);
      else
        engine::Log::Error(fmt::format("{}: {}", where, message));
    }
  });
  if (failed > 0) throw std::runtime_error(fmt::format("{} {} node(s) failed to set up", failed, T::kTypeName));
}

// The component U on the object a node's reference field names, or an error naming the node,
// the field and what is missing.
template <class U>
U& RequireReferenced(const engine::Handle<engine::GameObject>& reference, const engine::Component& node,
                     std::string_view type, std::string_view field) {
  engine::GameObject* object = reference.get();
  if (!object) throw std::runtime_error(fmt::format("{}: {} names no object", SetupNodeWhere(node, type), field));
  if (U* found = object->GetComponent<U>()) return *found;
  throw std::runtime_error(fmt::format("{}: {} '{}' has no {}", SetupNodeWhere(node, type), field, object->name(),
                                       U::kTypeName));
}

}  // namespace kestrune
