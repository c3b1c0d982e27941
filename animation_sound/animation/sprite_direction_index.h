#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "animation_sound/animation/sprite_data.h"

namespace kestrune {

// Chooses a frame's sprite set for a view angle: the present set whose angle is nearest on the
// circle (shortest arc), the earlier one in the list on a tie, none when no set is present.
//
// Build works out, once per loaded frame, whether the present sets are evenly spaced round the
// circle (in any list order), and if so a table from the angle (in 1/kBins of a turn) to the
// nearest set. Find then reads the set from the table; only in the few bins close to the
// halfway mark between two sets does it measure, and then just those two and a neighbour, by
// the same rule. Sets spaced otherwise, a list changed since Build, and angles beyond
// kMaxIndexedAngle are measured one by one, so every angle gives the set the rule gives.
class SpriteDirectionIndex {
 public:
  using Sets = std::vector<std::shared_ptr<SpriteData>>;

  // |angle| up to this is indexed: there a float angle is exact to well under a degree, far
  // closer than neighbouring sets can be (kMaxIndexedSets).
  static constexpr float kMaxIndexedAngle = 1e4f;
  static constexpr std::size_t kMaxIndexedSets = 360;
  static constexpr std::uint32_t kBins = 1024;

  // `previous` (the frame before, or null) lends its table when its sets lie the same way.
  void Build(const Sets& sets, const SpriteDirectionIndex* previous = nullptr);
  const SpriteData* Find(const Sets& sets, float angle) const {
    // The usual case read from the table here; the rest (measuring) out of line.
    if (bins_ && sets.size() == listSize_ && std::abs(angle) <= kMaxIndexedAngle) {
      const auto bin =
          static_cast<std::uint32_t>(static_cast<std::int64_t>(angle * kBinsPerDegree + kBinBias));
      const std::uint16_t place = (*bins_)[bin & (kBins - 1)];
      if (place != kNearHalfway)
        if (const SpriteData* set = sets[place].get()) return set;
    }
    return FindOutOfTable(sets, angle);
  }
  // A place the table gave for one angle, kept by a caller that asks again at that angle for
  // frames sharing the table (the frames of one layout). It holds the table, so that a table's
  // address names that table for as long as the place is kept.
  struct KeptPlace {
    std::shared_ptr<const void> table;  // none: nothing kept
    float angle = 0;
    std::uint32_t place = 0;
  };
  // Find, answered from `kept` when it was taken from this frame's table at this very angle
  // (the table read would give the same place), else kept anew where the table answers.
  const SpriteData* Find(const Sets& sets, float angle, KeptPlace& kept) const {
    if (kept.table && kept.table.get() == static_cast<const void*>(bins_.get()) && angle == kept.angle &&
        sets.size() == listSize_) [[likely]]
      if (const SpriteData* set = sets[kept.place].get()) return set;
    return FindAndKeep(sets, angle, kept);
  }
  bool indexed() const { return static_cast<bool>(bins_); }
  // Whether two indexes share one table (frames of the same layout).
  bool SharesTableWith(const SpriteDirectionIndex& other) const { return bins_ && bins_ == other.bins_; }

  // The one-by-one rule.
  static const SpriteData* FindByMeasuring(const Sets& sets, float angle);

 private:
  using Bins = std::array<std::uint16_t, kBins>;  // list places; kNearHalfway: measure
  static constexpr std::uint16_t kNearHalfway = 0xffff;

  static constexpr double kBinsPerDegree = kBins / 360.0;
  // Whole turns of bins added so that every indexed angle's bin count is positive.
  static constexpr double kBinBias =
      kBins * static_cast<double>(static_cast<int>(kMaxIndexedAngle / 360) + 2);

  const SpriteData* FindOutOfTable(const Sets& sets, float angle) const;
  const SpriteData* FindAndKeep(const Sets& sets, float angle, KeptPlace& kept) const;
  const SpriteData* FindNearHalfway(const Sets& sets, float angle) const;

  std::shared_ptr<const Bins> bins_;  // none: not indexed
  std::vector<std::uint32_t> order_;  // list places of the present sets, by angle
  std::size_t listSize_ = 0;          // the list's length at Build
  double first_ = 0;                  // the angle of order_[0], in [0, 360)
  double spacing_ = 0;                // 360 / the number of present sets, degrees
};

}  // namespace kestrune
