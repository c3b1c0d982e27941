#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/core/fields.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

void Collider2D::DescribeFields(FieldSet<Collider2D>& f) {
  f.Add("offset", &Collider2D::offset).Add("friction", &Collider2D::friction).Add("isTrigger", &Collider2D::isTrigger);
}

Collider2D::~Collider2D() {
  if (worldIndex_ >= 0) PhysicsWorld::Get().Remove(*this);
}

void Collider2D::OnEngineEnabledChanged(bool enabled) {
  if (enabled)
    PhysicsWorld::Get().Add(*this);
  else
    PhysicsWorld::Get().Remove(*this);
}

bool Collider2D::OverlapPoint(glm::vec2 p) const {
  if (worldIndex_ >= 0) PhysicsWorld::Get().Reconcile();
  return fixture_ && fixture_->TestPoint(b2Vec2(p.x, p.y));
}

}  // namespace kestrune::engine
