/*
 * Keeps a character's motion in a plain state and matches it with an engine body borrowed from a
 * pool. GetPhysicsObject links a body and pushes the stored settings and motion into it;
 * ReleasePhysicsObject copies the motion back first, so a later body can carry on from there. The
 * setters store a value, then a Sync method passes it to the body if there is one. In a physics
 * step three systems must run in order: the first reads the body, the second applies force, drag
 * and speed limit to the state, the third writes the resulting velocity back.
 */
#include "characters/entity/character_physics_rigidbody_state.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_movement.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/vector_text.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/layers.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/math/float_math.h"
#include "input/handles/input_handle_state.h"

namespace kestrune {

namespace {

using Utils = CharacterPhysicsRigidbodyStateUtils;

// Null both when no body is borrowed and when the pooled object has no rigid body linked, so
// callers need only one check.
engine::Rigidbody2D* BodyOf(const CharacterPhysicsRigidbodyState& state) {
  CharacterPhysicsObject* object = state.physicsObject.get();
  return object ? object->physicsRigidbody() : nullptr;
}

// The engine layer of a character layer: through the scene's LayerManager when there is one,
// else the engine's own table, which the manager reads too.
int EngineLayerOf(CharacterPhysicsLayer layer) {
  if (const LayerManager* manager = FirstInstance<LayerManager>::Object(); manager && manager->layers)
    return LayerManagerUtils::GetLayerIndex(*manager, layer);
  static constexpr const char* kNames[] = {"PHYSICS1", "PHYSICS2", "PHYSICS3"};
  // The remainder keeps a non-negative layer value inside the three names; a value of 4, for
  // instance, would give PHYSICS2.
  return engine::Layers::NameToLayer(kNames[static_cast<int>(layer) % 3]);
}

// Tests layersNocollision rather than layers, so a manager with only one of the two set still
// falls back to the engine's table for the other.
int NocollisionLayer() {
  if (const LayerManager* manager = FirstInstance<LayerManager>::Object(); manager && manager->layersNocollision)
    return LayerManagerUtils::GetNocollisionLayerIndex(*manager);
  return engine::Layers::NameToLayer("PHYSICS_NOCOLLISION");
}


}  // namespace

void CharacterPhysicsRigidbodyState::DescribeFields(engine::FieldSet<CharacterPhysicsRigidbodyState>& f) {
  using S = CharacterPhysicsRigidbodyState;
  f.Add("isControlledKinematic", &S::isControlledKinematic)
      .Add("isStateKinematic", &S::isStateKinematic)
      .Add("maxSpeed", &S::maxSpeed, {0, 1e4})
      .Add("drag", &S::drag, {0, 1e4})
      .Add("maxFrictionForce", &S::maxFrictionForce, {0, 1e6})
      .Add("randomRadiusMultiplier", &S::randomRadiusMultiplier, {-100, 100})
      .Add("characterPhysicsLayer", &S::characterPhysicsLayer)
      .Add("collisionEnabled", &S::collisionEnabled);
}

// Writes fields only. A body held at the time keeps its type, friction and layer until the Sync
// methods run, and the stored engine layers follow the reset layer and collision flag only after
// UpdatePhysicsLayer.
void CharacterPhysicsRigidbodyState::ResetToDefaults() {
  isControlledKinematic = false;
  isStateKinematic = false;
  wasForceAdded = false;
  forceThisFrame = lastVelocity = currentVelocity = currentPosition = glm::vec2(0.0f);
  // With a limit of 0 the integration lets through only the friction allowance: a step of 0.02 and
  // a friction of 15 leave at most 0.3 units per second.
  maxSpeed = 0;
  drag = defaultDrag;
  isSleeping = true;
  maxFrictionForce = defaultMaxFrictionForce;
  collisionEnabled = true;
  characterPhysicsLayer = CharacterPhysicsLayer::Layer1;
}

std::string CharacterPhysicsRigidbodyState::ToString() const {
  std::string out;
  const auto line = [&out](const char* name, const std::string& value) {
    out += fmt::format("{0}: {1}\n", name, value);
  };
  const auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
  line("isControlledKinematic", flag(isControlledKinematic));
  line("isStateKinematic", flag(isStateKinematic));
  line("wasForceAdded", flag(wasForceAdded));
  line("forceThisFrame", VectorText(forceThisFrame));
  line("maxSpeed", fmt::format("{}", maxSpeed));
  line("lastVelocity", VectorText(lastVelocity));
  line("currentVelocity", VectorText(currentVelocity));
  line("currentPosition", VectorText(currentPosition));
  line("drag", fmt::format("{}", drag));
  line("isSleeping", flag(isSleeping));
  line("maxFrictionForce", fmt::format("{}", maxFrictionForce));
  line("randomRadiusMultiplier", fmt::format("{}", randomRadiusMultiplier));
  line("collisionEnabled", flag(collisionEnabled));
  return out;
}

void Utils::GetPhysicsObject(State& state) {
  if (state.physicsObject)
    throw std::runtime_error(
        fmt::format("Can't get physics object for character {0} because it already exists", state.ToString()));
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) throw std::runtime_error("A character needs a CharacterManager in the scene to get a body");
  PhysicsRigidbodyPool* pool = manager->physicsObjectPool.get();
  if (!pool) throw std::runtime_error("The CharacterManager names no physicsObjectPool");
  CharacterPhysicsObject& object = pool->Get<CharacterPhysicsObject>(state.currentPosition);
  // Linked before the Sync calls below, which find the body through this handle and do nothing
  // while it is empty.
  state.physicsObject = &object;
  engine::GameObject& character = state.gameObject();
  object.owner = &character;
  if (auto* redirect = object.gameObject().GetComponent<InputRedirect>()) redirect->target = &character;
  engine::Rigidbody2D* body = object.physicsRigidbody();
  if (auto* movement = character.GetComponent<SpriteAnimationMovement>()) movement->target = body;
  // Applies the engine layer stored by the last UpdatePhysicsLayer; it is not worked out again
  // here.
  SyncEngineLayer(state);
  SyncFriction(state);
  if (const auto* radius = character.GetComponent<Radius>()) SyncColliderRadius(state, *radius);
  SyncKinematic(state);
  if (!body) return;
  // Only the rotation flag changes; the two position flags are passed back as they were.
  body->SetFreeze(body->freezePositionX, body->freezePositionY, true);
  body->SetPosition(state.currentPosition);
  body->SetVelocity(state.currentVelocity);
  body->WakeUp();
  // The rigid body may sit on another object than the pooled one, a case MoveByOffset handles too,
  // so the pooled object's own transform is placed as well.
  object.transform().SetPosition({state.currentPosition.x, state.currentPosition.y, 0.0f});
}

