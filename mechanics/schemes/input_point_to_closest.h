#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

class Character;
class CharacterGroup;

// Who should do it? Pressing on a character of a group makes characters point at the current
// target and pass the job on: tapping another one makes the target point back at it ("you do
// it"), tapping the target makes its nearest member that is not pointing yet point at it too.
// When nobody near the target is left to point, the tapped one gives in and the scheme's
// FinishedState (if any) is set once the line ends.
class Input_PointToClosest : public InputScheme {
  KESTRUNE_COMPONENT(Input_PointToClosest, InputScheme)

 public:
  enum class State { WaitForPoint = 0, Finishing = 1, WaitForStart = 2, Finished = 3 };
  static constexpr const char* alright = "talk_alright";
  static constexpr const char* iwontdoit = "talk_iwontdoit";
  static constexpr const char* youdoit = "talk_youdoit";
  static constexpr const char* noyoudoit = "talk_noyoudoit";
  static constexpr const char* noyou = "talk_noyou";
  static constexpr float kSearchRadius = 100;  // world units round the target

  static void DescribeFields(engine::FieldSet<Input_PointToClosest>&) {}
  engine::Handle<Character> currentTarget;
  bool saidFullSentence = false;
  State state = State::WaitForStart;

  void HandleInputEvent(const InputEventData& e) override;

 private:
  void Point(Character& tapped, const CharacterGroup& group);
  // The nearest character round the target that does not point yet, or null.
  Character* ClosestNotPointing(Character& target);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::Input_PointToClosest::State> {
  using E = kestrune::Input_PointToClosest::State;
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{{{"WaitForPoint", E::WaitForPoint},
                                                                         {"Finishing", E::Finishing},
                                                                         {"WaitForStart", E::WaitForStart},
                                                                         {"Finished", E::Finished}}};
};
