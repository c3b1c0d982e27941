/*
 * Keeps one 32-bit mask per layer, in which bit b of masks[a] tells whether a and b collide.
 * Changes write both directions, so a pair gives the same answer in either order. The table is
 * filled on first use, and Reset fills it again.
 */
#include "engine/physics/collision_matrix.h"

#include <array>
#include <stdexcept>

#include "engine/platform/layers.h"

namespace kestrune::engine {

namespace {
// Every pair collides, except that the layer named "PHYSICS_NOCOLLISION" (where the game puts
// bodies whose collision is switched off) collides with nothing.
std::array<std::uint32_t, 32> DefaultMasks() {
  std::array<std::uint32_t, 32> masks;
  masks.fill(kAllLayers);
  const int none = Layers::NameToLayer("PHYSICS_NOCOLLISION");
  if (none >= 0) {
    masks[none] = 0;
    // Clears the column as well as the row: if the layer is 5, masks[5] is 0 and bit 5 is off in
    // the other masks.
    for (std::uint32_t& mask : masks) mask &= ~LayerBit(none);
  }
  return masks;
}
std::array<std::uint32_t, 32>& Masks() {
  static std::array<std::uint32_t, 32> masks = DefaultMasks();
  return masks;
}
void Check(int layer) {
  if (layer < 0 || layer >= 32) throw std::out_of_range("A layer is a number from 0 to 31");
}
}  // namespace

void CollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Both layers are checked before anything is written, so a call that throws leaves the table
  // unchanged.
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
  // Only a needs a check, since it indexes the array; a bad b gets an empty bit and yields false.
  if (a < 0 || a >= 32) return false;
  return (Masks()[a] & LayerBit(b)) != 0;
}

std::uint32_t CollisionMatrix::GetLayerCollisionMask(int layer) {
  Check(layer);
  return Masks()[layer];
}

void CollisionMatrix::Reset() { Masks() = DefaultMasks(); }

}  // namespace kestrune::engine
