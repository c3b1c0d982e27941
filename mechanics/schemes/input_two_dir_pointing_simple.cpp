/*
 * Plays a shorter argument about the way: each accepted tap turns one character round and makes it
 * speak, and the dialogue is over as soon as the group points one way. HandleInputEvent does the
 * turning and sets interactionFinished, which OnUpdate passes on to FinishedState once nobody in
 * the group talks. The first tap fixes thisWayDir, and lastDir carries each answer into the choice
 * of the next line.
 */
#include "mechanics/schemes/input_two_dir_pointing_simple.h"

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/schemes/pointing_dialogue.h"
#include "mechanics/talking/talking_object_utils.h"
#include "scenes/values/action_state.h"

namespace kestrune {

namespace {
using Utils = ThiswayThatwayUtils;
using Dir = ThiswayThatwayUtils::PointingDirection;
constexpr glm::vec2 kDefaultDir{1, 0};
}  // namespace

void Input_TwoDirPointingSimple::DescribeFields(engine::FieldSet<Input_TwoDirPointingSimple>& f) {
  f.Add("thisWayDir", &Input_TwoDirPointingSimple::thisWayDir);
}

void Input_TwoDirPointingSimple::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce || interactionFinished) return;
  Character* c = PointingDialogue::TappedCharacter(e);
  if (!c || c->intents().currentIntent() || PointingDialogue::IsTalking(*c)) return;
  const CharacterGroup* group = c->group();
  if (!group) return;  // a character outside any group takes no part
  RequireComponent<FinishedState>(gameObject(), "Input_TwoDirPointingSimple");
  TalkingObject& talking = c->talkingObject.ref();
  CharacterPointingState& pointing = PointingDialogue::Pointing(*c);

  // One who never pointed has no direction: the authored way stands in for it.
  const glm::vec2 own =
      PointingDialogue::OrFallback(pointing.pointAtDirection, PointingDialogue::OrFallback(thisWayDir, kDefaultDir));
  // The character turns first, so the group check at the end sees its new direction.
  CharacterPointingStateUtils::SetPointAtDirection(pointing, -own);
  Dir pointDir = Dir::Thisway;
  // The first speaker defines this way: one facing (1, 0) turns to (-1, 0), which becomes
  // thisWayDir, and its answer is Thisway without asking GetDir.
  if (lastDir != Dir::None)
    pointDir = Utils::GetDir(*c, thisWayDir);
  else
    thisWayDir = -own;
  TalkingObjectUtils::Say(talking, Utils::GetText(pointDir, lastDir));
  lastDir = pointDir;
  lastClicked = c;
  // This also holds for the first tap, so a group brought into agreement by one turn finishes
  // there, and later taps are dropped.
  if (CharacterGroupUtils::GroupSharesPointingDir(*group)) interactionFinished = true;
}

void Input_TwoDirPointingSimple::OnUpdate() {
  InputScheme::OnUpdate();
  const Character* clicked = lastClicked.get();
  const CharacterGroup* group = clicked ? clicked->group() : nullptr;
  if (interactionFinished && group && !PointingDialogue::AnyMemberTalking(*group))
    RequireComponent<FinishedState>(gameObject(), "Input_TwoDirPointingSimple").isFinished = true;
}

template void engine::ComponentRegistry::Register<Input_TwoDirPointingSimple>();

}  // namespace kestrune
