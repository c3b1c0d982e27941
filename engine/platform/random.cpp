/*
 * Produces repeatable random numbers from four 32-bit words. NextUInt advances the state one step
 * and the other draws convert its result, so the order of calls decides what each caller gets.
 * Random keeps two generators, which InitState restarts together.
 */
#include "engine/platform/random.h"

namespace kestrune::engine {

Rng::Rng(std::uint32_t start) { Reset(start); }

void Rng::Reset(std::uint32_t start) {
  // Spread the start value over the state with splitmix steps so that nearby values give
  // unrelated sequences and the state is never all zero.
  std::uint64_t z = start + 0x9E3779B97F4A7C15ull;
  for (auto& word : s_) {
    z += 0x9E3779B97F4A7C15ull;
    std::uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    // The low bit is forced on because an all-zero state would yield zeros forever.
    word = static_cast<std::uint32_t>(x ^ (x >> 31)) | 1u;
  }
}

std::uint32_t Rng::NextUInt() {
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

double Rng::NextDouble() { return NextUInt() * (1.0 / 4294967296.0); }

int Rng::Next(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(NextDouble() * n);
}

int Rng::Range(int minInclusive, int maxExclusive) {
  // An empty range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the full int range spans 4294967295.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

// The largest draw, 4294967295, gives exactly 1.
float Rng::Value() { return static_cast<float>(NextUInt() * (1.0 / 4294967295.0)); }

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

void Random::InitState(std::uint32_t start) {
  Shared().Reset(start);
  Sounds().Reset(start ^ 0x5EEDu);
}

Rng& Random::Sounds() {
  static Rng sounds(0x5EEDu);
  return sounds;
}

Rng& Random::Shared() {
  static Rng shared(0);
  return shared;
}

}  // namespace kestrune::engine
