/*
 * Computes world poses lazily from local ones and collects moved transforms for physics. A change
 * marks the transform and its descendants stale, and the next read rebuilds the cache from the
 * parent's, working down from the nearest fresh ancestor. Stale transforms that have followers
 * join a shared list, which physics empties by taking it whole. Poses coming back from physics are
 * written without listing the transform itself, while its children are marked and listed as usual.
 * World setters convert into the parent's space and pass through the local setters.
 */
#include "engine/core/objects/transform.h"

#include <fmt/format.h>
#include <cmath>
#include <stdexcept>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/objects/game_object.h"

namespace kestrune::engine {

// Swap-removal: the last entry takes the gap.
Transform::~Transform() {
  if (physicsIndex_ < 0) return;
  auto& list = changedForPhysics();
  list[static_cast<std::size_t>(physicsIndex_)] = list.back();
  // The moved entry must learn its new place, or its own removal would hit the wrong one. With A,
  // B, C listed, destroying A puts C at 0. When this is the last entry, both writes only touch
  // itself.
  list[static_cast<std::size_t>(physicsIndex_)]->physicsIndex_ = physicsIndex_;
  list.pop_back();
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

std::vector<Transform*>& Transform::changedForPhysics() {
  static std::vector<Transform*> list;
  return list;
}

void Transform::ListForPhysics() {
  // A negative index means not listed, so a transform is in the list at most once.
  if (physicsIndex_ >= 0) return;
  auto& list = changedForPhysics();
  physicsIndex_ = static_cast<int>(list.size());
  list.push_back(this);
}

// Each taken transform is refreshed, so "stale and followed means listed" holds afterwards.
void Transform::TakeChangedForPhysics(std::vector<Transform*>& out) {
  out.clear();
  out.swap(changedForPhysics());
  for (Transform* t : out) {
    t->physicsIndex_ = -1;
    // Without this refresh, a transform still stale would return early from MarkWorldStale at its
    // next move and not be listed again.
    t->World();
  }
}

void Transform::MarkWorldStale() {
  // The early return relies on Refresh reading the parent's World() first: a fresh transform has
  // no stale ancestor, so a stale one has no fresh descendant.
  if (worldStale_) return;  // everything below is stale (and listed) already
  worldStale_ = true;
  if (followers_ > 0) ListForPhysics();
  for (int i = 0; i < owner_.childCount(); ++i) owner_.GetChild(i).transform().MarkWorldStale();
}

void Transform::Refresh() const {
  // translate * rotate * scale, written out: the rotation's columns scaled, the position last.
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (const Transform* p = parent()) {
    const WorldCache& pw = p->World();
    world_.matrix = pw.matrix * local;
    world_.position = glm::vec3(world_.matrix[3]);
    world_.rotation = pw.rotation * localRotation_;
    // A plain product per axis, whereas the matrix also carries skew. Under a parent scaled (2, 1,
    // 1), a child turned 90 degrees about z still reports (2, 1, 1), though its own y axis is the
    // one stretched.
    world_.scale = pw.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
}

void Transform::RefuseNonFinite(const char* what) const {
  throw std::invalid_argument(fmt::format("'{}' can't take a non-finite {}", owner_.name(), what));
}

void Transform::SetPose2DFromPhysics(glm::vec2 position, float radians) {
  // One test covers all three: a NaN or infinity in any of them makes the sum non-finite.
  if (!Finite(position.x + position.y + radians)) RefuseNonFinite("pose from physics");
  // Physics knows only x and y, so the world z is read before the local position is overwritten,
  // and kept.
  const float z = this->position().z;
  const glm::quat turn(std::cos(0.5f * radians), 0.0f, 0.0f, std::sin(0.5f * radians));
  const Transform* p = parent();
  if (p) {
    localPosition_ = p->InverseTransformPoint(glm::vec3(position, z));
    localRotation_ = glm::inverse(p->rotation()) * turn;
  } else {
    localPosition_ = glm::vec3(position, z);
    localRotation_ = turn;
  }
  // Below stale as usual; this one is refreshed at once and not listed, since physics wrote it.
  for (int i = 0; i < owner_.childCount(); ++i) owner_.GetChild(i).transform().MarkWorldStale();
  worldStale_ = true;
  Refresh();
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

float Transform::localRotationZ() const { return EulerDegreesFromQuat(localRotation_).z; }
float Transform::rotationZ() const { return EulerDegreesFromQuat(rotation()).z; }
// Replaces the whole local rotation: turns about x and y are dropped, not kept.
void Transform::SetLocalRotationZ(float degrees) { SetLocalRotation(QuatFromZDegrees(degrees)); }
void Transform::SetRotationZ(float degrees) { SetRotation(QuatFromZDegrees(degrees)); }
glm::vec3 Transform::eulerAngles() const { return EulerDegreesFromQuat(rotation()); }
glm::vec3 Transform::localEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(QuatFromEulerDegrees(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // The w of 1 lets the matrix's translation apply; TransformVector passes 0 to leave it out,
  // keeping rotation and scale.
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  const glm::mat4& m = localToWorldMatrix();
  // Under a plain translation (pool roots and other folders of objects) the inverse is the
  // translation taken back; it gives the general inverse's result without its cost.
  if (m[0] == glm::vec4(1, 0, 0, 0) && m[1] == glm::vec4(0, 1, 0, 0) && m[2] == glm::vec4(0, 0, 1, 0) && m[3].w == 1.0f)
    return world - glm::vec3(m[3]);
  return glm::vec3(glm::inverse(m) * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

glm::quat QuatFromZDegrees(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

glm::quat QuatFromEulerDegrees(const glm::vec3& d) {
  // z first, then x, then y: the order in which 2D games usually stack their turns.
  return glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0)) *
         glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
}

glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
  // Inverse of QuatFromEulerDegrees (rotation = Ry * Rx * Rz), angles in [0, 360).
  glm::mat3 m = glm::mat3_cast(q);
  // In Ry * Rx * Rz this element (third column, second row) is -sin(x), free of y and z.
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin would give NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis and can't be told apart, so
    // y takes the whole turn. Angles (90, 30, 10) read back as about (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float radians) {
    float deg = glm::degrees(radians);
    deg = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative angle can round to exactly 360
    // here, which the next line brings back to 0.
    if (deg < 0) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace kestrune::engine
