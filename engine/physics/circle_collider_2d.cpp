/*
 * Makes a Box2D circle fixture from the radius field, the object's scale and the given centre.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_field_codec.h"

namespace kestrune::engine {

void CircleCollider2D::DescribeFields(FieldSet<CircleCollider2D>& f) { f.Add("radius", &CircleCollider2D::radius, PhysicsLimits::kRadius); }

// The angle is unused because turning a circle about its centre changes nothing. Radius 0.5 at
// scale (2, -3) gives 1.5; a negative radius counts as 0, which HalfExtent raises to the slop.
b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, glm::vec2 center, float, glm::vec2 scale) {
  b2CircleShape shape;
  shape.m_p.Set(center.x, center.y);
  // A zero circle still exists as a point-like shape.
  shape.m_radius = HalfExtent(std::max(radius.get(), 0.0f) * std::max(std::abs(scale.x), std::abs(scale.y)), "radius");
  def.shape = &shape;
  return body.CreateFixture(&def);
}

template void ComponentRegistry::Register<CircleCollider2D>();

}  // namespace kestrune::engine
