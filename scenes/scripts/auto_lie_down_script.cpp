/*
 * Watches the children of one group and makes each idle character lie down. On every update a
 * child passes through a row of checks, and the first that fails leaves it alone until the next
 * update. The script keeps no list of who lies already; it reads that from the character's
 * animation state each time.
 */
#include "scenes/scripts/auto_lie_down_script.h"

#include <memory>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/require.h"
#include "input/intents/intent_receiver.h"

namespace kestrune {

void AutoLieDownUpdatableSceneScript::DescribeFields(engine::FieldSet<AutoLieDownUpdatableSceneScript>& f) {
  f.Add("groupTargetForAutoLieDown", &AutoLieDownUpdatableSceneScript::groupTargetForAutoLieDown);
}

namespace {
// A character without a state machine, or with no current state, counts as not lying.
bool IsLying(const Character& character) {
  const ComponentFSM* fsm = character.animationFsm.get();
  return fsm && dynamic_cast<CharacterStateLie*>(fsm->currentState()) != nullptr;
}
}  // namespace

void AutoLieDownUpdatableSceneScript::OnUpdate() {
  for (engine::GameObject* child : RequireObject(groupTargetForAutoLieDown, gameObject(), "groupTargetForAutoLieDown").children()) {
    auto* character = child->GetComponent<Character>();
    if (!character || IsLying(*character)) continue;
    const CharacterStateManager* states = character->stateManager.get();
    // The negated comparison keeps exactly 0.5 s waiting, and also an idle time that is not a
    // number.
    if (!states || !states->isIdle || !(states->idleTime > kIdleSeconds)) continue;
    IntentReceiver& intents = character->intents();
    // Leaves a character with a running order alone, which also prevents a second lie order while
    // the first is still current.
    if (intents.currentIntent()) continue;
    // The same angle for all gives the group one facing; a character without a direction component
    // still lies down.
    if (SpriteAnimationDirection* direction = character->animationPlayerDirection()) direction->lookDirectionAngle = 0;
    intents.Do(std::make_shared<CharacterIntent<LieAction>>());
  }
}

template void engine::ComponentRegistry::Register<AutoLieDownUpdatableSceneScript>();

}  // namespace kestrune
