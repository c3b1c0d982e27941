#pragma once

#include <cstdint>

#include "engine/core/objects/handle.h"

// The parts of a squeeze kid that its systems read every frame and every step: the components
// beside a kid's component, and the physics source's body, joints and grab. Each lookup is a load
// that waits for the one before, for every kid, in most of the wall's systems. They are kept
// with engine::LinkEpoch(): while it holds, no component was added or destroyed anywhere, so
// what was found is still there and still what a lookup finds. A kept source also keeps the
// handle it was found through, so SqueezeInput.physicsSourceObject set to another object is
// found again.

namespace kestrune {

class Grabbable;
class SqueezeInput;
namespace engine {
class Component;
class Rigidbody2D;
class SliderJoint2D;
class SpringJoint2D;
}  // namespace engine

// Kept on SqueezeInput (runtime).
struct SqueezeSourceParts {
  std::uint64_t foundAt = 0;  // engine::LinkEpoch() when found; 0: never
  engine::Handle<engine::GameObject> source;  // physicsSourceObject as it was then
  engine::GameObject* object = nullptr;       // null: the handle named no live object
  engine::Rigidbody2D* body = nullptr;        // each null where the source has none
  engine::SpringJoint2D* spring = nullptr;
  engine::SliderJoint2D* slider = nullptr;
  Grabbable* grabbable = nullptr;
  // The spring's connected body as it was when wall was found (the spring may be given another).
  engine::Handle<engine::Rigidbody2D> wallHandle;
  engine::Rigidbody2D* wall = nullptr;
};

// A component of type T beside another, kept with engine::LinkEpoch() (runtime).
template <class T>
struct KeptBeside {
  std::uint64_t foundAt = 0;
  T* found = nullptr;
};

namespace squeeze {
// The parts of input's physics source, found again when stale.
const SqueezeSourceParts& SourcePartsOf(const SqueezeInput& input);
// The body the source's spring is connected to now, or null.
engine::Rigidbody2D* SpringWallOf(const SqueezeInput& input);
}  // namespace squeeze

}  // namespace kestrune
