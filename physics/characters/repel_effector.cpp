/*
 * Steers a repelling body after a character and sets its push from its own speed. On each update
 * the candidate is looked up afresh as the target's first child, so characters can be swapped
 * under the target at any time. A new candidate makes spring, body and transform jump to it. After
 * that the spring only hands the body a velocity, and the physics step does the moving. The
 * candidate last followed is kept in characterTarget, which is how a change is noticed.
 */
#include "physics/characters/repel_effector.h"

#include <glm/geometric.hpp>
#include <optional>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/component_fsm.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/math/float_math.h"

namespace kestrune {

void RepelEffector::DescribeFields(engine::FieldSet<RepelEffector>& f) {
  constexpr engine::NumberRange kSpeed{0, 1e4};
  f.Add("target", &RepelEffector::target)
      .Add("springSettings", &RepelEffector::springSettings)
      .Add("maxForce", &RepelEffector::maxForce, {-1e6, 1e6})
      .Add("minForceSpeed", &RepelEffector::minForceSpeed, kSpeed)
      .Add("maxForceSpeed", &RepelEffector::maxForceSpeed, kSpeed);
}

namespace {
// The world position of the character's borrowed body; none without one.
std::optional<glm::vec2> CharacterBodyPosition(const engine::GameObject& character) {
  auto* state = character.GetComponent<CharacterPhysicsRigidbodyState>();
  if (!state || !state->physicsObject) return std::nullopt;
  const CharacterPhysicsObject& physics = state->physicsObject.ref();
  // The body's own position wins over the transform, which is only used when the physics object
  // has no body.
  if (engine::Rigidbody2D* body = physics.physicsRigidbody()) return body->position();
  return glm::vec2(physics.transform().position());
}

engine::GameObject* Candidate(const engine::GameObject& target) {
  // Only child 0 counts; further children are ignored.
  if (target.childCount() == 0) return nullptr;
  engine::GameObject& child = target.GetChild(0);
  // A character's states run in the machine it names; a plain object's on itself.
  const auto* character = child.GetComponent<Character>();
  const ComponentFSM* fsm = character ? character->animationFsm.get() : child.GetComponent<ComponentFSM>();
  // With no current state the cast gives null, so such a character still qualifies.
  if (fsm && dynamic_cast<CharacterStateFallFromSky*>(fsm->currentState())) return nullptr;
  return CharacterBodyPosition(child) ? &child : nullptr;
}
}  // namespace

void RepelEffectorSystem_PhysicsUpdate::OnUpdateInstance(RepelEffector& effector) {
  if (!effector.target) return;
  const engine::GameObject& self = effector.gameObject();
  auto& body = RequireComponent<engine::Rigidbody2D>(self, "RepelEffector");
  auto& collider = RequireComponent<engine::Collider2D>(self, "RepelEffector");
  auto& pointEffector = RequireComponent<engine::PointEffector2D>(self, "RepelEffector");

  engine::GameObject* candidate = Candidate(effector.target.ref());
  // Losing the candidate also stores none here, so the same character coming back counts as new
  // and is snapped to, rather than chased from the old place.
  if (candidate != effector.characterTarget.get()) {
    if (candidate) {
      // Candidate has already checked that this position exists, hence the plain dereference.
      const glm::vec2 p = *CharacterBodyPosition(*candidate);
      SpringUtils::ResetAtPosition(effector.spring, p);
      body.SetPosition(p);
      body.SetVelocity({0, 0});
      effector.transform().SetPosition({p, effector.transform().position().z});
    }
    effector.characterTarget = candidate;
  }
  collider.SetEnabled(candidate != nullptr);
  if (!candidate) return;

  // Starts the spring from where the physics step really left the body, since collisions may have
  // held it back; the spring's velocity carries over from the last step.
  effector.spring.SetPosition(body.position());
  effector.spring.targetPos = *CharacterBodyPosition(*candidate);
  SpringUtils::Step(effector.spring, effector.springSettings, PhysicsTime::dt);
  body.SetVelocity(effector.spring.velocity());
  const float speed = glm::length(body.velocity());
  // With the default speeds 1 and 10 and maxForce -100, a speed of 5.5 is halfway and gives -50.
  pointEffector.SetForceMagnitude(effector.maxForce *
                                  InverseLerp(effector.minForceSpeed, effector.maxForceSpeed, speed));
}

template void engine::ComponentRegistry::Register<RepelEffector>();
template void SystemRegistry::Register<RepelEffectorSystem_PhysicsUpdate>(std::string_view);

}  // namespace kestrune
