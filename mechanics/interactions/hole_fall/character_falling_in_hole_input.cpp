/*
 * Describes the input direction a falling character obeys and lets go of held characters that get
 * no input for a while. The auto release acts only on objects that carry the release, the fall and
 * the switch together, and it changes nothing but the switch's direction, which the fall's physics
 * update then turns into gravity and drag.
 */
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kGameTime{0.0, 1.0e7};  // seconds
}  // namespace

void CharacterFallingInHoleInputSwitch::DescribeFields(engine::FieldSet<CharacterFallingInHoleInputSwitch>& f) {
  f.Add("inputDir", &CharacterFallingInHoleInputSwitch::inputDir)
      .Add("lastInputTime", &CharacterFallingInHoleInputSwitch::lastInputTime, kGameTime);
}

void CharacterFallingInHoleInputAutoRelease::DescribeFields(engine::FieldSet<CharacterFallingInHoleInputAutoRelease>& f) {
  f.Add("holdDelay", &CharacterFallingInHoleInputAutoRelease::holdDelay, kGameTime);
}

void CharacterFallingInHoleInputAutoRelease::ResetFastLerpSys::OnUpdate() {
  const double now = engine::Clock::timeAsDouble();
  ForEach<CharacterFallingInHoleInputAutoRelease, CharacterFallingInHole, CharacterFallingInHoleInputSwitch>(
      [now](CharacterFallingInHoleInputAutoRelease& release, CharacterFallingInHole& fall,
            CharacterFallingInHoleInputSwitch& input) {
        if (fall.mode != CharacterFallingInHoleMode::Slowdown) return;
        // The comparison is strict: with a stamp of 10 and a delay of 4 the character is still
        // held at 14 and dropped just after. lastInputTime is not touched, so the test stays true
        // and Down is written again on each update until a newer stamp arrives. Code that sets Up
        // must therefore stamp the time too, or the hold is judged by the old stamp.
        if (now - input.lastInputTime > release.holdDelay) input.inputDir = CharacterFallingInHoleInputDir::Down;
      });
}

template void engine::ComponentRegistry::Register<CharacterFallingInHoleInputSwitch>();
template void engine::ComponentRegistry::Register<CharacterFallingInHoleInputAutoRelease>();
template void SystemRegistry::Register<CharacterFallingInHoleInputAutoRelease::ResetFastLerpSys>(std::string_view);

}  // namespace kestrune
