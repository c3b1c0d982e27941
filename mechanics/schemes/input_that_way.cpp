/*
 * Runs a dialogue in two steps: one character shows a way, a different one contradicts it, and the
 * second direction becomes the scene angle. HandleInputEvent keeps the first speaker in
 * thisWayCharacter, which decides whether a tap says the this-way line or starts the ending. The
 * ending is left to the callback given to Say, where FinishedState, finished and the angle are
 * written together.
 */
#include "mechanics/schemes/input_that_way.h"

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "geometry/components/require.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/schemes/pointing_dialogue.h"
#include "mechanics/talking/talking_object_utils.h"
#include "mechanics/talking/thisway_thatway_utils.h"
#include "scenes/values/action_state.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void Input_ThatWay::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce || finished) return;
  Character* c = PointingDialogue::TappedCharacter(e);
  if (!c) return;
  const CharacterGroup* group = c->group();
  if (group ? PointingDialogue::AnyMemberTalking(*group) : PointingDialogue::IsTalking(*c)) return;
  RequireComponent<FinishedState>(gameObject(), "Input_ThatWay");
  RequireComponent<GameSceneReference>(gameObject(), "Input_ThatWay");
  TalkingObject& talking = c->talkingObject.ref();
  const glm::vec2 dir = PointingDialogue::Normalized(c->visiblePosition());
  CharacterPointingStateUtils::SetPointAtDirection(PointingDialogue::Pointing(*c), dir);

  // Tapping the first speaker again repeats its line, and if that character is gone the next one
  // tapped takes its place.
  if (!thisWayCharacter || thisWayCharacter.get() == c) {
    TalkingObjectUtils::Say(talking, ThiswayThatwayUtils::thisway);
    thisWayCharacter = c;
    return;
  }
  // The line can outlast the scheme, so the callback holds a handle and checks it instead of
  // keeping a raw pointer.
  const engine::Handle<Input_ThatWay> self(this);
  TalkingObjectUtils::Say(talking, ThiswayThatwayUtils::nothatway, [self, dir](TalkingObject&) {
    Input_ThatWay* s = self.get();
    if (!s) return;
    if (auto* state = s->GetComponent<FinishedState>()) state->isFinished = true;
    // Until this is set, only the talking check above holds back further taps.
    s->finished = true;
    const auto* reference = s->GetComponent<GameSceneReference>();
    if (reference && reference->sceneObject)
      SceneState_AngleUtils::SaveAngle(reference->sceneObject.ref(), dir);
    else
      engine::Log::Warning("Input_ThatWay on " + s->gameObject().name() + ": no scene object to save the angle on");
  });
}

template void engine::ComponentRegistry::Register<Input_ThatWay>();

}  // namespace kestrune
