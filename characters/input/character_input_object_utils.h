#pragma once

#include <memory>

#include "input/intents/character_input_collider_settings.h"

namespace kestrune::engine {
class GameObject;
}

namespace kestrune {

class CharacterInputObject;
class CharacterInputObjectState;

// Everything that gives, takes, places or reshapes a character's input collider goes through
// these. Those that act on the held input object do nothing while none is held.
struct CharacterInputObjectUtils {
  using State = CharacterInputObjectState;
  using Settings = std::shared_ptr<CharacterInputColliderSettings>;

  // Takes an input object from the first CharacterManager's inputObjectPool or returns it, to
  // match the wish, then enables the InputState exactly when one is wanted. Taking throws
  // without a manager or pool; returning without them logs a warning and lets the object go.
  static void CreateOrDestroyInputObjectIfNeeded(State& state);
  static void SetInputColliderEnabled(State& state, bool value);
  // Body (and with syncInputTransform the transform) to the sprite's position; rotation from
  // the sprite's frame angle or from rotationReferenceObject (throws without one).
  static void UpdatePositionAndRotation(State& state);
  static void SyncSettings(State& state);
  // none clears the override. Ignored for the instance already in force and while no
  // CharacterManager is enabled.
  static void OverrideInputColliderSettings(State& state, Settings newSettings);
  static void ResetRotation(State& state);
  static void SetOwner(State& state, engine::GameObject* owner);
};

}  // namespace kestrune
