#pragma once

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"

namespace kestrune {

// What a value node needs from the objects its references name. Each throws an error naming the
// node's type, its object and the field, which the running group logs; the node's system then
// stops for the frame.
struct NodeReferences {
  // The object `field` of the node names; an error when it is unset or destroyed.
  template <class Node>
  static engine::GameObject& Source(const Node& node, const engine::Handle<engine::GameObject>& reference,
                                    const char* field) {
    if (engine::GameObject* object = reference.get()) return *object;
    throw std::runtime_error(fmt::format("{} on '{}': {} is {}", Node::kTypeName, node.gameObject().name(), field,
                                         reference.instanceId() == 0 ? "unset" : "destroyed"));
  }

  // The T on object, which the node reads or writes; an error when it has none.
  template <class T, class Node>
  static T& Value(const Node& node, const engine::GameObject& object) {
    if (T* value = object.GetComponent<T>()) return *value;
    throw std::runtime_error(fmt::format("{} on '{}' needs a {} on '{}'", Node::kTypeName, node.gameObject().name(),
                                         T::kTypeName, object.name()));
  }
};

}  // namespace kestrune
