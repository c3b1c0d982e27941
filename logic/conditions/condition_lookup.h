#pragma once

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "scenes/values/bool_value.h"

// Lookups for condition nodes and their consumers. A node's references are authored data: an
// unset or vanished object, or one without the component the node reads, is an authoring error
// that names the node, its object and the field, and stops the node's system for the frame.

namespace kestrune::conditions {

template <class Node>
engine::GameObject& NeedObject(const engine::Handle<engine::GameObject>& target, const Node& node, const char* field) {
  engine::GameObject* object = target.get();
  if (!object)
    throw std::runtime_error(
        fmt::format("{} on '{}': {} is not set or was destroyed", Node::kTypeName, node.gameObject().name(), field));
  return *object;
}

template <class T, class Node>
T& NeedOn(engine::GameObject& object, const Node& node, const char* field) {
  T* component = object.GetComponent<T>();
  if (!component)
    throw std::runtime_error(fmt::format("{} on '{}': {} '{}' has no {}", Node::kTypeName, node.gameObject().name(), field,
                                         object.name(), T::kTypeName));
  return *component;
}

template <class T, class Node>
T& NeedOn(const engine::Handle<engine::GameObject>& target, const Node& node, const char* field) {
  return NeedOn<T>(NeedObject(target, node, field), node, field);
}

// The BoolValue on the node's own object, which every condition writes into.
template <class Node>
BoolValue& OwnBoolValue(const Node& node) {
  BoolValue* value = node.gameObject().template GetComponent<BoolValue>();
  if (!value)
    throw std::runtime_error(fmt::format("{} on '{}': the object has no BoolValue", Node::kTypeName, node.gameObject().name()));
  return *value;
}

}  // namespace kestrune::conditions
