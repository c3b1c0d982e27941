#pragma once

#include "engine/physics/collider_2d.h"

namespace kestrune::engine {

class BoxCollider2D : public Collider2D {
  KESTRUNE_COMPONENT(BoxCollider2D, Collider2D)

 public:
  PhysicsField<glm::vec2> size{glm::vec2(1.0f)};  // full width and height, scaled by the object's scale
  BoxCollider2D() { Watch(size); }
  static void DescribeFields(FieldSet<BoxCollider2D>& f);

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, glm::vec2 center, float angle, glm::vec2 scale) override;
  glm::vec2 ShapeParams() const override { return size; }
};

}  // namespace kestrune::engine
