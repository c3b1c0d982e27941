/*
 * Moves touched characters between character groups. Both schemes first pass the event to
 * InputScheme, then find the touched character and its group, and ignore characters outside the
 * groups they serve. Input_StreamChangeDir moves one way, from source to destination, and notes
 * the time and a count if its object carries components for them. Input_StreamMigrate works in
 * both directions between two groups: the swipe velocity across the streams decides, or, when that
 * is too slow, the character's distances to the two axes.
 */
#include "lines/streams/input_stream_change_dir.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "animation_sound/game_sound/input_feedback_audio.h"
#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/groups/group_item.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "engine/physics/physics_limits.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "geometry/math/math_utils.h"
#include "input/handles/input_handle_pipeline.h"
#include "input/handles/input_handle_state.h"
#include "scenes/values/int_value.h"
#include "scenes/values/last_input_time.h"

namespace kestrune {

void Input_StreamChangeDir::DescribeFields(engine::FieldSet<Input_StreamChangeDir>& f) {
  f.Add("sourceGroupObject", &Input_StreamChangeDir::sourceGroupObject)
      .Add("destinationGroupObject", &Input_StreamChangeDir::destinationGroupObject);
}

void Input_StreamMigrate::DescribeFields(engine::FieldSet<Input_StreamMigrate>& f) {
  using S = Input_StreamMigrate;
  f.Add("group1Object", &S::group1Object)
      .Add("group2Object", &S::group2Object)
      .Add("group1DirectionObject", &S::group1DirectionObject)
      .Add("group2DirectionObject", &S::group2DirectionObject)
      .Add("swipeInputSpeed", &S::swipeInputSpeed, engine::PhysicsLimits::kSpeed);
}

namespace {

// Null stands both for an event that is not a touch and for a touch on something without a
// Character; callers return on either.
Character* TouchedCharacter(const InputEventData& e) {
  return e.type == InputEventType::Touch ? e.GetTarget<Character>() : nullptr;
}

engine::GameObject* GroupObjectOf(const Character& character) {
  const GroupItem* item = character.GetComponent<GroupItem>();
  return item ? item->groupObject.get() : nullptr;
}

// Normalising a zero vector gives zero.
glm::vec2 Normalized(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec2(0);
}

// The axis of a stream: its object's position and the normalised Direction2D.
struct Axis {
  glm::vec2 point;
  glm::vec2 direction;
};

Axis AxisOf(const engine::Handle<engine::GameObject>& stream, const engine::GameObject& scheme, const char* field) {
  const engine::GameObject& object = RequireObject(stream, scheme, field);
  const glm::vec2 d = RequireComponent<Direction2D>(object, "Input_StreamMigrate").direction;
  return {glm::vec2(object.transform().position()), Normalized(d)};
}

// A missing handle or position state yields zero velocity, so the event is treated as a touch
// without a swipe.
glm::vec2 HandleVelocity(const InputEventData& e) {
  const engine::GameObject* handle = e.inputHandleObject.get();
  const auto* position = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
  return position ? InputHandlePositionUtils::GetSmoothVelocityWithMaxMagnitude(*position, 5) : glm::vec2(0);
}

}  // namespace

void Input_StreamChangeDir::HandleInputEvent(const InputEventData& e) {
  InputScheme::HandleInputEvent(e);
  Character* character = TouchedCharacter(e);
  if (!character) return;
  engine::GameObject* source = sourceGroupObject.get();
  // The null test on source matters: a character without a group also yields null and would
  // otherwise match an unset source.
  if (!source || GroupObjectOf(*character) != source) return;
  CharacterGroupUtils::ChangeGroupObject(*character, destinationGroupObject.get());
  if (auto* time = GetComponent<LastInputTime>()) time->lastInputTime = engine::Clock::time();
  // The count stops at INT32_MAX, since going one further would overflow a signed integer.
  if (auto* count = GetComponent<IntValue>()) count->value = count->value == INT32_MAX ? count->value : count->value + 1;
}

void Input_StreamMigrate::HandleInputEvent(const InputEventData& e) {
  InputScheme::HandleInputEvent(e);
  Character* character = TouchedCharacter(e);
  if (!character) return;
  const engine::GameObject* group = GroupObjectOf(*character);
  // Testing group first keeps a character without a group from matching an unset group handle.
  const bool inGroup1 = group && group == group1Object.get();
  if (!inGroup1 && !(group && group == group2Object.get())) return;
  const engine::GameObject& scheme = gameObject();
  // Naming the axes own and other, from the character's point of view, lets the rest of the method
  // serve both directions.
  const Axis own = inGroup1 ? AxisOf(group1DirectionObject, scheme, "group1DirectionObject")
                            : AxisOf(group2DirectionObject, scheme, "group2DirectionObject");
  const Axis other = inGroup1 ? AxisOf(group2DirectionObject, scheme, "group2DirectionObject")
                              : AxisOf(group1DirectionObject, scheme, "group1DirectionObject");
  const glm::vec2 c(character->gameObject().transform().position());
  const glm::vec2 pOwn = MathUtils::ProjectPointOnLine(own.point, own.direction, c);
  const glm::vec2 pOther = MathUtils::ProjectPointOnLine(other.point, other.direction, c);
  // u points across from the character's own axis to the other one. With own at y = 0, other at y
  // = 4 and the character at y = 1, u is (0, 1), so q is positive for a swipe toward the other
  // stream.
  const glm::vec2 u = Normalized(pOther - pOwn);
  const float q = glm::dot(HandleVelocity(e), u);
  // A fast swipe decides by its sign alone. Otherwise the character changes group only while it is
  // nearer its own axis: in the example above 1 < 3 moves it, whereas at y = 3 it has already
  // crossed most of the way and stays.
  const bool migrate = std::fabs(q) > swipeInputSpeed ? q > 0 : glm::distance(c, pOwn) < glm::distance(c, pOther);
  if (!migrate) return;
  CharacterGroupUtils::ChangeGroupObject(*character, inGroup1 ? group2Object.get() : group1Object.get());
  // Feedback is given only for touches that lead to a group change, at the position read before
  // the change.
  InputFeedbackAudioUtils::DoFeedback(&gameObject(), c, 0);
}

template void engine::ComponentRegistry::Register<Input_StreamChangeDir>();
template void engine::ComponentRegistry::Register<Input_StreamMigrate>();

}  // namespace kestrune
