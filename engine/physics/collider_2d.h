#pragma once

#include <glm/vec2.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/physics/member_list.h"
#include "engine/physics/physics_field.h"
#include "engine/physics/physics_limits.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace kestrune::engine {

class Rigidbody2D;

// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody2D on its
// object or a parent, placed where it stood when it joined (a child moved later is not
// followed); without a body it is static in the world and follows its transform. Offset, size,
// radius, friction and the trigger flag may change at run time: a write lists the collider, and
// the world applies it before the next step or query.
class Collider2D : public Component {
  KESTRUNE_COMPONENT(Collider2D, Component)

 public:
  PhysicsField<glm::vec2> offset{glm::vec2(0.0f)};  // in the object's local space
  PhysicsField<float> friction{0.4f};
  PhysicsField<bool> isTrigger{false};  // reports overlaps, doesn't collide
  bool usedByEffector = false;  // marks the area of an effector for the game; Box2D ignores it

  Collider2D();
  ~Collider2D() override;
  static void DescribeFields(FieldSet<Collider2D>& f);

  // The body this collider is part of, or null when it is static on its own.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  b2Fixture* fixture() const { return fixture_; }
  // Whether the world point lies inside the shape.
  bool OverlapPoint(glm::vec2 worldPoint) const;
  // The world box around the shape itself, without the margin the broad phase adds; false
  // (and nothing written) while the collider has no shape in the world.
  bool WorldBounds(glm::vec2& min, glm::vec2& max) const;
  // An input-only collider is there to be found by the queries and ray casts (a finger on a
  // kid), never to meet other shapes: the world makes no contact with it, so it neither pushes,
  // triggers nor shows in GetContacts, and costs the step nothing. Set by code, not authored.
  bool inputOnly() const { return inputOnly_; }
  void SetInputOnly(bool on);

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

  // Makes the fixture on `body` from `def` (friction, trigger and user data are set) with the
  // shape in the body's frame: `center` is the offset seen from the body, `angle` the collider's
  // rotation relative to it (radians), `scale` the object's lossy scale.
  virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, glm::vec2 center, float angle,
                                   glm::vec2 scale) = 0;
  // The shape's own fields (radius, size), compared before each step to see a change.
  virtual glm::vec2 ShapeParams() const = 0;
  // Makes the field report its writes to this collider.
  template <class T>
  void Watch(PhysicsField<T>& field) {
    field.owner_ = this;
  }
  // A written field: the collider is looked at again before the next step or query.
  void FieldChanged();
  template <class T>
  friend class PhysicsField;
  // A half width or radius after scaling, within what Box2D handles (warns once when clamped).
  float HalfExtent(float half, const char* field);

 private:
  friend class PhysicsWorld;
  friend class MemberList<Self>;
  struct Applied {
    glm::vec2 offset, shape;
    float friction;
    bool isTrigger;
    int layer;
    bool inputOnly;
    glm::vec3 scale;
  };

  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
  Rigidbody2D* attached_ = nullptr;
  Applied applied_{};
  glm::vec3 syncedPosition_{0.0f};  // of a static collider's own body
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool dirty_ = false;  // in the world's list of colliders to rebuild
  bool inputOnly_ = false;
  MemberSlot slot_;
  ValueGuard guard_;
};

template <class T>
void PhysicsField<T>::Changed() {
  if (owner_) owner_->FieldChanged();
}

}  // namespace kestrune::engine
