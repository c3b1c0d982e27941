/*
 * Steers characters falling in a hole with the pressed pointers of the input manager. Each update
 * walks the pointer handles, then the objects each one touches; for a falling character it settles
 * a change of direction, pushes the body, records the pointer's velocity and last reports the
 * change. Direction and time of the last change live on the character, so the lock holds across
 * pointers.
 */
#include "mechanics/schemes/input_falling_characters.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "animation_sound/game_sound/input_feedback_audio.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/physics/rigidbody_2d.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "scenes/values/int_value.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kSpeed{0.0, 1.0e4};     // world units per second
constexpr engine::NumberRange kForce{-1.0e6, 1.0e6};  // per unit of velocity

// The pointer velocity at most CharacterFallingInHole::kMaxInputSpeed long; a non-finite one
// reads as no motion rather than reaching a body.
glm::vec2 ClampedVelocity(glm::vec3 velocity) {
  const glm::vec2 v(velocity);
  const float length = glm::length(v);
  // Testing the length catches NaN or infinity in either component.
  if (!std::isfinite(length)) return glm::vec2(0.0f);
  const float max = CharacterFallingInHole::kMaxInputSpeed;
  // Shortens without turning: with a limit of 100, (300, 400) of length 500 would become (60, 80).
  return length > max ? v * (max / length) : v;
}
}  // namespace

void Input_FallingCharacters::DescribeFields(engine::FieldSet<Input_FallingCharacters>& f) {
  f.Add("swipeVelocity", &Input_FallingCharacters::swipeVelocity, kSpeed)
      .Add("preferredInput", &Input_FallingCharacters::preferredInput)
      .Add("force", &Input_FallingCharacters::force, kForce);
}

void Input_FallingCharacters::OnUpdate() {
  InputScheme::OnUpdate();
  const InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) return;
  const float now = engine::Clock::time();
  // Scales the push to the frame: velocity 10, force 100 and dt 0.02 give 20.
  const float dt = engine::Clock::deltaTime();
  // An id without a map entry, or whose handle no longer resolves, is skipped.
  for (const int id : manager->inputHandleIds) {
    const auto found = manager->inputHandles.find(id);
    engine::GameObject* handle = found == manager->inputHandles.end() ? nullptr : found->second.get();
    if (!handle) continue;
    const auto* pressed = handle->GetComponent<InputHandlePressedState>();
    const auto* touch = handle->GetComponent<InputHandleTouchState>();
    const auto* position = handle->GetComponent<InputHandlePositionState>();
    if (!pressed || !touch || !position || !pressed->IsPointerPressed()) continue;
    const glm::vec2 v = ClampedVelocity(position->velocity);
    for (const engine::Handle<engine::GameObject>& touched : touch->touchedObjects) {
      engine::GameObject* object = touched.get();
      auto* fall = object ? object->GetComponent<CharacterFallingInHole>() : nullptr;
      if (!fall) continue;
      // A change of direction, at most once per character within the lock.
      auto* input = object->GetComponent<CharacterFallingInHoleInputSwitch>();
      // A character without the input switch component is still pushed but never changes direction
      // here.
      bool changed = false;
      // After a change at 10.0 s the next can come only past 10.3 s. A swipe in the direction
      // already held is no change and does not restart the lock.
      if (input && now - input->lastInputTime > kChangeLock) {
        // Taken before clamping. With swipeVelocity 30, a speed of 45 gives Up, -45 gives Down,
        // and exactly 30 gives preferredInput, as both tests are strict.
        const float vy = position->velocity.y;
        const auto dir = vy > swipeVelocity    ? CharacterFallingInHoleInputDir::Up
                         : vy < -swipeVelocity ? CharacterFallingInHoleInputDir::Down
                                               : preferredInput;
        if (dir != input->inputDir) {
          input->inputDir = dir;
          changed = true;
        }
      }
      // The push, every pressed frame.
      if (auto* body = object->GetComponent<engine::Rigidbody2D>()) body->AddForce(v * force * dt);
      // With several pointers on one character each one pushes, but the last in id order decides
      // this value.
      fall->inputSpeed = v;
      // `changed` is set only where `input` is non-null, which the dereferences below rely on.
      if (changed) {
        ++clickedCharacters;
        if (auto* counter = GetComponent<IntValue>()) counter->value = clickedCharacters;
        // The feedback sound of a change of direction: 1 for Up, 0 for Down.
        InputFeedbackAudioUtils::DoFeedback(&gameObject(), glm::vec2(position->position),
                                            input->inputDir == CharacterFallingInHoleInputDir::Up ? 1 : 0);
        input->lastInputTime = now;
      }
    }
  }
}

template void engine::ComponentRegistry::Register<Input_FallingCharacters>();

}  // namespace kestrune