void Utils::ReleasePhysicsObject(State& state) {
  CharacterPhysicsObject* object = state.physicsObject.get();
  if (!object) {
    engine::Log::Warning(
        fmt::format("Can't release physics object for character {0} because it doesn't exit", state.ToString()));
    return;
  }
  // Has to come before the link is cut and the pool takes the body back: these copies are what the
  // next GetPhysicsObject starts from.
  SyncFromRigidbodyToState(state);
  // Without a manager or pool the body is not returned, but the links below are still cut. The
  // object is used again after Return, so this order relies on the pool keeping returned objects
  // alive.
  if (CharacterManager* manager = FirstInstance<CharacterManager>::Object())
    if (PhysicsRigidbodyPool* pool = manager->physicsObjectPool.get()) pool->Return(*object);
  object->owner = nullptr;
  if (auto* redirect = object->gameObject().GetComponent<InputRedirect>()) redirect->target = nullptr;
  state.physicsObject = nullptr;
}

void Utils::SyncEngineLayer(State& state) {
  CharacterPhysicsObject* object = state.physicsObject.get();
  // A layer the engine lacks (-1) leaves the body where it is; the layer table logged it.
  if (object && state.enginePhysicsLayer >= 0) object->gameObject().SetLayer(state.enginePhysicsLayer);
}

// Recomputes both stored layers. The character's own layer is kept even while collision is off,
// when enginePhysicsLayer holds the no-collision one. Code that changes characterPhysicsLayer or
// collisionEnabled must call this afterwards, as the two setters below do.
void Utils::UpdatePhysicsLayer(State& state) {
  state.enginePhysicsLayerExcludeNocollision = EngineLayerOf(state.characterPhysicsLayer);
  state.enginePhysicsLayer = state.collisionEnabled ? state.enginePhysicsLayerExcludeNocollision : NocollisionLayer();
  SyncEngineLayer(state);
}

void Utils::SetPhysicsLayer(State& state, CharacterPhysicsLayer layer) {
  state.characterPhysicsLayer = layer;
  UpdatePhysicsLayer(state);
}

// The collider itself stays as it is; turning collision off moves the pooled object to the
// no-collision layer instead.
void Utils::SetIsPhysicsColliderEnabled(State& state, bool enabled) {
  state.collisionEnabled = enabled;
  UpdatePhysicsLayer(state);
}

// maxFrictionForce has two readers, the joint's limit set here and the speed allowance in the
// integration step, so a change that skips this sync would let them disagree.
void Utils::SyncFriction(State& state) {
  if (CharacterPhysicsObject* object = state.physicsObject.get())
    if (engine::FrictionJoint2D* joint = object->frictionJoint.get()) joint->maxForce = state.maxFrictionForce;
}

