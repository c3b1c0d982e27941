#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "input/schemes/input_scheme.h"
#include "mechanics/talking/thisway_thatway_utils.h"

namespace kestrune {

class Character;
class CharacterGroup;

// A group argues about the way to go. Each tapped character (no intent, not talking) turns
// round and says whether it agrees with the last speaker. Once the whole group points one way,
// and no one is tapped for annyoingDelay, a random other member turns away and disagrees;
// tapping that one brings it back with an alright line and ends the dialogue, tapping anyone
// else starts the waiting for agreement again. FloatValue shows the angle the majority points
// at; FinishedState is set once the dialogue has ended and nobody talks.
class Input_TwoDirPointing : public InputScheme {
  KESTRUNE_COMPONENT(Input_TwoDirPointing, InputScheme)

 public:
  enum class ProgressState { WaitingForSameDir = 0, LastIsAnnoying = 1, Finished = 2, WaitForAnnoying = 3 };
  using PointingDirection = ThiswayThatwayUtils::PointingDirection;
  // A one-line bag always draws its line.
  static constexpr const char* alrightthisway = "talk_alrightthisway";
  static constexpr const char* alrightthatway = "talk_alrightthatway";

  static void DescribeFields(engine::FieldSet<Input_TwoDirPointing>& f);
  glm::vec2 thisWayDir{1, 0};  // set from the first tapped character
  bool interactionFinished = false;
  ProgressState progressState = ProgressState::WaitingForSameDir;
  PointingDirection lastDir = PointingDirection::None;
  engine::Handle<Character> lastClicked;
  float lastChangeTime = 0;  // game time of the last accepted tap, s
  engine::Handle<Character> lastAnnoyingCharacter;
  float annyoingDelay = 1.5f;  // s of agreement before someone turns away

  void OnUpdate() override;
  void HandleInputEvent(const InputEventData& e) override;

 private:
  // The tapped character of `group` turns and answers.
  void Answer(Character& c, const CharacterGroup& group);
  // After the delay, someone other than lastClicked turns away and disagrees.
  void TurnSomeoneAway(const CharacterGroup& group);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::Input_TwoDirPointing::ProgressState> {
  using E = kestrune::Input_TwoDirPointing::ProgressState;
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{{{"WaitingForSameDir", E::WaitingForSameDir},
                                                                         {"LastIsAnnoying", E::LastIsAnnoying},
                                                                         {"Finished", E::Finished},
                                                                         {"WaitForAnnoying", E::WaitForAnnoying}}};
};
