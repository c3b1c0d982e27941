#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/platform/enum_names.h"
#include "engine/core/files/field_set.h"
#include "engine/physics/member_list.h"
#include "engine/physics/physics_limits.h"

class b2Body;
struct b2Vec2;

namespace kestrune::engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// A simulated body. Its colliders are the enabled Collider2D on its object and below it. The
// authored fields are read when the body is made and compared before every step, so writing
// them takes effect at the next step; the setters apply at once. Angles are degrees.
class Rigidbody2D : public Component {
  KESTRUNE_COMPONENT(Rigidbody2D, Component)

 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;   // off: the body neither moves, collides nor is found by queries
  float mass = 1;          // kg; spread over the colliders' shapes
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezeRotation = false;

  ~Rigidbody2D() override;
  static void DescribeFields(FieldSet<Rigidbody2D>& f);

  void SetBodyType(RigidbodyType2D type);
  void SetSimulated(bool on);
  void SetMass(float kg);
  void SetFreeze(bool x, bool y, bool rotation);

  glm::vec2 position() const;
  void SetPosition(glm::vec2 p);  // teleports, also moving the transform
  // SetPosition, then the transform's world rotation set (it may tilt out of the plane), with one
  // hand-over to Box2D: the body ends where SetPosition and the reconcile of the rotation before
  // the next step would leave it (turned by the rotation's turn about z unless the rotation is
  // the one the body last synced), and that reconcile has nothing left to do.
  void SetPositionAndTransformRotation(glm::vec2 p, const glm::quat& rotation);
  float rotation() const;
  void SetRotation(float degrees);
  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float inertia() const;  // kg m², about the centre of mass
  void SetInertia(float inertia);
  glm::vec2 worldCenterOfMass() const;
  // The velocity of the body's material at a world point.
  glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;

  // Forces act during the next step (newtons; torque in newton metres).
  void AddForce(glm::vec2 force);
  void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint);
  void AddTorque(float torque);
  // The body reaches p at the end of the next step, pushing what is in its way (Box2D moves a
  // body at most 2 units a step). A kinematic body stops there.
  void MovePosition(glm::vec2 p);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();

  b2Body* body() const { return body_; }

 protected:
  void OnEngineEnabledChanged(bool enabled) override;
  // Ends the joints tied to this body: a joint never outlives its body (it would otherwise be
  // rebuilt against the world, or wait for a body that never comes).
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class MemberList<Self>;
  struct Applied {
    RigidbodyType2D bodyType;
    bool simulated;
    float mass, gravityScale, linearDrag, angularDrag;
    bool freezeX, freezeY, freezeRotation;
    bool operator==(const Applied&) const = default;
  };
  Applied Wanted() const;
  void ApplySettings();
  void ApplyMass();
  // Every hand-over of a pose to Box2D goes through one of these two. Teleport always moves
  // the body; Place, the placement each frame, leaves out a teleport that would change nothing.
  void Teleport(b2Vec2 position, float angle);
  void Place(b2Vec2 position, float angle);

  b2Body* body_ = nullptr;
  Applied applied_{};
  float inertiaOverride_ = -1;  // set through SetInertia; below 0: from the shapes
  bool massDirty_ = true;
  bool hasMoveTarget_ = false;
  glm::vec2 moveTarget_{0.0f};
  glm::vec2 frozenPosition_{0.0f};  // start of the step, for the frozen axes
  glm::vec3 syncedPosition_{0.0f};  // transform as last written by physics
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 writtenBodyPosition_{0.0f};  // body pose at the last transform write
  float writtenBodyAngle_ = 0;
  // The pose of the last placement and how many placements in a row handed it over; any other
  // teleport starts the count again.
  glm::vec2 placedPosition_{0.0f};
  float placedAngle_ = 0;
  int placedRepeats_ = 0;
  MemberSlot slot_;
  ValueGuard guard_;
};

}  // namespace kestrune::engine

template <>
struct kestrune::engine::EnumNames<kestrune::engine::RigidbodyType2D> {
  static constexpr std::array<std::pair<std::string_view, kestrune::engine::RigidbodyType2D>, 3> values{
      {{"Dynamic", kestrune::engine::RigidbodyType2D::Dynamic},
       {"Kinematic", kestrune::engine::RigidbodyType2D::Kinematic},
       {"Static", kestrune::engine::RigidbodyType2D::Static}}};
};
