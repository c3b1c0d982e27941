/*
 * Ties grabbed bodies to the pointers holding them. Each update first drops the records whose
 * handle is gone or no longer listed by the Grabbable, then walks the listed handles and acts on
 * their grab state: a start adds a target joint, updates move its target, an end removes it. The
 * grabObjects list links these steps, so later states find nothing to move or end for a handle
 * whose start made no record.
 */
#include "input/grabbing/physical_grabbable.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "input/grabbing/grabbable.h"
#include "input/handles/input_handle_state.h"

namespace kestrune {

namespace {
// Accepts null, because a record's joint handle may already read as none.
void EndJoint(engine::TargetJoint2D* joint) {
  if (!joint) return;
  // Out of the world now, so no step pulls with it; the component goes at the frame's end.
  joint->SetEnabled(false);
  engine::Destroy(*joint);
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

engine::Rigidbody2D& BodyOf(PhysicalGrabbable& grabbable) {
  auto* body = grabbable.GetComponent<engine::Rigidbody2D>();
  if (!body) throw std::runtime_error(fmt::format("The PhysicalGrabbable '{}' has no Rigidbody2D", grabbable.gameObject().name()));
  return *body;
}

// The handle must not be null: a destroyed entry in the list also reads as null and would match
// it.
bool Holds(const Grabbable& grabbable, const engine::GameObject* handle) {
  for (const engine::Handle<engine::GameObject>& h : grabbable.grabbingHandles)
    if (h.get() == handle) return true;
  return false;
}
}  // namespace

void PhysicalGrabbable::ReleaseAll() {
  for (GrabObject& grab : grabObjects) EndJoint(grab.joint.get());
  grabObjects.clear();
}

// The result points into grabObjects, so adding or erasing a record invalidates it.
PhysicalGrabbable::GrabObject* PhysicalGrabbable::Find(const engine::GameObject& handle) {
  for (GrabObject& grab : grabObjects)
    if (grab.handle.get() == &handle) return &grab;
  return nullptr;
}

void PhysicalGrabbable::OnDisable() {
  AutoSystemData<PhysicalGrabbable>::OnDisable();
  ReleaseAll();
}

void PhysicsGrabbableSystem::OnUpdateInstance(PhysicalGrabbable& physical) {
  auto* grabbable = physical.GetComponent<Grabbable>();
  if (!grabbable) throw std::runtime_error(fmt::format("The PhysicalGrabbable '{}' has no Grabbable", physical.gameObject().name()));
  engine::GameObject& object = physical.gameObject();

  // Joints whose handle is gone or no longer listed (its grabbable was disabled) pull no more.
  std::erase_if(physical.grabObjects, [&](PhysicalGrabbable::GrabObject& grab) {
    if (grab.handle.get() && Holds(*grabbable, grab.handle.get())) return false;
    EndJoint(grab.joint.get());
    return true;
  });

  for (const engine::Handle<engine::GameObject>& h : grabbable->grabbingHandles) {
    engine::GameObject* handle = h.get();
    const auto* state = handle ? handle->GetComponent<InputHandleGrabState>() : nullptr;
    const auto* position = handle ? handle->GetComponent<InputHandlePositionState>() : nullptr;
    if (!state || !position) continue;
    const glm::vec2 at(position->position.x, position->position.y);
    switch (state->grabState) {
      case InputGrabState::StartGrab: {
        // Called only for its exception: an object without a body fails here, before a joint is
        // added.
        BodyOf(physical);
        // A repeated start for the same handle keeps the first joint instead of stacking a second
        // one.
        if (!Finite(at) || physical.Find(*handle)) break;
        auto& joint = object.AddComponent<engine::TargetJoint2D>();
        joint.dampingRatio = PhysicalGrabbable::kDampingRatio;
        joint.frequency = PhysicalGrabbable::kFrequency;
        joint.target = at;
        // The anchor is the grabbed point in the object's own space. With the object at (2, 1),
        // unrotated and unscaled, and the pointer at (2.5, 1), it is (0.5, 0).
        const glm::vec3 local = object.transform().InverseTransformPoint({at.x, at.y, 0});
        joint.anchor = {local.x, local.y};
        physical.grabObjects.push_back({handle, &joint});
        break;
      }
      case InputGrabState::UpdateGrab: {
        engine::Rigidbody2D& body = BodyOf(physical);
        PhysicalGrabbable::GrabObject* grab = physical.Find(*handle);
        engine::TargetJoint2D* joint = grab ? grab->joint.get() : nullptr;
        if (!joint || !Finite(at)) break;
        joint->target = at;
        // A kinematic body is placed directly and also given the pointer's velocity; a velocity
        // that is not finite leaves the body's own unchanged.
        if (body.bodyType == engine::RigidbodyType2D::Kinematic) {
          object.transform().SetPosition({at.x - joint->anchor.x, at.y - joint->anchor.y, 0});
          const glm::vec2 velocity(position->velocity.x, position->velocity.y);
          if (Finite(velocity)) body.SetVelocity(velocity);
        }
        break;
      }
      case InputGrabState::EndGrab:
        if (PhysicalGrabbable::GrabObject* grab = physical.Find(*handle)) {
          // The joint ends before the erase, since grab points into the list. The subtraction
          // turns that pointer into an index: the third record gives 2.
          EndJoint(grab->joint.get());
          physical.grabObjects.erase(physical.grabObjects.begin() + (grab - physical.grabObjects.data()));
        }
        break;
      case InputGrabState::NotGrabbed:
        break;
    }
  }
}

template void engine::ComponentRegistry::Register<PhysicalGrabbable>();
template void SystemRegistry::Register<PhysicsGrabbableSystem>(std::string_view);

}  // namespace kestrune
