#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/component_index.h"
#include "engine/core/files/field_set.h"

namespace kestrune::engine {

// What the engine knows of one component class: its name, the type ids it answers to in lookups
// (its own and every base's), how to make one and the fields that scene files may set.
struct ComponentTypeInfo {
  std::string name;
  TypeId id = 0;
  std::vector<TypeId> chain;  // own id first, then the bases up to Component
  // The lookup index of each entry of chain but the last (Component itself is found by a walk).
  std::vector<ComponentIndex*> indexes;
  std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract classes
  // False when the class keeps Component's empty Start: its objects skip the queue of starts.
  bool hasStart = true;
  // False when the class keeps Component's empty Awake or OnDestroy: the call is left out.
  bool hasAwake = true;
  bool hasOnDestroy = true;
  // Converts a component of this exact type to the pointer its field accessors expect.
  void* (*toSelf)(Component*) = nullptr;
  // Appends the fields of the class and its bases, the bases' first.
  void (*describe)(std::vector<FieldInfo>& out) = nullptr;
  const std::vector<FieldInfo>& fields() const;

 private:
  mutable std::unique_ptr<std::vector<FieldInfo>> fields_;
};

template <class T>
const ComponentTypeInfo& ComponentTypeOf();

namespace detail {
// Makes Component::type() find the information by its id; called once per class.
void RecordComponentType(const ComponentTypeInfo& type);
// T's class chain up to Component, and the indexes a T is found by: its own class's and each
// base's below Component.
template <class T>
void FillChain(std::vector<TypeId>& chain, std::vector<ComponentIndex*>& indexes) {
  chain.push_back(typeIdOf<T>());
  if constexpr (!std::is_same_v<T, Component>) {
    indexes.push_back(&ComponentIndexOf<T>());
    FillChain<typename T::Super>(chain, indexes);
  }
}
void DescribeInherited(std::vector<FieldInfo>& out, const ComponentTypeInfo& base, void* (*toBase)(void*));
template <class T>
void DescribeOwnFields(std::vector<FieldInfo>& out) {
  if constexpr (requires(FieldSet<T> & f) { T::DescribeFields(f); }) {
    FieldSet<T> set(out);
    T::DescribeFields(set);
  }
}
// True unless T's hook is Component's own (empty) one. An overload set or a hook that can't be
// named from here counts as one of its own.
template <class Hook>
constexpr bool DeclaredBelowComponent() {
  return !std::is_same_v<Hook, void (Component::*)()>;
}
template <class T>
constexpr bool HasOwnStart() {
  if constexpr (requires { &T::Start; })
    return DeclaredBelowComponent<decltype(&T::Start)>();
  else
    return true;
}
template <class T>
constexpr bool HasOwnAwake() {
  if constexpr (requires { &T::Awake; })
    return DeclaredBelowComponent<decltype(&T::Awake)>();
  else
    return true;
}
template <class T>
constexpr bool HasOwnOnDestroy() {
  if constexpr (requires { &T::OnDestroy; })
    return DeclaredBelowComponent<decltype(&T::OnDestroy)>();
  else
    return true;
}
// True when T or one of its bases below Component declares fields of its own. Without any, the
// bases' type information is not needed for T's fields (nor compiled for them).
template <class T>
constexpr bool HasFieldsUpTo() {
  if constexpr (std::is_void_v<T> || std::is_same_v<T, Component>)  // void: the base of Component
    return false;
  else if constexpr (requires(FieldSet<T> & f) { T::DescribeFields(f); })
    return true;
  else
    return HasFieldsUpTo<typename T::Super>();
}
}  // namespace detail

template <class T>
const ComponentTypeInfo& ComponentTypeOf() {
  static_assert(std::is_base_of_v<Component, T>, "not a component");
  static_assert(std::is_same_v<typename T::Self, T>, "the class lacks KESTRUNE_COMPONENT(Type, Base)");
  // Kept past exit: objects still held by caches at exit read their type while they go.
  static const ComponentTypeInfo& info = *[] {
    auto* made = new ComponentTypeInfo;
    ComponentTypeInfo& t = *made;
    t.name = T::kTypeName;
    t.id = typeIdOf<T>();
    detail::FillChain<T>(t.chain, t.indexes);
    t.hasStart = detail::HasOwnStart<T>();
    t.hasAwake = detail::HasOwnAwake<T>();
    t.hasOnDestroy = detail::HasOwnOnDestroy<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    t.toSelf = [](Component* c) -> void* { return static_cast<T*>(c); };
    t.describe = [](std::vector<FieldInfo>& out) {
      if constexpr (!std::is_same_v<T, Component> && detail::HasFieldsUpTo<typename T::Super>())
        detail::DescribeInherited(out, ComponentTypeOf<typename T::Super>(), [](void* self) -> void* {
          return static_cast<typename T::Super*>(static_cast<T*>(self));
        });
      detail::DescribeOwnFields<T>(out);
    };
    detail::RecordComponentType(t);
    return made;
  }();
  return info;
}

}  // namespace kestrune::engine
