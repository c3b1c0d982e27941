#pragma once

#include "characters/entity/character_representation.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/link_epoch.h"
#include "geometry/components/require.h"
#include "mechanics/squeeze/squeeze_character.h"

namespace kestrune::squeeze {

// T beside a component, or the error RequireComponent gives. It is found through the
// component's own object index, without reading the object: the wall's systems do this for
// every hole and kid each frame, and the object's line is one more wait.
template <class T>
T& RequireBeside(const engine::Component& component, const char* neededBy) {
  if (T* found = component.GetComponent<T>()) return *found;
  return RequireComponent<T>(component.gameObject(), neededBy);
}

// RequireBeside, the answer kept while engine::LinkEpoch() holds (no component was added or
// destroyed since). A throw keeps nothing.
template <class T>
T& RequireKept(KeptBeside<T>& kept, const engine::Component& component, const char* neededBy) {
  if (kept.foundAt == engine::LinkEpoch()) return *kept.found;
  T& found = RequireBeside<T>(component, neededBy);
  kept.found = &found;
  kept.foundAt = engine::LinkEpoch();
  return found;
}

// T on the object a handle names, found through the handle's index; the errors are those of
// RequireObject and RequireComponent.
template <class T>
T& RequireOn(const engine::Handle<engine::GameObject>& handle, const engine::GameObject& owner, const char* field,
             const char* neededBy) {
  if (T* found = handle.GetComponent<T>()) return *found;
  return RequireComponent<T>(RequireObject(handle, owner, field), neededBy);
}

// The squeeze kid a wrapper object stands for now, or null (no wrapper, or a ragdoll already).
inline engine::GameObject* SqueezeRepresentationOf(const engine::GameObject& wrapperObject) {
  const auto* wrapper = wrapperObject.GetComponent<CharacterWrapper>();
  const CharacterRepresentation* representation = wrapper ? wrapper->representation.get() : nullptr;
  if (!representation || representation->type != CharacterRepresentationType::SqueezeCharacter) return nullptr;
  return &representation->gameObject();
}

inline SqueezeCharacter* SqueezeCharacterOf(const engine::GameObject& wrapperObject) {
  engine::GameObject* representation = SqueezeRepresentationOf(wrapperObject);
  return representation ? representation->GetComponent<SqueezeCharacter>() : nullptr;
}

inline SqueezeInput* SqueezeInputOf(const engine::GameObject& wrapperObject) {
  engine::GameObject* representation = SqueezeRepresentationOf(wrapperObject);
  return representation ? representation->GetComponent<SqueezeInput>() : nullptr;
}

}  // namespace kestrune::squeeze
