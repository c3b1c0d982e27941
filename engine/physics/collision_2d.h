#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/physics/collision_matrix.h"

namespace kestrune::engine {

class Collider2D;
class Rigidbody2D;

// One point of contact between two colliders, in world space.
struct ContactPoint2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // from the receiving collider towards the other one
  float separation = 0;    // negative while the shapes overlap
};

// A collision as one of the two colliders sees it. The pointers are valid during the call only.
struct Collision2D {
  Collider2D* collider = nullptr;  // the receiver's own collider
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a collider without a body of its own
  Rigidbody2D* otherRigidbody = nullptr;
  // The other body's velocity at the contact minus the receiver's: for a ball landing on still
  // ground, the ground sees it coming down and the ball sees the ground coming up.
  glm::vec2 relativeVelocity{0.0f};
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
};

// What a query returns: the layers it looks at and whether triggers count.
struct ContactFilter2D {
  std::uint32_t layerMask = kAllLayers;
  bool useTriggers = true;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0;
  float fraction = 0;  // of the cast's length
};

// Components that want trigger and collision notifications implement this; the world calls it
// on the components of both colliders' objects (and of their bodies' objects) after each step.
class PhysicsMessages2D {
 public:
  PhysicsMessages2D() { ++liveCount_; }
  PhysicsMessages2D(const PhysicsMessages2D&) { ++liveCount_; }
  PhysicsMessages2D& operator=(const PhysicsMessages2D&) = default;
  virtual ~PhysicsMessages2D() { --liveCount_; }
  // How many receivers exist; with none, the world records no contact events at all.
  static int liveCount() { return liveCount_; }

  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 private:
  static inline int liveCount_ = 0;
};

}  // namespace kestrune::engine
