/*
 * Turns a set of target objects into timed reaction entries on a WaveComponent. CreateWave
 * collects the targets into scratch vectors on the component, has GetDelays compute one delay per
 * target from the settings components beside the wave, then sorts by delay and appends entries
 * stamped with game time. Entries already in actionWaveData stay, so waves can overlap there.
 */
#include "mechanics/interactions/waves/wave_component.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace kestrune {

namespace {

// Speeds divide distances: 0 would give infinite delays.
constexpr engine::NumberRange kSpeed{1e-3, 1e6};

glm::vec2 PositionOf(const engine::GameObject& object) {
  const glm::vec3& p = object.transform().position();
  return {p.x, p.y};
}

// Fills scratchTargets in list or child order, which later breaks ties between equal delays. A
// WaveObjectList wins even when it is empty: the children are then not used.
void CollectTargets(WaveComponent& wave, engine::GameObject& targetObject) {
  auto& out = wave.scratchTargets;
  out.clear();
  if (const auto* list = targetObject.GetComponent<WaveObjectList>()) {
    for (const auto& handle : list->targetObjects)
      if (engine::GameObject* target = handle.get()) out.push_back(target);
  } else {
    for (engine::GameObject* child : targetObject.children()) out.push_back(child);
  }
  if (out.size() > static_cast<std::size_t>(WaveUtils::kMaxTargets)) {
    if (!wave.warnedTooManyTargets)
      engine::Log::Warning(fmt::format("Wave on '{}': {} targets, only the first {} react", wave.gameObject().name(),
                                       out.size(), WaveUtils::kMaxTargets));
    wave.warnedTooManyTargets = true;
    out.resize(WaveUtils::kMaxTargets);
  }
}

}  // namespace

void WaveObjectList::DescribeFields(engine::FieldSet<WaveObjectList>& f) {
  f.Add("targetObjects", &WaveObjectList::targetObjects);
}
void WaveDelayFromPoint::DescribeFields(engine::FieldSet<WaveDelayFromPoint>& f) {
  f.Add("speed", &WaveDelayFromPoint::speed, kSpeed);
}
void WaveDelayChainReaction::DescribeFields(engine::FieldSet<WaveDelayChainReaction>& f) {
  f.Add("speed", &WaveDelayChainReaction::speed, kSpeed);
}
void WaveDelayLinear::DescribeFields(engine::FieldSet<WaveDelayLinear>& f) {
  f.Add("speed", &WaveDelayLinear::speed, kSpeed);
}
void WaveDelayImmediateInteractionDistance::DescribeFields(engine::FieldSet<WaveDelayImmediateInteractionDistance>& f) {
  f.Add("distance", &WaveDelayImmediateInteractionDistance::distance, {0, 1e6});
}
void WaveDelayRandomize::DescribeFields(engine::FieldSet<WaveDelayRandomize>& f) {
  f.Add("randomDelay", &WaveDelayRandomize::randomDelay, {0, 1e4});
}

