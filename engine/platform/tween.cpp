/*
 * Steps float values over time and hands them to callbacks. All tweens live in one process-wide
 * list of slots: Float takes a slot and returns its index with a generation, Update advances the
 * running slots, and End gives a slot back. End also raises the generation, so an old handle
 * misses once its slot is used again. The state has no lock, so calls belong on one thread.
 */
#include "engine/platform/tween.h"

#include <cmath>
#include <vector>

namespace kestrune::engine {

// Two cubic halves that meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75 gives u =
// 0.5 and 1 - 0.125 / 2 = 0.9375.
float EaseInOutCubic(float t) {
  if (t < 0.5f) return 4 * t * t * t;
  const float u = -2 * t + 2;
  return 1 - u * u * u / 2;
}

namespace {
struct Slot {
  std::uint32_t generation = 1;
  bool running = false;
  bool fresh = false;  // started during the current update: waits for the next
  std::uint64_t owner = 0;
  float from = 0, to = 0, length = 0, elapsed = 0;
  TweenEase ease = TweenEase::InOutCubic;
  Tweens::UpdateFn onUpdate;
  Tweens::CompleteFn onComplete;
};

struct State {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
  int running = 0;
  bool updating = false;
};
State& S() {
  static auto& state = *new State;
  return state;
}

Slot* Find(TweenId id) {
  auto& s = S();
  if (!id || id.slot >= s.slots.size()) return nullptr;
  Slot& slot = s.slots[id.slot];
  return slot.running && slot.generation == id.generation ? &slot : nullptr;
}

void End(std::uint32_t index) {
  auto& s = S();
  Slot& slot = s.slots[index];
  slot.running = false;
  // Clearing the callbacks releases what they captured now, not when the slot is next used.
  slot.onUpdate = nullptr;
  slot.onComplete = nullptr;
  // Generation 0 means "none" in a TweenId, so the counter skips it when it wraps.
  if (++slot.generation == 0) slot.generation = 1;
  s.free.push_back(index);
  --s.running;
}

float Eased(const Slot& slot, float t) { return slot.ease == TweenEase::InOutCubic ? EaseInOutCubic(t) : t; }
}  // namespace

TweenId Tweens::Float(std::uint64_t owner, float from, float to, float seconds, UpdateFn onUpdate, TweenEase ease) {
  auto& s = S();
  std::uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  Slot& slot = s.slots[index];
  slot.running = true;
  // A reused slot may lie ahead of the index Update has reached; the flag keeps it from being
  // stepped in the same pass.
  slot.fresh = s.updating;
  slot.owner = owner;
  slot.from = from;
  slot.to = to;
  slot.length = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  slot.elapsed = 0;
  slot.ease = ease;
  slot.onUpdate = std::move(onUpdate);
  slot.onComplete = nullptr;
  ++s.running;
  return {index, slot.generation};
}

void Tweens::OnComplete(TweenId id, CompleteFn onComplete) {
  if (Slot* slot = Find(id)) slot->onComplete = std::move(onComplete);
}

bool Tweens::IsRunning(TweenId id) { return Find(id) != nullptr; }

void Tweens::Cancel(TweenId id) {
  if (Find(id)) End(id.slot);
}

int Tweens::CancelAll(std::uint64_t owner) {
  auto& s = S();
  int count = 0;
  for (std::uint32_t i = 0; i < s.slots.size(); ++i)
    if (s.slots[i].running && s.slots[i].owner == owner) {
      End(i);
      ++count;
    }
  return count;
}

void Tweens::Update(float unscaledDelta) {
  auto& s = S();
  s.updating = true;
  const float dt = std::isfinite(unscaledDelta) && unscaledDelta > 0 ? unscaledDelta : 0;
  // Callbacks may start, cancel or end tweens, and starting one may grow the slot list, so a
  // callback is moved out of its slot while it runs and the slot is looked at anew afterwards.
  const std::size_t count = s.slots.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!s.slots[i].running) continue;
    if (s.slots[i].fresh) continue;
    const TweenId id{i, s.slots[i].generation};
    Slot& slot = s.slots[i];
    slot.elapsed += dt;
    const float t = slot.length > 0 ? std::fmin(slot.elapsed / slot.length, 1.0f) : 1.0f;
    const bool done = t >= 1.0f;
    // From 0 to 10 over 2 seconds, 0.5 seconds in: t = 0.25 is eased to 0.0625 and the value is
    // 0.625. The last step takes `to` itself, free of rounding.
    const float value = done ? slot.to : slot.from + (slot.to - slot.from) * Eased(slot, t);
    UpdateFn update = std::move(slot.onUpdate);
    if (update) update(value);
    if (!Find(id)) continue;  // cancelled by its own callback
    if (!done) {
      s.slots[i].onUpdate = std::move(update);
      continue;
    }
    // Taken only now, so an OnComplete made inside the update callback still counts. The slot ends
    // before the call, so the callback finds the tween no longer running and may start a new one
    // in its slot.
    CompleteFn complete = std::move(s.slots[i].onComplete);
    End(i);
    if (complete) complete();
  }
  for (Slot& slot : s.slots) slot.fresh = false;
  s.updating = false;
}

int Tweens::runningCount() { return S().running; }

void Tweens::Reset() {
  auto& s = S();
  s.slots.clear();
  s.free.clear();
  s.running = 0;
}

}  // namespace kestrune::engine
