/*
 * Adds a stream's force to the elements of a force buffer: a drive along the direction, a pull
 * back to the axis and a sideways noise. ForceBufferForce_Stream::Sys checks the scene, gathers
 * the target speed and one random value per element, copies the settings into a StreamForceInput,
 * and runs StreamForceUtils::Force over the elements in a parallel job. Results are added to the
 * buffer, so forces already there are kept. A second system rewrites the drive range's min on a
 * pair of streams, which takes effect when the force system next copies that range.
 */
#include "lines/streams/force_buffer_force_stream.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/step_sequence_collection.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/physics_limits.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "geometry/math/float_math.h"
#include "geometry/math/perlin_utils.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"
#include "scenes/values/random_value.h"

namespace kestrune {

using engine::PhysicsLimits::kCoordinate;

void ForceBufferForce_Stream::DescribeFields(engine::FieldSet<ForceBufferForce_Stream>& f) {
  using S = ForceBufferForce_Stream;
  f.Add("normalForceRange", &S::normalForceRange, kCoordinate)
      .Add("streamForceRange", &S::streamForceRange, kCoordinate)
      .Add("forceFromRight", &S::forceFromRight)
      .Add("forceFromLeft", &S::forceFromLeft);
}

void SetStreamForceFadeDistFromGroupDistance::DescribeFields(
    engine::FieldSet<SetStreamForceFadeDistFromGroupDistance>& f) {
  f.Add("group1ForceObject", &SetStreamForceFadeDistFromGroupDistance::group1ForceObject)
      .Add("group2ForceObject", &SetStreamForceFadeDistFromGroupDistance::group2ForceObject);
}

StreamForceInput StreamForceUtils::InputOf(const ForceBufferForce_Stream& stream, glm::vec2 direction,
                                           glm::vec2 origin, float targetSpeed) {
  // The braces fill StreamForceInput by position, so this order must follow its fields. The two
  // ranges share a type, as do the two flags, and would swap without a compile error.
  return {stream.normalForceRange, stream.streamForceRange, stream.forceFromRight, stream.forceFromLeft,
          direction, origin, targetSpeed};
}

glm::vec2 StreamForceUtils::Force(const StreamForceInput& in, glm::vec2 x, glm::vec2 v, float r) {
  const glm::vec2 s = in.direction;
  // n is s turned a quarter clockwise. With s (1, 0), n is (0, -1), so an element 2 above the axis
  // has b = -2 and counts as left; so does one exactly on the axis.
  const glm::vec2 n(s.y, -s.x);
  const float b = glm::dot(x - in.origin, n);
  const bool sideFlag = b > 0 ? in.forceFromRight : in.forceFromLeft;
  // k fades the drive with side distance: with the default range 10 to 3, an element 6.5 off the
  // axis gets half the drive.
  const float k = sideFlag ? ForceJobs::InverseLerp(in.streamForceRange, std::fabs(b)) : 1.0f;
  // The drive grows with the shortfall in speed along s. For a unit s, target speed 4 and present
  // speed 3 at k = 1 give 100 along s; an element that is too fast is braked instead.
  glm::vec2 F = 100.0f * k * (in.targetSpeed - glm::dot(v, s)) * s;
  if (sideFlag) {
    // The pull grows from nothing at max to full at min (none within 1.5, full from 3 with the
    // defaults), the opposite way round to the drive's range.
    const float m = kestrune::InverseLerp(in.normalForceRange.max, in.normalForceRange.min, std::fabs(b));
    // Sign(b) * -n points to the axis from either side. With the defaults and b = -2, m is 1/3 and
    // the pull is about 33 along +n, which for s (1, 0) is downwards, back to the axis.
    F += 100.0f * m * ForceJobs::Sign(b) * -n;
  }
  // The random value shifts each element to its own part of the noise field, so that neighbours
  // with different values do not sway together.
  const float q = PerlinUtils::Noise(x.x / 40.0f + r * 9999.0f, x.y / 40.0f + r * 999.0f);
  // Subtracting 0.5 lets the noise push to both sides: q = 0.75 gives 12.5 along n, q = 0.25 the
  // same against it.
  F += 50.0f * (q - 0.5f) * n;
  return ForceJobs::FiniteOrZero(F);
}

namespace {

// A direction of no length gives the stream no drive and no sides: refused once, loudly.
bool DirectionUsable(ForceBufferForce_Stream& stream, glm::vec2 s) {
  // A NaN component already fails the length test; an infinite one would pass it and is stopped by
  // the finite checks.
  if (glm::length(s) >= ForceJobs::kMinLength && std::isfinite(s.x) && std::isfinite(s.y)) return true;
  if (!stream.reportedFault)
    engine::Log::Error(fmt::format("ForceBufferForce_Stream on '{}': Direction2D.direction ({}, {}) has no length; "
                                   "the stream moves nobody",
                                   stream.gameObject().name(), s.x, s.y));
  stream.reportedFault = true;
  return false;
}

// The first live member's step settings stand for the whole group, so members with other settings
// are driven toward the same speed.
float TargetSpeed(const CharacterGroup& group, const engine::GameObject& stream) {
  const Character* first = CharacterGroupUtils::FirstMember(group);
  if (!first)
    throw std::runtime_error(fmt::format("ForceBufferForce_Stream on '{}': its group has no live member", stream.name()));
  return StepSequenceCollectionUtils::GetPossibleMaxSpeed(*first->settingsManager().settings().steps);
}

}  // namespace

void ForceBufferForce_Stream::Sys::OnUpdate() {
  ForEach<ForceBufferForce_Stream, ForceBuffer, Direction2D>([this](ForceBufferForce_Stream& stream,
                                                                     ForceBuffer& buffer, Direction2D& direction) {
    engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(stream.gameObject());
    const CharacterGroup* group = target ? target->GetComponent<CharacterGroup>() : nullptr;
    if (!group || group->groupObjects.empty() || buffer.length() == 0) return;
    const glm::vec2 s = direction.direction;
    if (!DirectionUsable(stream, s)) return;
    // Element i is paired with group member i below, so a shorter group would be read past its
    // end. Extra members are allowed and ignored.
    if (static_cast<int>(group->groupObjects.size()) < buffer.length())
      throw std::runtime_error(fmt::format("ForceBufferForce_Stream on '{}': {} group members for {} buffer elements",
                                           stream.gameObject().name(), group->groupObjects.size(), buffer.length()));
    const float targetSpeed = TargetSpeed(*group, stream.gameObject());
    randomValues.clear();
    for (int i = 0; i < buffer.length(); ++i) {
      const Character* c = group->groupObjects[i].get();
      const RandomValue* random = c ? c->randomValue.get() : nullptr;
      // A missing character or random value still adds an entry, which keeps index i the same in
      // this list and in the buffer.
      randomValues.push_back(random ? random->value : 0.0f);
    }
    const glm::vec2 o(stream.gameObject().transform().position());
    const StreamForceInput in = StreamForceUtils::InputOf(stream, s, o, targetSpeed);
    const float* r = randomValues.data();
    const glm::vec2* x = buffer.positions.data();
    const glm::vec2* v = buffer.velocities.data();
    glm::vec2* F = buffer.forces.data();
    // Capturing in by reference relies on the job ending before this call returns. Each call
    // writes only F[i], so elements can run in parallel without locks.
    ForceJobs::ForEachElement(buffer.length(), 32, [&in, r, x, v, F](int i) {
      F[i] += StreamForceUtils::Force(in, x[i], v[i], r[i]);
    });
  });
}

void SetStreamForceFadeDistFromGroupDistance::Sys::OnUpdateInstance(SetStreamForceFadeDistFromGroupDistance& coupling) {
  constexpr const char* kNeeds = "SetStreamForceFadeDistFromGroupDistance";
  engine::GameObject& owner = coupling.gameObject();
  engine::GameObject& one = RequireObject(coupling.group1ForceObject, owner, "group1ForceObject");
  engine::GameObject& two = RequireObject(coupling.group2ForceObject, owner, "group2ForceObject");
  auto& stream1 = RequireComponent<ForceBufferForce_Stream>(one, kNeeds);
  auto& stream2 = RequireComponent<ForceBufferForce_Stream>(two, kNeeds);
  // This is the distance between the two objects, which equals the spacing of parallel axes only
  // when the objects lie squarely across from each other.
  const float d = glm::distance(glm::vec2(one.transform().position()), glm::vec2(two.transform().position()));
  // min is the side distance at which the drive reaches nothing. Objects 12 apart give 6 for both
  // streams, replacing whatever min they held before.
  stream1.streamForceRange.min = d * 0.5f;
  stream2.streamForceRange.min = d * 0.5f;
}

template void engine::ComponentRegistry::Register<ForceBufferForce_Stream>();
template void engine::ComponentRegistry::Register<SetStreamForceFadeDistFromGroupDistance>();
template void SystemRegistry::Register<ForceBufferForce_Stream::Sys>(std::string_view);
template void SystemRegistry::Register<SetStreamForceFadeDistFromGroupDistance::Sys>(std::string_view);

}  // namespace kestrune
