#pragma once

#include <cstdint>

namespace kestrune::engine {

// Which of the 32 layers collide with which. Symmetric; every pair collides until told otherwise,
// except the layer named "PHYSICS_NOCOLLISION", which collides with nothing.
// Box2D's filter has 16 bits, so the world checks this table in its own contact filter.
namespace CollisionMatrix {
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Whether objects on these layers collide; a layer outside 0..31 collides with nothing.
bool LayersCollide(int layerA, int layerB);
// The layers that collide with `layer`, as a mask of bits.
std::uint32_t GetLayerCollisionMask(int layer);
void Reset();
}  // namespace CollisionMatrix

// A mask bit for a layer, 0 outside 0..31 (so a bad layer is in no mask).
inline std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

}  // namespace kestrune::engine
