#include "engine/physics/collision_matrix.h"

#include <array>
#include <stdexcept>

namespace kestrune::engine {

namespace {
std::array<std::uint32_t, 32>& Masks() {
  static std::array<std::uint32_t, 32> masks = [] {
    std::array<std::uint32_t, 32> all;
    all.fill(kAllLayers);
    return all;
  }();
  return masks;
}
void Check(int layer) {
  if (layer < 0 || layer >= 32) throw std::out_of_range("A layer is a number from 0 to 31");
}
}  // namespace

void CollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
  Check(a);
  Check(b);
  auto& masks = Masks();
  if (ignore) {
    masks[a] &= ~LayerBit(b);
    masks[b] &= ~LayerBit(a);
  } else {
    masks[a] |= LayerBit(b);
    masks[b] |= LayerBit(a);
  }
}

bool CollisionMatrix::GetIgnoreLayerCollision(int a, int b) {
  Check(a);
  Check(b);
  return (Masks()[a] & LayerBit(b)) == 0;
}

bool CollisionMatrix::LayersCollide(int a, int b) {
  if (a < 0 || a >= 32) return false;
  return (Masks()[a] & LayerBit(b)) != 0;
}

std::uint32_t CollisionMatrix::GetLayerCollisionMask(int layer) {
  Check(layer);
  return Masks()[layer];
}

void CollisionMatrix::Reset() { Masks().fill(kAllLayers); }

}  // namespace kestrune::engine
