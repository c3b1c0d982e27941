/*
 * Spreads the pull on a wall's grabbed kids over its other kids, which then shift in their holes.
 * The read step stores each kid's joint pull, body position and grabbed state on its
 * SqueezePressure. The wall step turns these into a targetPressure for the kids that are not
 * grabbed, and the write step moves the anchor of each kid's spring by it. The steps have to run
 * in that order for the anchors to follow the current reading.
 */
#include "mechanics/squeeze/squeeze_pressure.h"

#include <algorithm>
#include <cmath>

#include "characters/slots/slot.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "input/grabbing/grabbable.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"
#include "mechanics/squeeze/squeeze_occupant.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kOffset{-1000, 1000};  // units, and units per unit of pressure
// Starts at 0 because a negative distanceScale could bring the divisor of the wall's falloff to
// zero.
constexpr engine::NumberRange kDistance{0, 1.0e5};
constexpr float kMaxAnchorOffset = 100;  // units from the wall body: a wild pressure stays on the wall's scale

// The parts of the kid's physics source (each null when it names no object or has none).
const SqueezeSourceParts& SourceOf(SqueezePressure& pressure) {
  return squeeze::SourcePartsOf(squeeze::RequireKept(pressure.keptInput, pressure, "SqueezePressure"));
}
}  // namespace

void SqueezePressure::DescribeFields(engine::FieldSet<SqueezePressure>& f) {
  f.Add("defaultPos", &SqueezePressure::defaultPos, kOffset)
      .Add("offsetMultiplier", &SqueezePressure::offsetMultiplier, kOffset)
      .Add("maxJointTranslation", &SqueezePressure::maxJointTranslation, kOffset);
}

void SqueezeHoleGroupPressure::DescribeFields(engine::FieldSet<SqueezeHoleGroupPressure>& f) {
  f.Add("fullForceDist", &SqueezeHoleGroupPressure::fullForceDist, kDistance)
      .Add("distanceScale", &SqueezeHoleGroupPressure::distanceScale, kDistance);
}

std::uint64_t SqueezePressure::SysReadFromJoint::step = 0;

// The counter moves before any instance is read, so a readStep equal to step marks a reading from
// the latest run.
void SqueezePressure::SysReadFromJoint::OnUpdate() {
  ++step;
  SimpleSystem<SqueezePressure>::OnUpdate();
}

void SqueezePressure::SysReadFromJoint::OnUpdateInstance(SqueezePressure& pressure) {
  const SqueezeSourceParts& source = SourceOf(pressure);
  const bool grabbed = source.grabbable && source.grabbable->isGrabbed;
  // Only a grabbed kid's pull is spread, and the slider's translation is a read deep in Box2D
  // (the joint and both its bodies): the others keep their last reading.
  if (grabbed) {
    const float translation = source.slider ? source.slider->jointTranslation() : pressure.defaultPos;
    // The pull is capped above but not below. With defaultPos 1 and maxJointTranslation 4, a
    // translation of 6 gives 3, one of 2 gives 1 and one of 0.5 gives -0.5.
    pressure.pressureFromSpring = std::min(pressure.maxJointTranslation, translation) - pressure.defaultPos;
  }
  pressure.hasBody = source.body != nullptr;
  if (source.body) {
    pressure.sourceAt = source.body->position();
    pressure.sourceGrabbed = grabbed;
  }
  // Stamped last, so a read that throws on the way leaves the old step and the wall looks the
  // source up itself.
  pressure.readStep = step;
}

void SqueezeHoleGroupPressure::Sys::OnUpdateInstance(SqueezeHoleGroupPressure& wall) {
  auto& group = squeeze::RequireBeside<SqueezeHoleGroup>(wall, "SqueezeHoleGroupPressure");
  wall.grabbedScratch.clear();
  wall.freeScratch.clear();
  for (const SqueezeHole* hole : group.LiveHoles()) {
    // Null for an empty hole and for a kid that is no longer a squeeze kid; such holes neither
    // give nor take pressure.
    SqueezePressure* pressure = squeeze::OccupantOf(*hole).pressure;
    if (!pressure) continue;
    if (pressure->readStep != SqueezePressure::SysReadFromJoint::step) {
      // Not read this step (disabled, or the read stopped at an error): look the source up.
      const SqueezeSourceParts& source = SourceOf(*pressure);
      if (!source.body) continue;
      const glm::vec2 at = source.body->position();
      (source.grabbable && source.grabbable->isGrabbed ? wall.grabbedScratch : wall.freeScratch)
          .push_back({pressure, at.x, at.y});
      continue;
    }
    if (!pressure->hasBody) continue;
    (pressure->sourceGrabbed ? wall.grabbedScratch : wall.freeScratch)
        .push_back({pressure, pressure->sourceAt.x, pressure->sourceAt.y});
  }
  // Nobody is there to take the pull, and the division below would be by zero.
  if (wall.freeScratch.empty()) return;
  float sum = 0;
  for (const Member& g : wall.grabbedScratch) sum += g.pressure->pressureFromSpring;
  // The summed pull is divided among the free kids before distance is applied: a pull of 3 over
  // two free kids gives s = 1.5.
  const float s = sum / static_cast<float>(wall.freeScratch.size());
  for (const Member& c : wall.freeScratch) {
    float reach = 0;
    for (const Member& g : wall.grabbedScratch) {
      const float d = std::hypot(g.x - c.x, g.y - c.y);
      // Full effect up to fullForceDist, then falling with distance. With fullForceDist 2 and
      // distanceScale 0.5, a kid 6 away gets 1 / (4 * 0.5 + 1) = 1/3, so s = 1.5 gives a
      // targetPressure of -0.5. Several grabbed kids add up, so reach can exceed 1. With none
      // grabbed the target is zero and the anchor goes back to defaultPos.
      reach += 1 / (std::max(0.0f, d - wall.fullForceDist) * wall.distanceScale + 1);
    }
    c.pressure->targetPressure = -(s * reach);
  }
}

void SqueezePressure::SysWriteToJoint::OnUpdateInstance(SqueezePressure& pressure) {
  auto* spring = SourceOf(pressure).spring;
  if (!spring) return;
  float offset = pressure.defaultPos + pressure.targetPressure * pressure.offsetMultiplier;
  // Has to come before the clamp, which would let a NaN through and turn an infinity into the full
  // offset.
  if (!std::isfinite(offset)) offset = pressure.defaultPos;
  offset = std::clamp(offset, -kMaxAnchorOffset, kMaxAnchorOffset);
  spring->autoConfigureConnectedAnchor = false;
  spring->connectedAnchor = glm::vec2(0, offset);  // the wall body's up, in its own frame
}

template void engine::ComponentRegistry::Register<SqueezePressure>();
template void engine::ComponentRegistry::Register<SqueezeHoleGroupPressure>();
template void SystemRegistry::Register<SqueezePressure::SysReadFromJoint>(std::string_view);
template void SystemRegistry::Register<SqueezePressure::SysWriteToJoint>(std::string_view);
template void SystemRegistry::Register<SqueezeHoleGroupPressure::Sys>(std::string_view);

}  // namespace kestrune
