#pragma once

#include "engine/physics/collider_2d.h"

namespace kestrune::engine {

class CircleCollider2D : public Collider2D {
  KESTRUNE_COMPONENT(CircleCollider2D, Collider2D)

 public:
  PhysicsField<float> radius{0.5f};  // scaled by the larger of the object's x and y scale
  CircleCollider2D() { Watch(radius); }
  static void DescribeFields(FieldSet<CircleCollider2D>& f);

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, glm::vec2 center, float angle, glm::vec2 scale) override;
  glm::vec2 ShapeParams() const override { return {radius, 0.0f}; }
};

}  // namespace kestrune::engine
