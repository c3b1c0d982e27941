/*
 * Steps through a list of animations by elapsed time and puts the matching sprite on the renderer.
 * Each update works out the position afresh from the summed time, so that sum is the only playback
 * state carried between frames.
 */
#include "animation_sound/flip_book_preview.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/loop/clock.h"
#include "engine/render/sprite_renderer.h"

namespace kestrune {

void FlipBookPreview::DescribeFields(engine::FieldSet<FlipBookPreview>& f) {
  f.Add("animations", &FlipBookPreview::animations)
      .Add("lookDirectionAngle", &FlipBookPreview::lookDirectionAngle, {-360, 360})
      .Add("ticksPerSecond", &FlipBookPreview::ticksPerSecond, {1, 240});
}

const SpriteData* FlipBookPreview::Nearest(const SpriteAnimationFrame& frame, float angle) {
  const SpriteData* best = nullptr;
  float bestGap = 1e9f;
  for (const auto& set : frame.spriteData) {
    if (!set) continue;
    // The remainder lies within half a turn either way, so its size is the shortest arc: a set at
    // 350 for angle 10 gives 340, which becomes -20, a gap of 20. The strict comparison below
    // keeps the earlier set on a tie.
    const float gap = std::abs(std::remainder(set->lookDirectionAngle - angle, 360.0f));
    if (gap < bestGap) best = set.get(), bestGap = gap;
  }
  return best;
}

void FlipBookPreview::Update() {
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer || animations.empty()) return;
  time_ += engine::Clock::deltaTime();
  // The tick within the whole loop of all animations.
  long long total = 0;
  for (const auto& a : animations) total += a ? a->fullLengthInTicks() : 0;
  if (total <= 0) return;
  // At 24 ticks per second, 2.5 seconds give tick 60, which wraps to 12 in a loop of 48. The check
  // above keeps the divisor from being zero.
  long long tick = static_cast<long long>(time_ * ticksPerSecond) % total;
  for (const auto& a : animations) {
    if (!a || a->fullLengthInTicks() == 0) continue;
    if (tick >= a->fullLengthInTicks()) {
      tick -= a->fullLengthInTicks();
      continue;
    }
    const auto& frame = a->frames[static_cast<std::size_t>(tick / a->frameLengthInTicks())];
    const SpriteData* set = Nearest(frame, lookDirectionAngle);
    renderer->sprite = set && !set->sprites.empty() ? set->sprites[0] : engine::SpriteRef{};
    renderer->flipX = set && set->flipX;
    return;
  }
}

}  // namespace kestrune
