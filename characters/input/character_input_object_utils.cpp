/*
 * Lends a pooled input body to a character, keeps it at the sprite, shapes its box and takes it
 * back. CreateOrDestroyInputObjectIfNeeded compares the wish with the held object and calls
 * TakeInputObject or ReturnInputObject. Taking stores the object in the state first, because the
 * public functions that then set owner, box, rotation and position find it there. A change of
 * collider settings repeats the last three of those steps on the held object.
 */
#include "characters/input/character_input_object_utils.h"

#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_movement_utils.h"
#include "characters/entity/character_manager.h"
#include "characters/input/character_input_collider_utils.h"
#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_state.h"
#include "engine/platform/log.h"
#include "input/handles/input_handle_state.h"
#include "input/schemes/input_state.h"
#include "physics/bodies/physics_rigidbody_pool.h"

namespace kestrune {

using Utils = CharacterInputObjectUtils;

namespace {

// Keeps owner and the redirect's target the same; null clears both.
void SetOwnerOf(CharacterInputObject& object, engine::GameObject* owner) {
  object.owner = owner;
  // Taking checks that the redirect is there.
  if (auto* redirect = object.gameObject().GetComponent<InputRedirect>()) redirect->target = owner;
}

// The pool a character takes its input object from; null without an enabled manager or pool.
PhysicsRigidbodyPool* InputPool() {
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  return manager ? manager->inputObjectPool.get() : nullptr;
}

// The manager, the pool and the object's parts are checked before state.inputObject is set, so a
// throw from those checks leaves the state holding nothing and a later call tries again.
void TakeInputObject(CharacterInputObjectState& state) {
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager)
    throw std::runtime_error(fmt::format("Character '{}' can't take an input object: no CharacterManager is enabled",
                                         state.gameObject().name()));
  PhysicsRigidbodyPool* pool = manager->inputObjectPool.get();
  if (!pool) throw std::runtime_error("The CharacterManager names no inputObjectPool");
  const glm::vec3 p = state.transform().position();
  CharacterInputObject& object = pool->Get<CharacterInputObject>({p.x, p.y});
  // Names the first missing part only: an object without body and redirect is reported as having
  // no physicsRigidbody.
  const char* missing = !object.physicsRigidbody()                           ? "physicsRigidbody"
                        : !object.inputCollider                                ? "inputCollider"
                        : !object.gameObject().GetComponent<InputRedirect>() ? "InputRedirect"
                                                                               : nullptr;
  if (missing) {
    // The state does not hold the object yet, so nothing else would give it back after the throw.
    pool->Return(object);
    throw std::runtime_error(fmt::format("The input object '{}' has no {}", object.gameObject().name(), missing));
  }
  // The box is for fingers only: queries find it, Box2D makes no contacts with it.
  object.inputCollider->SetInputOnly(true);
  state.inputObject = &object;
  // Settings chosen while no object was held, such as an override, are kept; the default only
  // fills a gap.
  if (!state.currentColliderSettings) state.currentColliderSettings = manager->defaultInputColliderSettings;
  Utils::SetOwner(state, &state.gameObject());
  Utils::SyncSettings(state);
  // Clears the rotation left from earlier use before the placement sets the current one. In the
  // other order the character would start with its rotation wiped until the next move.
  Utils::ResetRotation(state);
  Utils::UpdatePositionAndRotation(state);
}

void ReturnInputObject(CharacterInputObjectState& state) {
  CharacterInputObject& object = state.inputObject.ref();
  // Cleared before the pool is called, so the state already counts as holding nothing should the
  // return fail.
  state.inputObject = nullptr;
  if (PhysicsRigidbodyPool* pool = InputPool()) {
    pool->Return(object);
  } else {
    // Mostly a scene being torn down with its manager gone first: the object goes with it.
    if (engine::Rigidbody2D* body = object.physicsRigidbody()) body->SetSimulated(false);
    engine::Log::Warning(fmt::format("Character '{}' returns its input object '{}' with no CharacterManager enabled; "
                                     "the object is dropped",
                                     state.gameObject().name(), object.gameObject().name()));
  }
  // Runs on both paths, so neither a pooled nor a dropped object goes on redirecting pointers to
  // this character.
  SetOwnerOf(object, nullptr);
}

}  // namespace

