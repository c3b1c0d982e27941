/*
 * Keeps body owners made from a template for reuse. PopOwner gives a waiting owner or null, and
 * MakeOwner builds a new one without adding it to the pool. Lend places an owner and turns its
 * body's simulation on; ReturnOwner turns it off and puts the owner back.
 */
#include "physics/physics_rigidbody_pool.h"

#include <fmt/format.h>

#include "engine/core/component_registration.h"
#include "engine/core/instantiate.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/instantiation/instantiator_template_codec.h"

namespace kestrune {

void PhysicsRigidbodyPool::DescribeFields(engine::FieldSet<PhysicsRigidbodyPool>& f) {
  f.Add("template", &PhysicsRigidbodyPool::template_);
}

// Skips owners destroyed while waiting, so the result can be smaller than the pool's size.
int PhysicsRigidbodyPool::Count() const {
  int count = 0;
  for (const auto& owner : pool)
    if (owner) ++count;
  return count;
}

engine::Component* PhysicsRigidbodyPool::PopOwner() {
  // An owner destroyed while it waited is dropped, not lent.
  while (!pool.empty()) {
    // Taken from the back: the owner returned last is lent first.
    engine::Component* owner = pool.back().get();
    pool.pop_back();
    if (owner) return owner;
  }
  return nullptr;
}

engine::Component& PhysicsRigidbodyPool::MakeOwner() {
  const engine::GameObject* source = template_.root();
  if (!source) throw std::runtime_error(fmt::format("PhysicsRigidbodyPool on {} has no template", gameObject().name()));
  engine::GameObject& copy = engine::Instantiate(*source, &gameObject());
  // The number is how many entries wait at that moment, not a serial number, so names can repeat.
  copy.SetName(fmt::format("obj {0}", pool.size()));
  // The template usually stands inactive so that it never runs itself; its copies are live.
  copy.SetActive(true);
  // The first component that implements IRigidbodyOwner is taken, in component order.
  for (int i = 0; i < copy.componentCount(); ++i) {
    engine::Component& c = copy.componentAt(i);
    if (dynamic_cast<IRigidbodyOwner*>(&c)) return c;
  }
  throw std::runtime_error(
      fmt::format("The template of PhysicsRigidbodyPool on {} carries no body owner", gameObject().name()));
}

void PhysicsRigidbodyPool::Lend(IRigidbodyOwner& owner, glm::vec2 position) {
  auto& component = dynamic_cast<engine::Component&>(owner);
  component.transform().SetPosition({position.x, position.y, 0.0f});
  if (engine::Rigidbody2D* body = owner.physicsRigidbody()) {
    // Moved before simulation is turned on, so the body does not simulate at the place where it
    // was returned.
    body->SetPosition(position);
    body->SetSimulated(true);
  }
}

// Both arguments must be the same owner, returned once for each loan: a second entry would lend it
// to two users.
void PhysicsRigidbodyPool::ReturnOwner(engine::Component& component, IRigidbodyOwner& owner) {
  if (engine::Rigidbody2D* body = owner.physicsRigidbody()) body->SetSimulated(false);
  pool.emplace_back(&component);
}

template void engine::ComponentRegistry::Register<PhysicsRigidbodyPool>();

}  // namespace kestrune
