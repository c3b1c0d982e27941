/*
 * Carries a character through its life on a reusable object: companions are cached on waking, old
 * values are reset before a pooled object is enabled, targets and a physics body are set up on
 * enable, the body is given back on disable, and group, intents and animation are cleared for the
 * pool. The hooks mostly pass companion components to the Utils functions that do the work.
 * Position and velocity come from the borrowed body while there is one and otherwise from the
 * rigidbody state, so callers need not ask which applies.
 */
#include "characters/entity/character.h"

#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_material.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "characters/groups/group_item.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/instantiator.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/radius.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"
#include "scenes/values/random_value.h"

namespace kestrune {

namespace {

// Turns an empty handle into an exception naming the character and the wanted type, so the
// reference accessors at the end need no null result. T must have a static kTypeName, which the
// message prints.
template <class T>
T& Need(const engine::Handle<T>& handle, const Character& character) {
  if (T* found = handle.get()) return *found;
  throw std::runtime_error(fmt::format("Character {} has no {}", character.gameObject().name(), T::kTypeName));
}

// The transform of the first game camera, which sprite rendering turns toward.
engine::GameObject* FirstCameraObject() {
  // Any link of this chain may be absent (group, camera object, manager or camera). Each case ends
  // in null, and the caller then leaves the rendering's cameraRoot as it was.
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  const engine::GameObject* cameraObject = group ? group->firstCameraObject.get() : nullptr;
  const auto* manager = cameraObject ? cameraObject->GetComponent<GameCameraManager>() : nullptr;
  engine::Camera* camera = manager ? manager->cam.get() : nullptr;
  return camera ? &camera->gameObject() : nullptr;
}

}  // namespace

// Only debug is exposed as a field. The companion handles are left out because they are looked up
// on the object.
void Character::DescribeFields(engine::FieldSet<Character>& f) { f.Add("debug", &Character::debug); }

void Character::Awake() { CacheCompanions(); }

// A reference alone is not enough: its instantiator must not have expired. A reference found by
// the second look is not stored, as the method is const; OnEnable and InitFromPoolBeforeEnable
// store it.
bool Character::MadeByInstantiator() const {
  // A pool adds the reference after the template's components, so look again when it was
  // missing at the first look.
  const InstantiatorReference* reference = instantiatorReference.get();
  if (!reference) reference = gameObject().GetComponent<InstantiatorReference>();
  return reference && !reference->instantiator.expired();
}

void Character::OnEnable() {
  AutoSystemData<Character>::OnEnable();
  CacheCompanions();
  if (!instantiatorReference) instantiatorReference = gameObject().GetComponent<InstantiatorReference>();
  // A character placed directly in the scene stops here without a body, so the physics queries
  // fall back on its stored state.
  if (!MadeByInstantiator()) return;
  // Order matters: the settings are refreshed from the intent and the body is fetched before the
  // two target states, which receive the whole character and so see both in place.
  CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(intents(), targetSettings());
  CharacterPhysicsRigidbodyStateUtils::GetPhysicsObject(bodyState());
  CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(*this);
  CharacterVisualTargetStateUtils::UpdateVisualTargetState(*this);
}

void Character::OnDisable() {
  AutoSystemData<Character>::OnDisable();
  // Only characters made by an instantiator hold a body; one whose body went with a scene being
  // torn down has nothing left to give back.
  CharacterPhysicsRigidbodyState* state = physicsRigidbodyState.get();
  // A missing state component is tolerated here, whereas OnEnable throws for it through
  // bodyState().
  if (state && state->physicsObject) CharacterPhysicsRigidbodyStateUtils::ReleasePhysicsObject(*state);
}

// Required companions (body state, target settings, target state, radius) throw when missing,
// which leaves the reset partly done; the others are skipped when absent.
void Character::InitFromPoolBeforeEnable() {
  CacheCompanions();
  if (!instantiatorReference) instantiatorReference = gameObject().GetComponent<InstantiatorReference>();
  if (SpriteAnimationRendering* rendering = animationPlayerRendering.get())
    if (engine::GameObject* camera = FirstCameraObject()) rendering->cameraRoot = camera;
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  // Without a manager in the scene the character keeps the movement settings it already has.
  if (manager) settingsManager().currentMovementSettings = manager->defaultMovementSettings;
  // A container from an earlier use must not carry over, so it is dropped before ResetState and
  // ResetPosition work on the same component.
  if (BoundsState* bounds = outOfScreen.get()) bounds->containerBounds = nullptr;
  // A reused object may still carry this flag and would otherwise start out marked for
  // destruction.
  if (DestroyState* destroy = destroyState.get()) destroy->willBeDestroyed = false;
  // Normal undoes a masked look left from an earlier use. The call throws if the rendering has
  // fewer than two renderers.
  if (material && animationPlayerRendering)
    CharacterMaterialUtils::SetBelowHoleMaterial(material.ref(), animationPlayerRendering.ref(),
                                                CharacterHoleLayerMode::Normal);
  if (BoundsState* bounds = outOfScreen.get()) BoundsStateUtils::ResetState(*bounds);
  CharacterPhysicsRigidbodyState& state = bodyState();
  // Defaults go in before UpdatePhysicsLayer and ResetPosition, which work on this same state;
  // resetting later could wipe out what they set.
  state.ResetToDefaults();
  targetSettings().ResetToDefaults();
  targetState().ResetToDefaults();
  CharacterPhysicsRigidbodyStateUtils::UpdatePhysicsLayer(state);
  // The radius lives in its own component, so resetting the body state does not cover it.
  Need(radiusComponent, *this).value = CharacterPhysicsRigidbodyState::defaultRadius;
  // The height is dropped because physics is two-dimensional: (3, 4, 7) becomes (3, 4).
  const glm::vec3 p = transform().position();
  CharacterPhysicsRigidbodyStateUtils::ResetPosition(state, outOfScreen.get(), {p.x, p.y});
  // Only the direct parent is tried, so a group further up is not joined.
  if (engine::GameObject* parent = gameObject().parent())
    if (auto* group = parent->GetComponent<CharacterGroup>()) CharacterGroupUtils::Add(*group, *this);
}

// Each companion is optional here, so one that is absent does not stop the return to the pool. The
// body is not handled here, since OnDisable releases it.
void Character::ResetForPooling() {
  if (CharacterGroup* g = group()) CharacterGroupUtils::Remove(*g, *this);
  if (IntentReceiver* receiver = intentReceiver.get()) receiver->ResetForPooling();
  if (SpriteAnimationDirection* direction = animationPlayerDirectionComponent.get()) direction->lookDirectionAngle = 0;
  if (SpriteAnimationRendering* rendering = animationPlayerRendering.get()) {
    rendering->preferMirrored = false;
    // Rendering may have been switched off during use; without this the next user could start
    // invisible.
    rendering->isRenderingEnabled = true;
  }
  if (SpriteAnimationPlayer* player = animationPlayer.get()) SpriteAnimationPlayerUtils::Clear(*player);
  if (TalkingObject* talking = talkingObject.get()) talking->SetEnabled(false);
}

SpriteAnimationDirection* Character::animationPlayerDirection() const { return animationPlayerDirectionComponent.get(); }

// Membership is read from groupItem and not from the parent, so moving the object in the hierarchy
// does not by itself change the answer.
CharacterGroup* Character::group() const {
  const GroupItem* item = groupItem.get();
  const engine::GameObject* object = item ? item->groupObject.get() : nullptr;
  return object ? object->GetComponent<CharacterGroup>() : nullptr;
}

// A physics object lacking its rigidbody counts as no body, the same test the two physics queries
// make. Unlike them, this does not throw when the state component is missing.
bool Character::HasBody() const {
  const CharacterPhysicsRigidbodyState* state = physicsRigidbodyState.get();
  const CharacterPhysicsObject* object = state ? state->physicsObject.get() : nullptr;
  return object && object->physicsRigidbody();
}

// With a stored velocity of (2, 0) and a body moving at (0, 1) the result is (0, 1); with no body
// it is (2, 0).
glm::vec2 Character::physicsVelocity() const {
  const CharacterPhysicsRigidbodyState& state = bodyState();
  const CharacterPhysicsObject* object = state.physicsObject.get();
  const engine::Rigidbody2D* body = object ? object->physicsRigidbody() : nullptr;
  return body ? body->velocity() : state.currentVelocity;
}

glm::vec2 Character::physicsPosition() const {
  const CharacterPhysicsRigidbodyState& state = bodyState();
  const CharacterPhysicsObject* object = state.physicsObject.get();
  const engine::Rigidbody2D* body = object ? object->physicsRigidbody() : nullptr;
  return body ? body->position() : state.currentPosition;
}

// This is the sprite's place, which can differ from physicsPosition() because the two are stored
// apart.
glm::vec2 Character::visiblePosition() const {
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

void Character::SetVisiblePosition(glm::vec2 p) { transform().SetPosition({p.x, p.y, 0.0f}); }

// These accessors are const yet return mutable references: the character's handle stays unchanged,
// not the companion behind it.
CharacterPhysicsRigidbodyState& Character::bodyState() const { return Need(physicsRigidbodyState, *this); }
CharacterMovementSettingsManager& Character::settingsManager() const { return Need(movementSettingsManager, *this); }
CharacterPhysicsTargetState& Character::targetState() const { return Need(currentTargetState, *this); }
CharacterVisualTargetState& Character::visualTargetState() const { return Need(currentVisualTargetState, *this); }
CharacterTargetSettings& Character::targetSettings() const { return Need(currentTargetSettings, *this); }
IntentReceiver& Character::intents() const { return Need(intentReceiver, *this); }

template void engine::ComponentRegistry::Register<Character>();

}  // namespace kestrune
