#include "animation_sound/animation/sprite_direction_index.h"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {
// The arc between two angles in degrees, 0 to 180.
float AngleGap(float a, float b) {
  float d = std::abs(a - b);
  if (d >= 360.0f) d = std::fmod(d, 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

double Turn(double angle) { return angle - 360.0 * std::floor(angle / 360.0); }

// How far a present set may lie from its even place and still be indexed, degrees.
constexpr double kSpacingTolerance = 1e-3;
// Bins nearer the halfway mark between two sets than this (degrees) are measured: it covers
// twice the tolerance above and the rounding of a float angle up to kMaxIndexedAngle (half of
// 2^-10 degrees) in the arcs the rule measures.
constexpr double kClearOfHalfway = 1e-2;
static_assert((SpriteDirectionIndex::kBins & (SpriteDirectionIndex::kBins - 1)) == 0);
}  // namespace

const SpriteData* SpriteDirectionIndex::FindByMeasuring(const Sets& sets, float angle) {
  const SpriteData* best = nullptr;
  float bestGap = 0;
  for (const auto& set : sets) {
    if (!set) continue;
    const float gap = AngleGap(set->lookDirectionAngle, angle);
    if (!best || gap < bestGap) best = set.get(), bestGap = gap;
  }
  return best;
}

void SpriteDirectionIndex::Build(const Sets& sets, const SpriteDirectionIndex* previous) {
  bins_.reset();
  order_.clear();
  listSize_ = sets.size();
  std::vector<std::uint32_t> present;
  for (std::size_t i = 0; i < sets.size(); ++i)
    if (sets[i]) present.push_back(static_cast<std::uint32_t>(i));
  // Up to three sets are the candidates near a halfway mark anyway.
  if (present.size() <= 3 || present.size() > kMaxIndexedSets) return;
  auto turn = [&](std::uint32_t i) { return Turn(sets[i]->lookDirectionAngle); };
  std::stable_sort(present.begin(), present.end(), [&](auto a, auto b) { return turn(a) < turn(b); });
  const std::size_t n = present.size();
  const double spacing = 360.0 / static_cast<double>(n);
  const double first = turn(present[0]);
  for (std::size_t k = 0; k < n; ++k)
    if (std::abs(turn(present[k]) - (first + spacing * static_cast<double>(k))) > kSpacingTolerance) return;
  order_ = std::move(present);
  first_ = first;
  spacing_ = spacing;
  if (previous && previous->bins_ && previous->order_ == order_ && previous->first_ == first_) {
    bins_ = previous->bins_;
    return;
  }
  auto bins = std::make_shared<Bins>();
  const double width = 360.0 / kBins;
  for (std::uint32_t b = 0; b < kBins; ++b) {
    const double steps = Turn((b + 0.5) * width - first_) / spacing_;
    (*bins)[b] = static_cast<std::uint16_t>(order_[static_cast<std::size_t>(std::nearbyint(steps)) % n]);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const double halfway = first_ + (static_cast<double>(k) + 0.5) * spacing_;
    const auto from = static_cast<std::int64_t>(std::floor((halfway - kClearOfHalfway) / width));
    const auto to = static_cast<std::int64_t>(std::floor((halfway + kClearOfHalfway) / width));
    for (std::int64_t b = from; b <= to; ++b) (*bins)[static_cast<std::uint32_t>(b) & (kBins - 1)] = kNearHalfway;
  }
  bins_ = std::move(bins);
}

const SpriteData* SpriteDirectionIndex::FindOutOfTable(const Sets& sets, float angle) const {
  if (!bins_ || sets.size() != listSize_ || !(std::abs(angle) <= kMaxIndexedAngle))
    return FindByMeasuring(sets, angle);
  const auto bin = static_cast<std::uint32_t>(static_cast<std::int64_t>(angle * kBinsPerDegree + kBinBias));
  const std::uint16_t place = (*bins_)[bin & (kBins - 1)];
  if (place == kNearHalfway) return FindNearHalfway(sets, angle);
  if (const SpriteData* set = sets[place].get()) return set;
  return FindByMeasuring(sets, angle);  // the list was changed since Build
}

const SpriteData* SpriteDirectionIndex::FindAndKeep(const Sets& sets, float angle, KeptPlace& kept) const {
  if (bins_ && sets.size() == listSize_ && std::abs(angle) <= kMaxIndexedAngle) {
    const auto bin = static_cast<std::uint32_t>(static_cast<std::int64_t>(angle * kBinsPerDegree + kBinBias));
    const std::uint16_t place = (*bins_)[bin & (kBins - 1)];
    if (place != kNearHalfway)
      if (const SpriteData* set = sets[place].get()) {
        if (kept.table.get() != static_cast<const void*>(bins_.get())) kept.table = bins_;
        kept.angle = angle;
        kept.place = place;
        return set;
      }
  }
  return FindOutOfTable(sets, angle);
}

const SpriteData* SpriteDirectionIndex::FindNearHalfway(const Sets& sets, float angle) const {
  const std::size_t n = order_.size();
  const auto nearest = static_cast<std::size_t>(std::nearbyint(Turn(angle - first_) / spacing_)) % n;
  // The nearest set is this one or a neighbour; of equal arcs the earlier list place wins.
  const SpriteData* best = nullptr;
  float bestGap = 0;
  std::uint32_t bestPlace = 0;
  for (std::size_t k : {nearest + n - 1, nearest, nearest + 1}) {
    const std::uint32_t place = order_[k % n];
    const SpriteData* set = sets[place].get();
    if (!set) return FindByMeasuring(sets, angle);  // the list was changed since Build
    const float gap = AngleGap(set->lookDirectionAngle, angle);
    if (!best || gap < bestGap || (gap == bestGap && place < bestPlace))
      best = set, bestGap = gap, bestPlace = place;
  }
  return best;
}

}  // namespace kestrune
