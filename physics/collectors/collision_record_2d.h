#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "engine/core/objects/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune {

// A collision as the receiving object saw it, kept past the notification. The engine's record
// holds raw pointers that are valid during the call only; this one holds handles, which read
// as none once a collider or body is destroyed (a missing body counts as still).
struct CollisionRecord2D {
  engine::Handle<engine::Collider2D> collider;  // the receiver's own collider
  engine::Handle<engine::Collider2D> otherCollider;
  engine::Handle<engine::Rigidbody2D> rigidbody;  // none for a collider without a body
  engine::Handle<engine::Rigidbody2D> otherRigidbody;
  // The other body's velocity at the contact minus the receiver's, at the time of the step (m/s).
  glm::vec2 relativeVelocity{0.0f};
  std::array<engine::ContactPoint2D, 2> contacts{};  // world positions; the first contactCount hold
  int contactCount = 0;

  static CollisionRecord2D From(const engine::Collision2D& collision);
};

}  // namespace kestrune
