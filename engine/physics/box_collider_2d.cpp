/*
 * Turns the size field and the object's scale into half extents and makes a Box2D box fixture from
 * them.
 */
#include "engine/physics/box_collider_2d.h"

#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_field_codec.h"

namespace kestrune::engine {

void BoxCollider2D::DescribeFields(FieldSet<BoxCollider2D>& f) { f.Add("size", &BoxCollider2D::size, PhysicsLimits::kSize); }

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, glm::vec2 center, float angle, glm::vec2 scale) {
  const glm::vec2 full = size;
  // The absolute value keeps a mirrored object valid: width 2 at scale -3 gives a half width of 3.
  const float hx = HalfExtent(0.5f * std::abs(full.x * scale.x), "size");
  const float hy = HalfExtent(0.5f * std::abs(full.y * scale.y), "size");
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
  // Box2D clones the shape in CreateFixture, so a local one is enough.
  def.shape = &shape;
  return body.CreateFixture(&def);
}

template void ComponentRegistry::Register<BoxCollider2D>();

}  // namespace kestrune::engine
