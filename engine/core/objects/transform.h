#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace kestrune::engine {

class GameObject;

// Position, rotation and scale of a scene object, local to its parent. World values are cached:
// a local write marks the transform and everything below it stale, and the next world read
// recomputes them from the parent's cache, so a read of a clean transform is a plain load.
// Rotations are quaternions; the game mostly turns about z and speaks degrees, hence the z-angle
// helpers.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  // The setters refuse a NaN or infinite value (std::invalid_argument naming the object), so a
  // bad number never spreads through the world matrices of everything below.
  void SetLocalPosition(const glm::vec3& p) {
    if (!Finite(p.x + p.y + p.z)) RefuseNonFinite("position");
    localPosition_ = p;
    MarkWorldStale();
  }
  void SetLocalRotation(const glm::quat& r) {
    if (!Finite(r.x + r.y + r.z + r.w)) RefuseNonFinite("rotation");
    localRotation_ = r;
    MarkWorldStale();
  }
  void SetLocalScale(const glm::vec3& s) {
    if (!Finite(s.x + s.y + s.z)) RefuseNonFinite("scale");
    localScale_ = s;
    MarkWorldStale();
  }

  const glm::vec3& position() const { return World().position; }
  const glm::quat& rotation() const { return World().rotation; }
  const glm::vec3& lossyScale() const { return World().scale; }
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  // Rotation about z in degrees, counter-clockwise from +x.
  float localRotationZ() const;
  float rotationZ() const;
  void SetLocalRotationZ(float degrees);
  void SetRotationZ(float degrees);
  // Euler angles in degrees (x, y, z), applied z, then x, then y.
  glm::vec3 eulerAngles() const;
  glm::vec3 localEulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetLocalEulerAngles(const glm::vec3& degrees);

  const glm::mat4& localToWorldMatrix() const { return World().matrix; }
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  glm::vec3 TransformVector(const glm::vec3& local) const;

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  // The object moved under another parent: its world values are stale.
  void ParentChanged() { MarkWorldStale(); }

  // Change tracking for the physics layer. A transform followed by physics (Follow) is listed
  // once its world pose or scale may have changed, or its object's physics
  // state was touched (TouchForPhysics); physics takes the list before a step and clears it.
  void Follow() {
    ++followers_;
    if (worldStale_) ListForPhysics();
  }
  void Unfollow() { --followers_; }
  // How many physics members follow this transform (its object's bodies and colliders in the world).
  int followers() const { return followers_; }
  void TouchForPhysics() {
    if (followers_ > 0) ListForPhysics();
  }
  // Moves the listed transforms into `out` (cleared first) and empties the list.
  static void TakeChangedForPhysics(std::vector<Transform*>& out);
  // Writes a world pose in the plane (position x and y, rotation about z in radians; z and any
  // tilt kept out) without listing this transform for physics, which wrote it. Objects below it
  // are marked stale (and listed) as usual.
  void SetPose2DFromPhysics(glm::vec2 position, float radians);

 private:
  // A sum of finite floats can overflow to infinity; such values are refused too (they are
  // beyond any scene).
  static bool Finite(float sum) { return sum - sum == 0; }
  [[noreturn]] void RefuseNonFinite(const char* what) const;
  struct WorldCache {
    glm::mat4 matrix;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  const WorldCache& World() const {
    if (worldStale_) Refresh();
    return world_;
  }
  void Refresh() const;
  void MarkWorldStale();
  void ListForPhysics();
  static std::vector<Transform*>& changedForPhysics();

  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // Invariant: a stale transform has only stale transforms below it, so marking can stop at one.
  mutable bool worldStale_ = true;
  mutable WorldCache world_{};
  int followers_ = 0;      // physics members following this transform
  int physicsIndex_ = -1;  // in changedForPhysics(), or -1
};

// Quaternion helpers shared by the engine and the game.
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 EulerDegreesFromQuat(const glm::quat& q);
glm::quat QuatFromZDegrees(float degrees);

}  // namespace kestrune::engine