void Utils::SetMaxFrictionForce(State& state, float value) {
  state.maxFrictionForce = value;
  SyncFriction(state);
}

// Either flag alone is enough, so clearing one leaves the body kinematic while the other is still
// set. The velocity is zeroed on that side so the body does not carry its old motion on.
void Utils::SyncKinematic(State& state) {
  engine::Rigidbody2D* body = BodyOf(state);
  if (!body) return;
  const bool kinematic = state.isControlledKinematic || state.isStateKinematic;
  body->SetBodyType(kinematic ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
  if (kinematic) body->SetVelocity({0.0f, 0.0f});
}

void Utils::SetIsStateKinematic(State& state, bool value) {
  state.isStateKinematic = value;
  SyncKinematic(state);
}

void Utils::SetIsControlledKinematic(State& state, bool value) {
  state.isControlledKinematic = value;
  SyncKinematic(state);
}

void Utils::SyncColliderRadius(State& state, const Radius& radius) {
  CharacterPhysicsObject* object = state.physicsObject.get();
  engine::CircleCollider2D* circle = object ? object->effectorTriggerPhysicsObj.get() : nullptr;
  if (!circle) return;
  // The offset is added in spite of the field's name: a radius of 0.8 with an offset of -0.1 gives
  // 0.7.
  const float r = radius.value + state.randomRadiusMultiplier;
  // The engine rebuilds the fixture on the next step or query, keeping its layer, trigger flag
  // and owner, and refuses a radius it cannot simulate.
  if (!Approximately(r, circle->radius.get())) circle->radius = r;
}

// A negative value is stored as 0. A value about equal to the current one returns before the sync,
// so a changed offset has to go through SetRadiusRandomization to reach the collider.
void Utils::SetRadius(State& state, Radius& radius, float value) {
  if (Approximately(value, radius.value)) return;
  radius.value = std::max(0.0f, value);
  SyncColliderRadius(state, radius);
}

void Utils::SetRadiusRandomization(State& state, const Radius& radius, float offset) {
  state.randomRadiusMultiplier = offset;
  SyncColliderRadius(state, radius);
}

// Forces gather until the next integration, which applies the sum once and clears it: (1, 0) and
// (0, 2) added in the same step act as (1, 2).
void Utils::AddForce(State& state, glm::vec2 force) {
  if (state.isControlledKinematic || state.isStateKinematic) return;
  state.wasForceAdded = true;
  state.forceThisFrame += force;
}

// With a body, currentVelocity keeps its old value until the next read from the body. A velocity
// set between the first and third system of a step is overwritten by the third, unless the state
// is asleep.
void Utils::SetPhysicsVelocity(State& state, glm::vec2 v) {
  if (engine::Rigidbody2D* body = BodyOf(state))
    body->SetVelocity(v);
  else
    state.currentVelocity = v;
}

void Utils::SetPhysicsPosition(State& state, glm::vec2 p) {
  if (engine::Rigidbody2D* body = BodyOf(state)) body->SetPosition(p);
  state.currentPosition = p;
}

// Unlike SetPhysicsPosition, this also places the pooled object's transform, even when that object
// has no rigid body linked.
void Utils::ResetPhysicsPosition(State& state, glm::vec2 p) {
  state.currentPosition = p;
  if (CharacterPhysicsObject* object = state.physicsObject.get()) {
    if (engine::Rigidbody2D* body = object->physicsRigidbody()) body->SetPosition(p);
    object->transform().SetPosition({p.x, p.y, 0.0f});
  }
}

void Utils::ResetPhysicsVelocity(State& state, glm::vec2 v) {
  state.lastVelocity = state.currentVelocity = v;
  if (engine::Rigidbody2D* body = BodyOf(state)) body->SetVelocity(v);
}

namespace {
// The input collider goes where the character was put.
void FollowWithInputCollider(CharacterPhysicsRigidbodyState& state) {
  if (auto* input = state.GetComponent<CharacterInputObjectState>()) CharacterInputObjectUtils::UpdatePositionAndRotation(*input);
}
}  // namespace

// A force added earlier is not cleared here and still acts at the next integration.
void Utils::ResetPosition(State& state, BoundsState* boundsState, glm::vec2 p) {
  ResetPhysicsPosition(state, p);
  ResetPhysicsVelocity(state, {0.0f, 0.0f});
  state.transform().SetPosition({p.x, p.y, 0.0f});
  if (boundsState) BoundsStateUtils::ResetState(*boundsState);
  FollowWithInputCollider(state);
}

void Utils::MoveByOffset(State& state, BoundsState* boundsState, glm::vec2 offset) {
  engine::Transform& sprite = state.transform();
  sprite.SetPosition(sprite.position() + glm::vec3(offset, 0.0f));
  CharacterPhysicsObject* object = state.physicsObject.get();
  engine::Rigidbody2D* body = object ? object->physicsRigidbody() : nullptr;
  // The offset is added to the body's own position, since the copy in the state may be a step old:
  // a body at x 5.0 with a copy of 4.9 moves by 1 to 6.0, not 5.9.
  if (body) {
    // The body moves its own object's transform; moved again here, the transform would end up a
    // second offset away and the next physics step would carry the body there.
    SetPhysicsPosition(state, body->position() + offset);
    if (&body->gameObject() != &object->gameObject())
      object->transform().SetPosition(object->transform().position() + glm::vec3(offset, 0.0f));
  } else {
    SetPhysicsPosition(state, state.currentPosition + offset);
  }
  if (boundsState) BoundsStateUtils::ResetState(*boundsState);
  FollowWithInputCollider(state);
}

void Utils::SyncFromRigidbodyToState(State& state) {
  engine::Rigidbody2D* body = BodyOf(state);
  if (!body) return;
  state.currentPosition = body->position();
  state.currentVelocity = body->velocity();
  state.isSleeping = body->IsSleeping();
}

// A sleeping state is skipped so that a resting body is not written to in each step. Adding a
// force opens this path again, because the integration then clears isSleeping.
void Utils::SyncVelocityFromStateToRigidbody(State& state) {
  engine::Rigidbody2D* body = BodyOf(state);
  if (body && !state.isSleeping) body->SetVelocity(state.currentVelocity);
}

// Compares squares, so the root is taken only when scaling: (3, 4) with a limit of 2 has 25 > 4
// and is multiplied by 2/5, giving (1.2, 1.6). maxLength must not be negative, as squaring hides
// its sign and a longer vector would be turned round.
glm::vec2 CharacterMathUtils::ClampMagnitude(glm::vec2 v, float maxLength) {
  const float sqr = v.x * v.x + v.y * v.y;
  if (sqr <= epsilonSqr || sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

void CharacterPhysicsObjectSyncFromRigidbodySystem::OnUpdate() {
  ForEach<CharacterPhysicsRigidbodyState>([](CharacterPhysicsRigidbodyState& state) {
    if (state.physicsObject) CharacterPhysicsRigidbodyStateUtils::SyncFromRigidbodyToState(state);
  });
}

void CharacterPhysicsRigidbodyStateSystem::OnUpdateInstance(CharacterPhysicsRigidbodyState& s) {
  const float dt = PhysicsTime::dt;
  if (s.wasForceAdded) {
    // The force is an acceleration, so 10 over a step of 0.02 adds 0.2 to the velocity.
    s.currentVelocity += s.forceThisFrame * dt;
    s.forceThisFrame = glm::vec2(0.0f);
    s.isSleeping = false;
    s.wasForceAdded = false;
  } else if (s.isControlledKinematic) {
    s.lastVelocity = s.currentVelocity = glm::vec2(0.0f);
  }
  // Exponential decay gives the same result however the time is divided: two steps of 0.01 shrink
  // the velocity as much as one of 0.02. With a drag and step of zero or more it also cannot
  // reverse the direction, which subtracting drag * dt could do.
  s.currentVelocity *= std::exp(-dt * s.drag);
  // The body may pass maxSpeed by what its friction removes within one step. A zero step
  // allows nothing beyond maxSpeed (the division would give infinity or NaN).
  const float friction =
      dt > 0 ? glm::length(CharacterMathUtils::ClampMagnitude(-s.currentVelocity / dt, s.maxFrictionForce)) : 0.0f;
  // With maxSpeed 3, a step of 0.02, a speed of 10 and a friction limit of 15, stopping at once
  // would take 500, which is cut to 15, so the speed is limited to 3 + 0.3 = 3.3.
  s.currentVelocity = CharacterMathUtils::ClampMagnitude(s.currentVelocity, s.maxSpeed + dt * friction);
  s.lastVelocity = s.currentVelocity;
}

void CharacterPhysicsObjectSyncToRigidbodySystem::OnUpdate() {
  ForEach<CharacterPhysicsRigidbodyState>([](CharacterPhysicsRigidbodyState& state) {
    if (state.physicsObject) CharacterPhysicsRigidbodyStateUtils::SyncVelocityFromStateToRigidbody(state);
  });
}

template void engine::ComponentRegistry::Register<CharacterPhysicsRigidbodyState>();
template void SystemRegistry::Register<CharacterPhysicsObjectSyncFromRigidbodySystem>(std::string_view);
template void SystemRegistry::Register<CharacterPhysicsRigidbodyStateSystem>(std::string_view);
template void SystemRegistry::Register<CharacterPhysicsObjectSyncToRigidbodySystem>(std::string_view);

}  // namespace kestrune
