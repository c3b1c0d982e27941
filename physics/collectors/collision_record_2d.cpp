/*
 * Copies an engine collision field by field into a record that holds handles.
 */
#include "physics/collectors/collision_record_2d.h"

#include <algorithm>

namespace kestrune {

CollisionRecord2D CollisionRecord2D::From(const engine::Collision2D& c) {
  CollisionRecord2D r;
  r.collider = c.collider;
  r.otherCollider = c.otherCollider;
  r.rigidbody = c.rigidbody;
  r.otherRigidbody = c.otherRigidbody;
  r.relativeVelocity = c.relativeVelocity;
  // The record has room for two points, so a count of 3 becomes 2 and a negative one 0.
  r.contactCount = std::clamp(c.contactCount, 0, static_cast<int>(r.contacts.size()));
  std::copy_n(c.contacts.begin(), r.contactCount, r.contacts.begin());
  return r;
}

}  // namespace kestrune
