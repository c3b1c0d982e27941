/*
 * Drives a group's argument as a state machine in progressState, moved by taps through
 * HandleInputEvent and by time through OnUpdate. A tap reaches Answer, which turns the character,
 * picks its line and switches between waiting for agreement and waiting for the delay. When the
 * delay has passed, OnUpdate calls TurnSomeoneAway, and the next accepted tap either ends the
 * dialogue or starts the waiting again. lastDir and thisWayDir give each line its reference, and
 * lastClicked is how OnUpdate finds the group.
 */
#include "mechanics/schemes/input_two_dir_pointing.h"

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/collections/list_extensions.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/schemes/pointing_dialogue.h"
#include "mechanics/talking/talking_object_utils.h"
#include "scenes/values/action_state.h"
#include "scenes/values/float_value.h"

namespace kestrune {

namespace {
using Utils = ThiswayThatwayUtils;
using Dir = ThiswayThatwayUtils::PointingDirection;
using State = Input_TwoDirPointing::ProgressState;
constexpr glm::vec2 kDefaultDir{1, 0};
}  // namespace

void Input_TwoDirPointing::DescribeFields(engine::FieldSet<Input_TwoDirPointing>& f) {
  f.Add("thisWayDir", &Input_TwoDirPointing::thisWayDir).Add("annyoingDelay", &Input_TwoDirPointing::annyoingDelay, {0, 1e6});
}

void Input_TwoDirPointing::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce || interactionFinished) return;
  Character* c = PointingDialogue::TappedCharacter(e);
  // A refused tap leaves lastChangeTime alone, so it does not prolong the delay.
  if (!c || c->intents().currentIntent() || PointingDialogue::IsTalking(*c)) return;
  const CharacterGroup* group = c->group();
  if (!group) return;  // a character outside any group takes no part
  RequireComponent<FinishedState>(gameObject(), "Input_TwoDirPointing");
  RequireComponent<FloatValue>(gameObject(), "Input_TwoDirPointing");
  Answer(*c, *group);
}

void Input_TwoDirPointing::Answer(Character& c, const CharacterGroup& group) {
  TalkingObject& talking = c.talkingObject.ref();
  CharacterPointingState& pointing = PointingDialogue::Pointing(c);
  glm::vec2 mainDir = thisWayDir;
  // lastDir is None only until the first accepted tap, so thisWayDir is settled once and later
  // taps are measured against it.
  if (lastDir == Dir::None) {
    // One who never pointed has no direction: the authored way stands in for it.
    const glm::vec2 own = PointingDialogue::OrFallback(pointing.pointAtDirection, PointingDialogue::OrFallback(thisWayDir, kDefaultDir));
    // If the whole group points along (1, 0), that becomes thisWayDir and the tapped one turns to
    // (-1, 0) as Thatway, with lastDir preset so its line answers the others. In a split group
    // thisWayDir becomes (-1, 0), the way it is about to turn, and lastDir stays None.
    if (CharacterGroupUtils::GroupSharesPointingDir(group)) {
      mainDir = own;
      lastDir = Dir::Thisway;
    } else {
      mainDir = -own;
    }
    thisWayDir = mainDir;
  }
  const Dir a = Utils::GetDir(c, mainDir);
  const Dir pointDir = a == Dir::Thisway ? Dir::Thatway : Dir::Thisway;
  // The turn comes before the switch so that the group checks there count this character at its
  // new direction.
  CharacterPointingStateUtils::SetPointAtDirection(pointing, Utils::GetVector(pointDir, thisWayDir));

  switch (progressState) {
    case State::WaitingForSameDir:
      TalkingObjectUtils::Say(talking, Utils::GetText(pointDir, lastDir));
      if (CharacterGroupUtils::GroupSharesPointingDir(group)) progressState = State::WaitForAnnoying;
      break;
    case State::WaitForAnnoying:
      TalkingObjectUtils::Say(talking, Utils::GetText(pointDir, lastDir));
      // If the group still agrees after the turn, the state stays and the delay starts over from
      // this tap.
      if (!CharacterGroupUtils::GroupSharesPointingDir(group)) progressState = State::WaitingForSameDir;
      break;
    case State::LastIsAnnoying:
      if (lastAnnoyingCharacter.get() == &c) {
        // Here a is the way it pointed before the tap, so Thisway means it has just turned to that
        // way and says alrightthatway.
        TalkingObjectUtils::Say(talking, a == Dir::Thisway ? alrightthatway : alrightthisway);
        interactionFinished = true;
        progressState = State::Finished;
      } else {
        lastAnnoyingCharacter = nullptr;
        TalkingObjectUtils::Say(talking, Utils::GetText(pointDir, lastDir));
        progressState = State::WaitingForSameDir;
      }
      break;
    case State::Finished:
      break;
  }
  // This is stored after the line is chosen, because GetText needs the previous speaker's
  // direction.
  lastDir = pointDir;
  lastChangeTime = engine::Clock::time();
  lastClicked = &c;
}

void Input_TwoDirPointing::OnUpdate() {
  InputScheme::OnUpdate();
  Character* clicked = lastClicked.get();
  const CharacterGroup* group = clicked ? clicked->group() : nullptr;
  // Before the first accepted tap there is no group to read, so FloatValue keeps its value.
  if (!group) return;
  if (progressState == State::WaitForAnnoying) {
    // With the last tap at 10 s and a delay of 1.5 s, someone turns away on the first update after
    // 11.5 s.
    if (engine::Clock::time() > lastChangeTime + annyoingDelay)
      TurnSomeoneAway(*group);
    else
      lastAnnoyingCharacter = nullptr;
  }
  const bool majorityThisWay = Utils::GetMajorityDir(*group, thisWayDir) == Dir::Thisway;
  RequireComponent<FloatValue>(gameObject(), "Input_TwoDirPointing").value =
      PointingDialogue::AngleOf(majorityThisWay ? thisWayDir : -thisWayDir);
  // The end is checked on every update, so FinishedState waits until the closing line has been
  // spoken.
  if (interactionFinished && !PointingDialogue::AnyMemberTalking(*group))
    RequireComponent<FinishedState>(gameObject(), "Input_TwoDirPointing").isFinished = true;
}

void Input_TwoDirPointing::TurnSomeoneAway(const CharacterGroup& group) {
  const Character* clicked = lastClicked.get();
  // The pick leaves out dead handles and the last speaker, so the one who turns away is never the
  // one just tapped.
  Character* other = IListExtensions::GetRandom(group.groupObjects, [clicked](const engine::Handle<Character>& m) {
                       return m.get() && m.get() != clicked;
                     }).get();
  if (!other) {
    // Alone in its group, the last speaker has nobody to argue with: it has agreed with itself.
    interactionFinished = true;
    progressState = State::Finished;
    return;
  }
  TalkingObject& talking = other->talkingObject.ref();
  CharacterPointingState& pointing = PointingDialogue::Pointing(*other);
  const glm::vec2 own = PointingDialogue::OrFallback(pointing.pointAtDirection, thisWayDir);
  // The turn comes before GetDir is asked below, so the line fits the new direction.
  CharacterPointingStateUtils::SetPointAtDirection(pointing, -own);
  lastAnnoyingCharacter = other;
  // lastDir and lastChangeTime are not touched here: the next tap is still answered against the
  // last tapped speaker.
  TalkingObjectUtils::Say(talking, Utils::GetText(Utils::GetDir(*other, thisWayDir), lastDir));
  progressState = State::LastIsAnnoying;
}

template void engine::ComponentRegistry::Register<Input_TwoDirPointing>();

}  // namespace kestrune
