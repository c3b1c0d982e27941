#pragma once

#include <cstdint>
#include <functional>

namespace kestrune::engine {

enum class TweenEase { Linear, InOutCubic };

float EaseInOutCubic(float t);

// A running tween, by slot and generation: a handle kept past the tween's end finds nothing.
struct TweenId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: none
  explicit operator bool() const { return generation != 0; }
  bool operator==(const TweenId&) const = default;
};

// Float tweens stepped on real (unscaled) time, so a paused game still fades. Each tween
// belongs to an owner key (a scene object's instance id) so all tweens of an object can be
// cancelled at once. Slots are reused: once warm, starting and ending tweens allocates nothing
// as long as the callbacks fit std::function's small buffer (two pointers).
namespace Tweens {
using UpdateFn = std::function<void(float value)>;
using CompleteFn = std::function<void()>;

// Starts a tween from `from` to `to` over `seconds` real seconds; onUpdate gets every value,
// the last one exactly `to`. A non-positive or non-finite length ends at the next update.
TweenId Float(std::uint64_t owner, float from, float to, float seconds, UpdateFn onUpdate,
              TweenEase ease = TweenEase::InOutCubic);
// Called once, after the last update, when the tween runs to its end (not when cancelled).
void OnComplete(TweenId id, CompleteFn onComplete);
bool IsRunning(TweenId id);
void Cancel(TweenId id);
// Cancels every tween of the owner; returns how many there were.
int CancelAll(std::uint64_t owner);
// Advances every tween; the loop calls it once per frame with the unscaled delta. Tweens
// started inside a callback begin at the next update.
void Update(float unscaledDelta);
int runningCount();
// Drops all tweens without calling anything (between tests).
void Reset();
}  // namespace Tweens

}  // namespace kestrune::engine
