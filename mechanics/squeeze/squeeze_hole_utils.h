#pragma once

#include "characters/entity/character_representation.h"
#include "engine/core/objects/game_object.h"
#include "mechanics/squeeze/squeeze_character.h"

namespace kestrune::squeeze {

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
