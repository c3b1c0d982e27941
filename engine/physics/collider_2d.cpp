/*
 * Holds what the collider shapes share: field descriptions, change tracking, joining and leaving
 * the physics world, and queries on the fixture. A write to a watched field reaches FieldChanged,
 * which flags the transform for physics. The queries reconcile the world first, so they answer
 * with pending writes applied.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>
#include <glm/common.hpp>

#include "engine/core/files/fields.h"
#include "engine/physics/physics_field_codec.h"
#include "engine/physics/physics_world.h"

namespace kestrune::engine {

void Collider2D::DescribeFields(FieldSet<Collider2D>& f) {
  f.Add("offset", &Collider2D::offset, PhysicsLimits::kCoordinate)
      .Add("friction", &Collider2D::friction, PhysicsLimits::kDamping)
      .Add("isTrigger", &Collider2D::isTrigger)
      .Add("usedByEffector", &Collider2D::usedByEffector);
}

// A half extent from 0 up to the slop is raised silently; negative, NaN and larger values go
// through the guard with the field's name.
float Collider2D::HalfExtent(float half, const char* field) {
  // Box2D rejects degenerate shapes: a shape never gets thinner than its contact slop.
  if (half >= 0 && half < b2_linearSlop) return b2_linearSlop;
  return guard_(half, NumberRange{b2_linearSlop, PhysicsLimits::kMaxHalfExtent}, *this, field);
}

// Shape fields such as size or radius are watched by the derived constructors; usedByEffector
// isn't, as it doesn't affect the fixture.
Collider2D::Collider2D() {
  Watch(offset);
  Watch(friction);
  Watch(isTrigger);
}

void Collider2D::FieldChanged() {
  if (slot_.joined()) transform().TouchForPhysics();  // joining builds it from scratch anyway
}

// Read by the world's contact filter for every new pair; the reconcile refilters the contacts
// the fixture already has.
void Collider2D::SetInputOnly(bool on) {
  if (inputOnly_ == on) return;
  inputOnly_ = on;
  FieldChanged();
}

// The derived part is already gone here, so leaving the world must not call CreateFixture or
// ShapeParams.
Collider2D::~Collider2D() { PhysicsWorld::LeaveOnDestroy(*this); }

void Collider2D::OnEngineEnabledChanged(bool enabled) { PhysicsWorld::FollowEnabled(*this, enabled); }

bool Collider2D::OverlapPoint(glm::vec2 p) const {
  if (slot_.joined()) PhysicsWorld::Get().Reconcile();
  return fixture_ && fixture_->TestPoint(b2Vec2(p.x, p.y));
}

bool Collider2D::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  if (slot_.joined()) PhysicsWorld::Get().Reconcile();
  if (!fixture_) return false;
  const b2Transform& xf = fixture_->GetBody()->GetTransform();
  const b2Shape* shape = fixture_->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* circle = static_cast<const b2CircleShape*>(shape);
    // The circle's centre is stored in the body's frame. With a world centre of (3, 1) and radius
    // 0.5 the box runs from (2.5, 0.5) to (3.5, 1.5).
    const b2Vec2 c = b2Mul(xf, circle->m_p);
    min = {c.x - circle->m_radius, c.y - circle->m_radius};
    max = {c.x + circle->m_radius, c.y + circle->m_radius};
    return true;
  }
  if (shape->GetType() != b2Shape::e_polygon) return false;
  const auto* polygon = static_cast<const b2PolygonShape*>(shape);
  for (int i = 0; i < polygon->m_count; ++i) {
    const b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
    const glm::vec2 p(v.x, v.y);
    // The first vertex replaces whatever the caller passed in, so old values of min and max never
    // widen the box.
    min = i == 0 ? p : glm::min(min, p);
    max = i == 0 ? p : glm::max(max, p);
  }
  return polygon->m_count > 0;
}

}  // namespace kestrune::engine
