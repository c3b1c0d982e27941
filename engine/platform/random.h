#pragma once

#include <cstdint>

namespace kestrune::engine {

// A small xorshift128 generator: fast, repeatable for a given start value, and good enough for
// game randomness. Instances serve the seeded generators of the game; `Random` wraps one shared
// instance for the engine-wide random source.
class Rng {
 public:
  explicit Rng(std::uint32_t start = 0);

  // Restarts the sequence; the same start value gives the same draws.
  void Reset(std::uint32_t start);

  std::uint32_t NextUInt();
  // Uniform in [0, 1).
  double NextDouble();
  // Uniform integer in [0, n); 0 when n <= 0.
  int Next(int n);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [0, 1], both ends included.
  float Value();
  // Uniform float in [min, max], both ends included (also for min > max).
  float Range(float min, float max);

 private:
  std::uint32_t s_[4];
};

// The engine's shared random source. All game code that asks for "a random value" draws from
// here, so one call to InitState makes a whole run repeatable. Sounds draw from a stream of their
// own (Sounds): how many sounds play and in which frame follows touches and timing, and keeping
// those draws apart keeps the game's own draws the same when a sound comes a frame sooner.
class Random {
 public:
  static void InitState(std::uint32_t start);
  static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().Value(); }
  static Rng& Shared();
  static Rng& Sounds();
};

}  // namespace kestrune::engine
