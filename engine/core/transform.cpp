/*
 * Works out world values by walking up the parents on each call and stores local values only, so a
 * parent's move shows in its children at once and the cost grows with depth. The world setters
 * convert into the parent's space first. The degree accessors rest on the quaternion helpers at
 * the end, which must keep to one turn order.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace kestrune::engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Read from right to left: scale, rotation, translation. With scale 2, a turn of 90 about z and
  // position (5,0,0), the point (1,0,0) goes to (2,0,0), (0,2,0) and then (5,2,0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

// Needs a nonzero scale on every axis up the chain, since a flattened matrix has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// A product per axis that leaves rotations out, so it is inexact when a turned child sits under an
// unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  // Solves world = parent * local: under a parent at 30 degrees about z, a world angle of 90 is
  // stored as 60.
  localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
}

float Transform::localRotationZ() const { return EulerDegreesFromQuat(localRotation_).z; }
float Transform::rotationZ() const { return EulerDegreesFromQuat(rotation()).z; }
void Transform::SetLocalRotationZ(float degrees) { localRotation_ = QuatFromZDegrees(degrees); }
void Transform::SetRotationZ(float degrees) { SetRotation(QuatFromZDegrees(degrees)); }
glm::vec3 Transform::eulerAngles() const { return EulerDegreesFromQuat(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = QuatFromEulerDegrees(degrees); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
  // The 0 in w drops the translation but keeps rotation and scale, unlike TransformDirection,
  // which only rotates.
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

glm::quat QuatFromZDegrees(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

glm::quat QuatFromEulerDegrees(const glm::vec3& d) {
  // z first, then x, then y: the order in which 2D games usually stack their turns.
  return glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
}

glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
  // Inverse of QuatFromEulerDegrees (rotation = Ry * Rx * Rz), angles in [0, 360).
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  // Rounding can push the sine just past 1, where asin gives NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90, y and z turn about the same axis and can't be told apart, so z
    // becomes 0 and y takes both: (90, 30, 10) comes back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float radians) {
    float deg = glm::degrees(radians);
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace kestrune::engine
