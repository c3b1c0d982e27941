#pragma once

#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"

namespace kestrune {

class Character;

// Arriving from the sky: the character's own animation is cleared and a falling sub-object
// (from the CharacterManager's fallingInstantiator) shows the fall, the landing and the bounce.
// When it has finished, the character faces the played variant's angle and lies down.
class CharacterStateFallFromSky : public engine::Component, public IState {
  KESTRUNE_COMPONENT(CharacterStateFallFromSky, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateFallFromSky>&) {}

  engine::Handle<engine::GameObject> fallingCharacterObj;  // the sub-object, or none
  engine::Handle<Character> character;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override;

 private:
  friend struct CharacterStateFallFromSkyUtils;
  Character& Owner();
  // No fall can be shown: the sub-object goes, and the character lies down instead.
  void LieDownInstead(const std::string& why);
};

struct CharacterStateFallFromSkyUtils {
  // The index of the angle closest to angle (degrees, shortest difference); the first on ties;
  // -1 for an empty list.
  static int FindClosestAngleId(const std::vector<float>& angles, float angle);
  // While the character is in FallFromSky (every frame): once the sub-object has finished, the
  // character faces its variant's angle, the sub-object goes and Lie is entered at once. A
  // sub-object that vanished early hands over the same way, keeping the look angle.
  static void UpdateHandOver(Character& character, CharacterStateFallFromSky& state);
};

}  // namespace kestrune
