#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

enum class CharacterPointAtMode { NotPointing = 0, Direction = 1, Target = 2 };

// What a character is asked to point at: a direction, an object, or nothing. Input schemes and
// scene set-ups write it; the request stands until replaced, also while the character walks.
class CharacterPointingState : public AutoSystemData<CharacterPointingState>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(CharacterPointingState, AutoSystemData<CharacterPointingState>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPointingState>&) {}

  CharacterPointAtMode pointAtMode = CharacterPointAtMode::NotPointing;
  engine::Handle<engine::GameObject> pointAtTarget;
  glm::vec2 pointAtDirection{0.0f};     // any length
  glm::vec2 pointAtTargetOffset{0.0f};  // added to the target object's position
  float pointModeChangedTime = 0;       // game time of the last mode change, s
  float pointAngleRandomization = 0;    // degrees added to the pointing angle

  void InitFromPoolBeforeEnable() override;
};

// How everything else sets and reads a pointing request.
struct CharacterPointingStateUtils {
  static bool IsPointing(const CharacterPointingState& state) {
    return state.pointAtMode != CharacterPointAtMode::NotPointing;
  }
  // A change of mode is stamped with the game time.
  static void SendPointAtMode(CharacterPointingState& state, CharacterPointAtMode mode);
  // Points at target (stops pointing for none); nothing when it points at that target already.
  static void SetPointAtTarget(CharacterPointingState& state, engine::GameObject* target);
  static void SetPointAtDirection(CharacterPointingState& state, glm::vec2 direction);
  static void SetPointAtDirection(CharacterPointingState& state, float angle);  // degrees
  // Stops pointing; the target and the direction stay stored.
  static void SetPointAtNothing(CharacterPointingState& state);
  // Whether the stored direction lies within 1 degree of angle, whatever the mode.
  static bool IsPointingAtAngle(const CharacterPointingState& state, float angle);
  static bool IsPointingAtDir(const CharacterPointingState& state, glm::vec2 direction);
  // The state's own direction is pointAtDirection in Direction mode, else none. Both none:
  // true; one none: false; else whether their angles differ by less than 1 degree.
  static bool SharesPointingDirection(const CharacterPointingState& state, std::optional<glm::vec2> otherDirection);
};

}  // namespace kestrune
