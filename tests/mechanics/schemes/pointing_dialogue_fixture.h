#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "input/handles/input_event.h"
#include "input/schemes/input_scheme.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/schemes/schemes_systems.h"
#include "mechanics/talking/talking_systems.h"
#include "mechanics/talking/thisway_thatway_utils.h"
#include "tests/characters/character_fixture.h"

namespace kestrune::testing {

// A group of kids from the character pool and what a dialogue scheme reads: taps, the lines
// the kids are asked to say, and their pointing.
class PointingDialogueFixture : public CharacterFixture {
 protected:
  void SetUp() override {
    RegisterTypesOnce({&RegisterTalkingSystems, &RegisterTalkingComponents});
    RegisterTypesOnce({nullptr, &RegisterSchemesComponents});
    CharacterFixture::SetUp();
    ThiswayThatwayUtils::ResetBags();
    groupObject = &Make("Group");
    group = &groupObject->AddComponent<CharacterGroup>();
  }

  // A member of the group at p, pointing along `pointing` (zero: not pointing).
  Character& Kid(glm::vec2 p, glm::vec2 pointing = glm::vec2(0.0f)) {
    Character& c = Spawn(p, groupObject);
    if (pointing != glm::vec2(0.0f)) CharacterPointingStateUtils::SetPointAtDirection(Pointing(c), pointing);
    return c;
  }
  static CharacterPointingState& Pointing(Character& c) { return *c.gameObject().GetComponent<CharacterPointingState>(); }
  static glm::vec2 Pointed(Character& c) { return Pointing(c).pointAtDirection; }

  static void Tap(InputScheme& scheme, Character& c, InputEventType type = InputEventType::PressedOnObjectOnce) {
    InputEventData e;
    e.type = type;
    e.targetObject = &c.gameObject();
    scheme.HandleInputEvent(e);
  }

  // The key of the pending Talk request, or "" when the kid was asked to say nothing new.
  static std::string Line(const Character& c) {
    const auto& request = c.talkingObject->newRequest;
    return request && request->type == TalkingObject::TalkRequestType::Talk ? request->text : "";
  }
  // The pending line ends as the talking systems would end it: the kid falls silent and the
  // line's callback runs.
  static void EndLine(Character& c) {
    TalkingObject& talking = c.talkingObject.ref();
    if (!talking.newRequest) return;
    TalkingObject::TalkRequest request = std::move(*talking.newRequest);
    talking.newRequest.reset();
    if (request.onFinished) request.onFinished(talking);
  }
  void EndAllLines() {
    for (const auto& member : group->groupObjects)
      if (Character* c = member.get()) EndLine(*c);
  }

  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
};

}  // namespace kestrune::testing
