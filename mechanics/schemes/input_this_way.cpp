/*
 * Sends a character group idle once, then accepts a single tap whose pointing direction becomes
 * the scene angle. OnUpdate hands out the idle intents on its first run, and HandleInputEvent
 * takes only a character whose state manager reports isIdle. The tap sets finished at once, while
 * FinishedState and the saved angle wait for the callback given to Say.
 */
#include "mechanics/schemes/input_this_way.h"

#include <memory>

#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/schemes/pointing_dialogue.h"
#include "mechanics/talking/talking_object_utils.h"
#include "mechanics/talking/thisway_thatway_utils.h"
#include "scenes/values/action_state.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"

namespace kestrune {

void Input_ThisWay::DescribeFields(engine::FieldSet<Input_ThisWay>& f) { f.Add("groupObject", &Input_ThisWay::groupObject); }

void Input_ThisWay::OnUpdate() {
  if (!didIdle) {
    engine::GameObject* object = groupObject.get();
    if (const CharacterGroup* group = object ? object->GetComponent<CharacterGroup>() : nullptr)
      for (const auto& member : group->groupObjects)
        if (Character* c = member.get()) c->intents().Do(std::make_shared<CharacterIntent<IdleAction>>());
    // This is set even when no group was found, so a groupObject assigned later is not sent idle.
    didIdle = true;
  }
  InputScheme::OnUpdate();
}

void Input_ThisWay::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce || finished) return;
  Character* c = PointingDialogue::TappedCharacter(e);
  if (!c) return;
  const CharacterStateManager* states = c->stateManager.get();
  // A character without a state manager is treated as not idle.
  if (!states || !states->isIdle) return;
  RequireComponent<GameSceneReference>(gameObject(), "Input_ThisWay");
  TalkingObject& talking = c->talkingObject.ref();
  const glm::vec2 dir = PointingDialogue::Normalized(c->visiblePosition());
  CharacterPointingStateUtils::SetPointAtDirection(PointingDialogue::Pointing(*c), dir);
  // Setting this before Say refuses a second tap while the line is still being spoken.
  finished = true;
  // The callback may run after the scheme is gone, so it goes through a handle; dir is copied
  // because the local ends with this call.
  const engine::Handle<Input_ThisWay> self(this);
  TalkingObjectUtils::Say(talking, ThiswayThatwayUtils::thisway, [self, dir](TalkingObject&) {
    Input_ThisWay* s = self.get();
    if (!s) return;
    if (auto* state = s->GetComponent<FinishedState>()) state->isFinished = true;
    const auto* reference = s->GetComponent<GameSceneReference>();
    // Without a scene object the angle is only reported as unsaved; FinishedState has already been
    // set by then.
    if (reference && reference->sceneObject)
      SceneState_AngleUtils::SaveAngle(reference->sceneObject.ref(), dir);
    else
      engine::Log::Warning("Input_ThisWay on " + s->gameObject().name() + ": no scene object to save the angle on");
  });
}

template void engine::ComponentRegistry::Register<Input_ThisWay>();

}  // namespace kestrune
