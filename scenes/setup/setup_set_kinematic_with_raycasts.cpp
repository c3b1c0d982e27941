/*
 * Spreads parallel rays over the height of a rectangle and marks the character behind a ray's
 * first hit as controlled kinematic. For each node the number of rays is settled first, then the
 * layer filter is built, then the rays are cast one by one. HitCharacter leads from the collider
 * that was hit to the state to change. Misses and character hits are drawn as debug lines in
 * different colours; a hit that leads to no character is not drawn.
 */
#include "scenes/setup/setup_set_kinematic_with_raycasts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/log.h"
#include "framework/logging/debug_extension.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/setup/setup_node_run.h"

namespace kestrune {

namespace {

constexpr const char* kType = "Setup_SetKinematicWithRaycasts";
constexpr engine::Color kHitColor{0, 1, 0, 1};
constexpr engine::Color kOwnerColor{0, 1, 1, 1};
constexpr engine::Color kMissColor{1, 0, 0, 1};

// The engine layer mask of the first character layer; an error when the scene can't say.
std::uint32_t CharacterLayer1Mask(const engine::Component& node) {
  const LayerManager* manager = FirstInstance<LayerManager>::Object();
  if (!manager || !manager->layers)
    throw std::runtime_error(fmt::format("{}: no enabled LayerManager names the character layers", SetupNodeWhere(node, kType)));
  const int layer = LayerManagerUtils::GetLayerIndex(*manager, CharacterPhysicsLayer::Layer1);
  // Keeps the shift below defined, since shifting a 32-bit value by a negative count or by 32 and
  // more is undefined. Index 8 gives the mask 256.
  if (layer < 0 || layer >= 32)
    throw std::runtime_error(fmt::format("{}: the engine has no layer for character layer Layer1", SetupNodeWhere(node, kType)));
  return std::uint32_t{1} << layer;
}

// The character state whose body the hit collider belongs to, or null.
CharacterPhysicsRigidbodyState* HitCharacter(const engine::RaycastHit2D& hit, engine::GameObject*& owner) {
  // Goes from the collider to the CharacterPhysicsObject on the same object, to its owner, to the
  // owner's state; a gap at any step gives null. A non-null result means owner is set as well,
  // which the caller relies on when it draws the owner's position.
  const auto* body = hit.collider ? hit.collider->gameObject().GetComponent<CharacterPhysicsObject>() : nullptr;
  owner = body ? body->owner.get() : nullptr;
  return owner ? owner->GetComponent<CharacterPhysicsRigidbodyState>() : nullptr;
}

}  // namespace

void Setup_SetKinematicWithRaycasts::DescribeFields(engine::FieldSet<Setup_SetKinematicWithRaycasts>& f) {
  f.Add("rectangleObject", &Setup_SetKinematicWithRaycasts::rectangleObject);
}

void Setup_SetKinematicWithRaycasts::SetupSys::OnUpdate() {
  ForEachSetupNode<Setup_SetKinematicWithRaycasts>([](Setup_SetKinematicWithRaycasts& node) {
    const Rectangle& r = RequireReferenced<WorldRectangle>(node.rectangleObject, node, kType, "rectangleObject").rect;
    // A height of 3.4 gives floor(6.8) = 6 rays. The count stays a double until it is known to
    // fit, because converting an out-of-range value to int is undefined.
    const double rays = std::floor(2.0 * static_cast<double>(r.height));  // two per world unit
    // Written as a negation so that a NaN height ends here too, along with heights below 0.5.
    if (!(rays >= 1)) return;
    int n = kMaxRays;
    if (rays > kMaxRays)
      engine::Log::Error(fmt::format("{}: a rectangle {} high asks for {} rays; {} are cast", SetupNodeWhere(node, kType),
                                     r.height, rays, kMaxRays));
    else
      n = static_cast<int>(rays);
    engine::ContactFilter2D filter;
    // Looked up after the height test, so a node that casts no rays needs no LayerManager.
    filter.layerMask = CharacterLayer1Mask(node);
    // Queries bring the physics world up to date with the transforms before they look.
    std::array<engine::RaycastHit2D, 1> hit;  // only the first body along a ray counts
    for (int i = 0; i < n; ++i) {
      // Both edges get a ray: with n = 5, t is 0, 0.25, 0.5, 0.75 and 1. A single ray would divide
      // 0 by 0, so it is placed at yMin instead.
      const float t = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
      const glm::vec2 origin{0.0f, glm::mix(r.yMin(), r.yMax(), t)};
      const glm::vec3 from(origin, 0.0f);
      if (engine::Physics2D::Raycast(origin, {1, 0}, kRayLength, hit, filter) == 0) {
        DebugExtension::DebugLine(from, from + glm::vec3(kRayLength, 0, 0), kMissColor);
        continue;
      }
      engine::GameObject* owner = nullptr;
      CharacterPhysicsRigidbodyState* state = HitCharacter(hit[0], owner);
      if (!state) continue;  // the first thing along the ray is no character
      // Neighbouring rays can meet the same character, which is then simply set to true again.
      CharacterPhysicsRigidbodyStateUtils::SetIsControlledKinematic(*state, true);
      DebugExtension::DebugLine(from, glm::vec3(hit[0].point, 0.0f), kHitColor);
      DebugExtension::DebugPoint(owner->transform().position(), kOwnerColor, 1);
    }
  });
}

template void engine::ComponentRegistry::Register<Setup_SetKinematicWithRaycasts>();
template void SystemRegistry::Register<Setup_SetKinematicWithRaycasts::SetupSys>(std::string_view);

}  // namespace kestrune
