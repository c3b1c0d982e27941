/*
 * Lends out objects that own a 2D body and takes them back for reuse. Get pops a waiting owner or
 * has MakeOwner copy the template, and Lend then places it and starts its simulation; Return ends
 * in ReturnOwner, which stops the simulation and stores the owner again. The owner's idleInPool_
 * has to agree with its place in the list, so PopOwner and Keep change both together.
 */
#include "physics/bodies/physics_rigidbody_pool.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_template_codec.h"

namespace kestrune {

void PhysicsRigidbodyPool::DescribeFields(engine::FieldSet<PhysicsRigidbodyPool>& f) {
  f.Add("template", &PhysicsRigidbodyPool::template_);
}

// Handles of destroyed owners stay in the list until PopOwner reaches them, so pool.size() can be
// larger than this.
int PhysicsRigidbodyPool::Count() const {
  int count = 0;
  for (const auto& owner : pool)
    if (owner) ++count;
  return count;
}

namespace {
IRigidbodyOwner* OwnerOf(engine::Component& component) { return dynamic_cast<IRigidbodyOwner*>(&component); }
}  // namespace

engine::Component* PhysicsRigidbodyPool::PopOwner() {
  // An owner destroyed while it waited is dropped, not lent.
  while (!pool.empty()) {
    engine::Component* owner = pool.back().get();
    pool.pop_back();
    if (!owner) continue;
    if (IRigidbodyOwner* rigidbodyOwner = OwnerOf(*owner)) rigidbodyOwner->idleInPool_ = false;
    return owner;
  }
  return nullptr;
}

// Get also calls this for an owner of the wrong type, which goes back to the end of the list and
// is the first one the next Get meets.
void PhysicsRigidbodyPool::Keep(engine::Component& owner) {
  if (IRigidbodyOwner* rigidbodyOwner = OwnerOf(owner)) rigidbodyOwner->idleInPool_ = true;
  pool.emplace_back(&owner);
}

engine::Component& PhysicsRigidbodyPool::MakeOwner() {
  const engine::GameObject* source = template_.root();
  if (!source) throw std::runtime_error(fmt::format("PhysicsRigidbodyPool on {} has no template", gameObject().name()));
  engine::GameObject& copy = engine::Instantiate(*source, &gameObject());
  // The number goes up even when the copy is destroyed below, so no name is given twice: "obj 0",
  // "obj 1" and so on.
  copy.SetName(fmt::format("obj {0}", made_++));
  // The template usually stands inactive so that it never runs itself; its copies are live.
  copy.SetActive(true);
  // The first owner among the components of the copy itself is taken; its children are not
  // searched.
  for (int i = 0; i < copy.componentCount(); ++i) {
    engine::Component& c = copy.componentAt(i);
    if (OwnerOf(c)) return c;
  }
  // A copy that can never be lent is not kept: each failing Get would leave one more behind.
  engine::Destroy(copy);
  throw std::runtime_error(
      fmt::format("The template of PhysicsRigidbodyPool on {} carries no body owner", gameObject().name()));
}

void PhysicsRigidbodyPool::Lend(IRigidbodyOwner& owner, glm::vec2 position) {
  auto& component = dynamic_cast<engine::Component&>(owner);
  component.transform().SetPosition({position.x, position.y, 0.0f});
  // The body is moved before its simulation starts, so it does not take part from the place where
  // it was returned.
  if (engine::Rigidbody2D* body = owner.physicsRigidbody()) {
    body->SetPosition(position);
    body->SetSimulated(true);
  }
}

void PhysicsRigidbodyPool::ReturnOwner(engine::Component& component, IRigidbodyOwner& owner) {
  // Without this check an owner returned twice would stand in the list twice and be lent to two
  // users at once.
  if (owner.idleInPool_) {
    engine::Log::Warning(fmt::format("PhysicsRigidbodyPool on '{}': '{}' was returned already; ignored",
                                     gameObject().name(), component.gameObject().name()));
    return;
  }
  if (engine::Rigidbody2D* body = owner.physicsRigidbody()) body->SetSimulated(false);
  Keep(component);
}

template void engine::ComponentRegistry::Register<PhysicsRigidbodyPool>();

}  // namespace kestrune
