#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/loop/sequence.h"
#include "engine/platform/enum_names.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

class Character;

// A greeting between the first two members of a group. Both show a tappable bubble ("hi" and
// "hello"); the one whose bubble is tapped says its line, the other walks over, punches it and
// answers with its own greeting. Then the scene angle points from the puncher to the greeter and
// the script's FinishedState is set.
class UpdatableSceneScript_HiHello : public UpdatableSceneScript {
  KESTRUNE_COMPONENT(UpdatableSceneScript_HiHello, UpdatableSceneScript)

 public:
  enum class State { NotStarted = 0, Talking = 1 };
  static constexpr const char* talkText0 = "talk_hi";
  static constexpr const char* talkText1 = "talk_hello";
  // Below this distance from the puncher, the punch knocks the greeter over.
  static constexpr float kHitDistance = 5;

  static void DescribeFields(engine::FieldSet<UpdatableSceneScript_HiHello>& f);
  State state = State::NotStarted;
  engine::Handle<engine::GameObject> groupObject;  // carries a CharacterGroup
  engine::Handle<engine::GameObject> targetCharacterObject;
  engine::Handle<engine::GameObject> sourceCharacterObject;
  std::string sourceTalkText;

  void OnUpdate() override;

  // The punch's impact: knocks the target over when near enough, with the hit or miss sound.
  static void OnHit(Character& target, Character& source);

 private:
  // Character `answering` was greeted (its bubble tapped): it says its line, then the other one
  // walks over, punches it and says `otherText`.
  void Answer(int answering);
  engine::Sequence GoAndHit();
  engine::SequenceHandle goAndHit_;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::UpdatableSceneScript_HiHello::State> {
  using E = kestrune::UpdatableSceneScript_HiHello::State;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{
      {{"NotStarted", E::NotStarted}, {"Talking", E::Talking}}};
};
