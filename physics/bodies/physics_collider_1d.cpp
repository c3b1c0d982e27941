/*
 * Turns the colliders' references to their body's object round into a list of collider objects on
 * each body, rebuilt on every update. The integrator reads these lists to build its contact
 * records, so a change of collider counts in a step only if this runs before it.
 */
#include "physics/bodies/physics_collider_1d.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

void PhysicsCollider1D::DescribeFields(engine::FieldSet<PhysicsCollider1D>& f) {
  f.Add("physicsBodyObject", &PhysicsCollider1D::physicsBodyObject);
}

void PhysicsCollider1D::Sys::OnUpdate() {
  // The second pass only appends, so without this each update would list the same colliders once
  // more.
  ForEach<PhysicsBody1D>([](PhysicsBody1D& body) { body.colliderObjects.clear(); });
  // A collider whose object has no body is reported once every other collider is listed.
  const engine::GameObject* withoutBody = nullptr;
  ForEach<PhysicsCollider1D>([&](PhysicsCollider1D& collider) {
    const engine::GameObject* bodyObject = collider.physicsBodyObject.get();
    // A collider that names no body object is left out without an error.
    if (!bodyObject) return;
    if (auto* body = bodyObject->GetComponent<PhysicsBody1D>())
      body->colliderObjects.emplace_back(&collider.gameObject());
    else if (!withoutBody)
      withoutBody = &collider.gameObject();
  });
  // Names only the first such collider. The chained calls meet no null, as withoutBody is set only
  // where physicsBodyObject led to an object.
  if (withoutBody)
    throw std::runtime_error(fmt::format("PhysicsCollider1D on '{}': its physicsBodyObject '{}' has no PhysicsBody1D",
                                         withoutBody->name(),
                                         withoutBody->GetComponent<PhysicsCollider1D>()->physicsBodyObject.get()->name()));
}

template void engine::ComponentRegistry::Register<PhysicsCollider1D>();
template void engine::ComponentRegistry::Register<ObjectOnLineSimulationGroupCollision>();
template void SystemRegistry::Register<PhysicsCollider1D::Sys>(std::string_view);

}  // namespace kestrune
