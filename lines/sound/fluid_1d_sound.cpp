/*
 * Each update finds the point of a line network nearest to a listening object, moves a sound
 * object there, and sets the volume and pitch of its loop from the flow nearby. OnUpdateInstance
 * resolves the scene references and hands them to Listen, which gathers the network's fluids,
 * measures each line by itself and returns a position and a level. The position belongs to the
 * nearest line but the level to the loudest, so the two may come from different lines. Scene
 * faults are thrown and caught within the same update.
 */
#include "lines/sound/fluid_1d_sound.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "animation_sound/game_sound/looping_sound.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_length_utils.h"
#include "lines/base/line_lerp_utils.h"
#include "lines/base/line_lists.h"
#include "lines/base/line_positions_utils.h"

namespace kestrune {

namespace {
constexpr engine::NumberRange kRangeBounds{-1e6, 1e6};

// The fluids of the network root and of its active descendants, in hierarchy order.
void CollectFluids(const engine::GameObject& object, std::vector<const Fluid1D*>& out) {
  if (const Fluid1D* fluid = object.GetComponent<Fluid1D>()) out.push_back(fluid);
  // The active test applies to children only, so the root is taken as it is, and an inactive child
  // hides its whole subtree.
  for (const engine::GameObject* child : object.children())
    if (child->activeInHierarchy()) CollectFluids(*child, out);
}
}  // namespace

void Fluid1DSound::DescribeFields(engine::FieldSet<Fluid1DSound>& f) {
  f.Add("speedRange", &Fluid1DSound::speedRange, kRangeBounds)
      .Add("normalDistanceRange", &Fluid1DSound::normalDistanceRange, kRangeBounds)
      .Add("lineDistanceRange", &Fluid1DSound::lineDistanceRange, kRangeBounds)
      .Add("referencePositionObject", &Fluid1DSound::referencePositionObject)
      .Add("soundObject", &Fluid1DSound::soundObject);
}

Fluid1DSound::Result Fluid1DSound::Sys::Listen(const Fluid1DSound& sound, const engine::GameObject& network,
                                               glm::vec3 q, std::vector<const Fluid1D*>& fluids) {
  // The caller's list still holds the fluids of the previous call, possibly from another network,
  // so it is emptied before the walk refills it.
  fluids.clear();
  CollectFluids(network, fluids);
  Result result;
  float closest = 0;
  const float reach = FloatRangeUtils::Max(sound.lineDistanceRange);
  for (const Fluid1D* fluid : fluids) {
    const auto* points = fluid->GetComponent<LinePositions>();
    const auto* lengths = fluid->GetComponent<LineLength>();
    if (!points || !lengths || points->positions.empty()) continue;
    const std::span<const glm::vec3> positions = points->positions;
    const std::span<const float> along = lengths->lengthsAlongLine;
    if (along.size() != positions.size()) continue;  // not sized yet this frame

    // One info gives both the arc length s and the position c, so the two describe the same point
    // of the line.
    const LineSegmentInfo info = LinePositionsUtils::GetClosestPointLerpData(positions, q);
    const float s = LineLerpUtils::Lerp(along, info);
    const glm::vec3 c = LineLerpUtils::LerpUnclamped(positions, info);
    // Distance is taken in the xy plane, in keeping with the z of 0 given to the resulting
    // position.
    const float d = glm::distance(glm::vec2(c), glm::vec2(q));
    // Strictly nearer wins, so the first line keeps a tie.
    if (!result.found || d < closest) {
      result.found = true;
      result.position = {c.x, c.y, 0};
      closest = d;
    }

    // g depends on the line's distance alone and scales all its cells alike. With g 0.5, near 1
    // and speed 4 a cell offers a level of 2; a later cell offering 1 leaves that 2 in place.
    const float g = FloatRangeUtils::GetNormalizedInRange(sound.normalDistanceRange, d);
    const int pointCount = static_cast<int>(positions.size());
    const LineLengthUtils::CellRange range =
        LineLengthUtils::GetCellRange(lengths->length, pointCount, info.id1, info.id2, reach);
    // The range is counted in points; its last index is left out, so j stays a cell index.
    const int end = std::min(range.start + range.length, static_cast<int>(fluid->interpolatedCell.size()));
    for (int j = range.start; j < end; ++j) {
      const float near = FloatRangeUtils::GetNormalizedInRange(sound.lineDistanceRange,
                                                               std::fabs(s - along[static_cast<std::size_t>(j)]));
      // The sign of y is only the direction of flow; water running either way is equally loud.
      const float speed = std::fabs(fluid->interpolatedCell[static_cast<std::size_t>(j)].y);
      // std::max keeps the level when a product is NaN (no distance times an infinite flow).
      result.level = std::max(result.level, g * near * speed);
    }
  }
  return result;
}

void Fluid1DSound::Sys::OnUpdateInstance(Fluid1DSound& sound) {
  try {
    const auto* target = sound.GetComponent<Fluid1DGroupTarget>();
    if (!target) throw std::runtime_error("the object has no Fluid1DGroupTarget naming the network");
    const engine::GameObject* network = target->targetGroup.get();
    if (!network) throw engine::MissingReferenceError("its Fluid1DGroupTarget's targetGroup is missing");
    const engine::GameObject* listener = sound.referencePositionObject.get();
    if (!listener) throw engine::MissingReferenceError("its referencePositionObject is missing");
    engine::GameObject* soundObject = sound.soundObject.get();
    if (!soundObject) throw engine::MissingReferenceError("its soundObject is missing");
    auto* loop = soundObject->GetComponent<LoopingSound>();
    if (!loop) throw std::runtime_error(fmt::format("its soundObject '{}' has no LoopingSound", soundObject->name()));

    const Result heard = Listen(sound, *network, listener->transform().position(), fluids_);
    // With no usable line the sound object stays where it was, while the level of 0 below still
    // drives the loop.
    if (heard.found) soundObject->transform().SetPosition(heard.position);
    const float k = FloatRangeUtils::GetNormalizedInRange(sound.speedRange, heard.level);
    if (SoundInstance* playing = loop->soundInstance.get()) {
      playing->SetNormalizedVolume(k);
      playing->SetNormalizedPitch(k);
    }
    // A clean update rearms the report, so a fault that is mended and then returns is logged
    // again.
    sound.faultReported = false;
  } catch (const std::exception& e) {
    if (!sound.faultReported)
      engine::Log::Error(fmt::format("Fluid1DSound.Sys on '{}': {}", sound.gameObject().name(), e.what()));
    sound.faultReported = true;
  }
}

// These explicit instantiations define the Register specialisations in this translation unit, so
// that other units can link to them.
template void engine::ComponentRegistry::Register<Fluid1DSound>();
template void SystemRegistry::Register<Fluid1DSound::Sys>(std::string_view);

}  // namespace kestrune
