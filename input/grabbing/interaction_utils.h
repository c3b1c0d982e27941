#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <glm/vec2.hpp>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune {

namespace InteractionUtils {

// The most colliders one nearest-objects query looks at; further overlaps are not seen.
inline constexpr int kMaxQueryColliders = 512;

// The colliders overlapping a circle, at most kMaxQueryColliders. Queries share one buffer; a
// query started while another one is being read (from a convert or filter callback) gets a
// buffer of its own, so the outer one keeps its colliders.
class CircleOverlap {
 public:
  CircleOverlap(glm::vec2 pos, float radius, std::uint32_t layerMask);
  ~CircleOverlap();
  CircleOverlap(const CircleOverlap&) = delete;
  CircleOverlap& operator=(const CircleOverlap&) = delete;
  std::span<engine::Collider2D* const> colliders() const { return {buffer_, static_cast<std::size_t>(count_)}; }

 private:
  std::vector<engine::Collider2D*> own_;
  engine::Collider2D** buffer_ = nullptr;
  int count_ = 0;
  bool shared_ = false;
};

// Fills `results` with the TOut components found around pos within searchRadius, nearest first
// by the (x, y) of their objects. For each collider found, the nearest TGet on its body's object
// (the collider's own object without a body) or that object's parents is converted to a TOut;
// entries on sourceObj, null conversions and those the filter refuses are left out. The same
// component reached through several colliders comes several times. A negative maxObjectCount
// keeps all. Without convert, a TGet that is a TOut is itself the result.
// The pointers are valid until the objects are destroyed: keep them no longer than the call.
template <class TGet, class TOut>
void GetClosestObjectsSortedByDistance(glm::vec2 pos, const engine::GameObject* sourceObj, float searchRadius,
                                       std::function<TOut*(TGet*)> convert, std::vector<TOut*>& results,
                                       std::function<bool(TOut*)> filter = {}, int maxObjectCount = -1,
                                       std::uint32_t layerMask = engine::kAllLayers) {
  results.clear();
  // Also stops for NaN.
  if (!(searchRadius >= std::numeric_limits<float>::denorm_min())) return;
  const CircleOverlap overlap(pos, searchRadius, layerMask);
  if (!convert) {
    convert = [](TGet* get) -> TOut* {
      if constexpr (std::is_base_of_v<TOut, TGet>)
        return get;
      else if constexpr (std::is_polymorphic_v<TGet>)
        return dynamic_cast<TOut*>(get);
      else
        return nullptr;
    };
  }
  for (engine::Collider2D* collider : overlap.colliders()) {
    engine::Rigidbody2D* body = collider->attachedRigidbody();
    const engine::GameObject& owner = body ? body->gameObject() : collider->gameObject();
    TGet* get = owner.GetComponentInParent<TGet>();
    if (!get) continue;
    TOut* out = convert(get);
    if (!out || &out->gameObject() == sourceObj) continue;
    if (filter && !filter(out)) continue;
    results.push_back(out);
  }
  const auto squaredDistance = [pos](const TOut* c) {
    const glm::vec3& p = c->transform().position();
    const float dx = p.x - pos.x;
    const float dy = p.y - pos.y;
    return dx * dx + dy * dy;
  };
  std::sort(results.begin(), results.end(),
            [&](const TOut* a, const TOut* b) { return squaredDistance(a) < squaredDistance(b); });
  if (maxObjectCount >= 0 && results.size() > static_cast<std::size_t>(maxObjectCount)) results.resize(maxObjectCount);
}

}  // namespace InteractionUtils

}  // namespace kestrune