// The order of the steps matters: FromPoint, ChainReaction and Linear each overwrite the delays,
// so the last one present wins; Randomize then adds to that result and the Inverter mirrors the
// sum. With none of the first three the base delay is 0.
void WaveUtils::GetDelays(const WaveComponent& wave, const std::vector<engine::GameObject*>& targets,
                          std::vector<float>& delays, glm::vec2 s, float sourceAngle) {
  const engine::GameObject& settings = wave.gameObject();
  delays.assign(targets.size(), 0.0f);
  // Used by FromPoint and Linear, not by ChainReaction. With FromPoint, a target 12 away with
  // distance 2 and speed 50 waits (12 - 2) / 50 = 0.2 s.
  const auto* immediate = settings.GetComponent<WaveDelayImmediateInteractionDistance>();
  const float e = immediate ? immediate->distance : 0.0f;
  if (const auto* point = settings.GetComponent<WaveDelayFromPoint>())
    for (std::size_t i = 0; i < targets.size(); ++i)
      delays[i] = std::max(0.0f, glm::length(PositionOf(*targets[i]) - s) - e) / point->speed;
  if (const auto* chain = settings.GetComponent<WaveDelayChainReaction>()) {
    // The formula takes the targets to lie around the origin, on a circle of radius r through the
    // source.
    const float r = glm::length(s);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const glm::vec2 p = PositionOf(*targets[i]);
      // A source at the origin gives no side to measure from: every target reacts at once.
      if (!(r > 0)) {
        delays[i] = 0;
        continue;
      }
      const float c = p.x / r;
      // Weight between the horizontal gap (0 at p.x = 0) and the distance measure (1 at |p.x| =
      // r); the clamp stops targets beyond r from extrapolating.
      const float t = std::clamp(std::sqrt(std::abs(c)), 0.0f, 1.0f);
      const float near = std::abs(p.x - s.x);
      // For p.x <= 0 this is the diameter less the gap to the point opposite the source. Source
      // (10, 0), speed 10: target (0, 10) has t = 0 and near = 10, so 1 s; target (-10, 0) has t =
      // 1 and far = 20 - 0, so 2 s.
      const float far = c > 0 ? glm::length(p - s) : 2 * r - glm::length(p + s);
      delays[i] = (near + (far - near) * t) / chain->speed;
    }
  }
  if (const auto* linear = settings.GetComponent<WaveDelayLinear>()) {
    const float a = glm::radians(sourceAngle);
    // Only the distance along u counts; targets behind the source project negative and are raised
    // to 0.
    const glm::vec2 u(std::cos(a), std::sin(a));
    for (std::size_t i = 0; i < targets.size(); ++i)
      delays[i] = std::max(0.0f, glm::dot(PositionOf(*targets[i]) - s, u) - e) / linear->speed;
  }
  if (const auto* random = settings.GetComponent<WaveDelayRandomize>())
    for (float& d : delays) d += engine::Random::Shared().Range(0.0f, random->randomDelay);
  // Unlike the other settings, this one must be active and enabled to count. Mirroring about the
  // largest delay turns 0, 1, 3 into 3, 2, 0.
  if (const auto* inverter = settings.GetComponent<WaveDelayInverter>(); inverter && inverter->isActiveAndEnabled()) {
    float m = 0;
    for (float d : delays) m = std::max(m, d);
    for (float& d : delays) d = m - d;
  }
  // A target far out of range (or at a non-finite place) reacts at once instead of never.
  for (float& d : delays)
    if (!std::isfinite(d) || d < 0) d = 0;
}

void WaveUtils::CreateWave(WaveComponent& wave, engine::GameObject& targetObject, glm::vec2 sourcePos, float sourceAngle) {
  CollectTargets(wave, targetObject);
  const auto& targets = wave.scratchTargets;
  auto& delays = wave.scratchDelays;
  // Leaves only finite delays, which the comparison below needs: a NaN would break the strict
  // ordering std::sort requires.
  GetDelays(wave, targets, delays, sourcePos, sourceAngle);
  auto& order = wave.scratchOrder;
  order.resize(targets.size());
  std::iota(order.begin(), order.end(), 0);
  // Ties keep the targets' order; std::sort, unlike stable_sort, needs no buffer of its own.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return delays[a] != delays[b] ? delays[a] < delays[b] : a < b;
  });
  const float now = engine::Clock::time();
  const int total = static_cast<int>(targets.size());
  // Delays 0.4, 0, 0.2 give the order 1, 2, 0, so target 1 gets rank 0. Ranks start at 0, which
  // leaves -1 free as ApplyDue's mark for applied entries.
  for (int rank = 0; rank < total; ++rank) {
    const int i = order[static_cast<std::size_t>(rank)];
    wave.actionWaveData.push_back({now + delays[static_cast<std::size_t>(i)], sourcePos,
                                   targets[static_cast<std::size_t>(i)], total, rank, sourceAngle});
  }
  // Clearing keeps the capacity for the next wave but drops raw pointers that could outlive their
  // objects.
  wave.scratchTargets.clear();
  wave.scratchDelays.clear();
  wave.scratchOrder.clear();
}

template void engine::ComponentRegistry::Register<WaveComponent>();
template void engine::ComponentRegistry::Register<WaveObjectList>();
template void engine::ComponentRegistry::Register<WaveDelayFromPoint>();
template void engine::ComponentRegistry::Register<WaveDelayChainReaction>();
template void engine::ComponentRegistry::Register<WaveDelayLinear>();
template void engine::ComponentRegistry::Register<WaveDelayImmediateInteractionDistance>();
template void engine::ComponentRegistry::Register<WaveDelayRandomize>();
template void engine::ComponentRegistry::Register<WaveDelayInverter>();

}  // namespace kestrune