// When wish and holding already agree, only the InputState is set again, so repeated calls neither
// take a second object nor return one twice.
void Utils::CreateOrDestroyInputObjectIfNeeded(State& state) {
  const bool wanted = state.inputColliderEnabled && state.isActiveAndEnabled();
  if (wanted && !state.inputObject)
    TakeInputObject(state);
  else if (!wanted && state.inputObject)
    ReturnInputObject(state);
  // Comes after the exchange: when this throws, the input object has already been taken or
  // returned.
  InputState* input = state.inputState.get();
  if (!input)
    throw std::runtime_error(fmt::format("Character '{}' has no InputState to {}", state.gameObject().name(),
                                         wanted ? "enable" : "disable"));
  input->SetEnabled(wanted);
}

void Utils::SetInputColliderEnabled(State& state, bool value) {
  state.inputColliderEnabled = value;
  CreateOrDestroyInputObjectIfNeeded(state);
}

void Utils::UpdatePositionAndRotation(State& state) {
  CharacterInputObject* object = state.inputObject.get();
  if (!object) return;
  const SpriteAnimationPlayer& player = state.animationPlayer.ref();
  const glm::vec3 p = player.transform().position();
  engine::Rigidbody2D* body = object->physicsRigidbody();
  const CharacterInputColliderSettings* settings = state.currentColliderSettings.get();
  // Missing settings count as not inheriting, so such a character needs a rotationReferenceObject.
  const bool inheritRotation = settings && settings->inheritRotation;
  // Stays null while inheriting, which also keeps inheriting characters out of the combined
  // hand-over below.
  const engine::GameObject* reference = inheritRotation ? nullptr : state.rotationReferenceObject.get();
  // Every frame of a walking kid comes here: its body gets the position and the reference's
  // rotation in one hand-over instead of a teleport now and another at the next step.
  if (body && reference && !state.syncInputTransform) {
    body->SetPositionAndTransformRotation({p.x, p.y}, reference->transform().rotation());
    return;
  }
  // Reached when the rotation is inherited, when the transform must move as well, or when the body
  // or the reference is missing. Without a reference the position is still updated before the
  // throw below.
  if (body) body->SetPosition({p.x, p.y});
  // Passes all three coordinates, so the transform also takes the sprite's z, which the 2D body
  // position leaves out.
  if (state.syncInputTransform) object->transform().SetPosition(p);
  if (inheritRotation) {
    if (body) body->SetRotation(SpriteAnimationPlayerMovementUtils::GetActualAngle(player, true));
    return;
  }
  if (!reference)
    throw std::runtime_error(fmt::format("CharacterInputObjectState on '{}' names no rotationReferenceObject",
                                         state.gameObject().name()));
  object->transform().SetRotation(reference->transform().rotation());
}

// Also the way to apply a change made inside the current settings instance, which
// OverrideInputColliderSettings would not notice.
void Utils::SyncSettings(State& state) {
  CharacterInputObject* object = state.inputObject.get();
  if (!object || !state.currentColliderSettings) return;
  CharacterInputColliderUtils::ApplyToCollider(*state.currentColliderSettings, object->inputCollider.ref());
}

void Utils::OverrideInputColliderSettings(State& state, Settings newSettings) {
  // Compares pointers, not contents: an equal box in another instance counts as new. Clearing when
  // no override is set ends here too.
  if (newSettings == state.overrideColliderSettings) return;
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  // Leaves both pointers untouched, so the same call repeated once a manager is enabled is not
  // mistaken for one already applied.
  if (!manager) return;
  state.currentColliderSettings = newSettings ? newSettings : manager->defaultInputColliderSettings;
  // Must follow the line above: once moved from, newSettings is null and the default would be
  // chosen instead.
  state.overrideColliderSettings = std::move(newSettings);
  // With no input object held, this and the next two calls do nothing, and TakeInputObject applies
  // the chosen settings later.
  SyncSettings(state);
  ResetRotation(state);
  UpdatePositionAndRotation(state);
}

void Utils::ResetRotation(State& state) {
  CharacterInputObject* object = state.inputObject.get();
  if (!object) return;
  // glm::quat takes w first, so this is the identity. Transform and body are both cleared because
  // inheriting turns the body while a reference turns the transform, and a switch between them
  // must not leave the old angle behind.
  object->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (engine::Rigidbody2D* body = object->physicsRigidbody()) body->SetRotation(0.0f);
}

void Utils::SetOwner(State& state, engine::GameObject* owner) {
  if (CharacterInputObject* object = state.inputObject.get()) SetOwnerOf(*object, owner);
}

}  // namespace kestrune
