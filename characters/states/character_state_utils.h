#pragma once

#include <fmt/format.h>

#include "characters/entity/character.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

// What the character states share: the defaults every state sets on entry, putting the body
// under the sprite, and starting a character straight in a state.
struct CharacterStateUtils {
  // Player looping and playing with a clearing queue, root motion by offsets, default friction,
  // drag and walking speed limit, not idle.
  static void ResetForStateChange(Character& character);
  // The body goes under the sprite and stops.
  static void MovePhysicsObjectToAnimObject(Character& character);
  // Walking at full running step: the fastest gait at its last state, entered with a reset.
  static void ResetToRunStep(Character& character);
  // Requests the character's state T. A character that does not carry T (a template without
  // it) stays in its current state, with one error per state type, rather than ending up in none.
  template <class T>
  static void RequestState(ComponentFSM& fsm) {
    if (T* state = fsm.GetState<T>()) {
      fsm.SetNextState(state);
      return;
    }
    static bool logged = false;
    if (!logged)
      engine::Log::Error(fmt::format("Character {} has no {}: it stays in its current state", fsm.gameObject().name(),
                                     T::kTypeName));
    logged = true;
  }
  // Leaves the current state at once (none is current), then enters T at once with no previous
  // state, even when T was current.
  template <class T>
  static void ResetWithState(Character& character) {
    ComponentFSM& fsm = character.animationFsm.ref();
    fsm.SetNextState(nullptr);
    ComponentFSM::ChangeStateNow(fsm);
    fsm.SetStateByType<T>();
    ComponentFSM::ChangeStateNow(fsm);
  }
};

}  // namespace kestrune
