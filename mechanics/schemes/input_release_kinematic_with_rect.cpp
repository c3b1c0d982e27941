/*
 * Queries a box on each update and queues the characters whose bodies it finds, with no input
 * needed. The release component and the rectangle are both required before the query, so a broken
 * setup throws even when nobody is in the box. The hit buffer is a member reused by every query,
 * and only the entries within the returned count belong to the current one.
 */
#include "mechanics/schemes/input_release_kinematic_with_rect.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/log.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "mechanics/schemes/input_release_kinematic.h"
#include "physics/characters/kinematic_release.h"

namespace kestrune {

void Input_ReleaseKinematicWithRect::DescribeFields(engine::FieldSet<Input_ReleaseKinematicWithRect>& f) {
  f.Add("layerMask", &Input_ReleaseKinematicWithRect::layerMask)
      .Add("autoReleaseRectangle", &Input_ReleaseKinematicWithRect::autoReleaseRectangle);
}

void Input_ReleaseKinematicWithRect::OnUpdate() {
  InputScheme::OnUpdate();
  KinematicRelease& release = RequireKinematicRelease(*this, "Input_ReleaseKinematicWithRect");
  engine::GameObject* area = autoReleaseRectangle.get();
  const auto* rectangle = area ? area->GetComponent<WorldRectangle>() : nullptr;
  if (!rectangle)
    throw std::runtime_error(fmt::format("Input_ReleaseKinematicWithRect on '{}': autoReleaseRectangle names no WorldRectangle",
                                         gameObject().name()));

  engine::ContactFilter2D filter;
  filter.layerMask = layerMask;
  // The buffer has one slot more than is handled, so a result of 2049 shows that more than 2048
  // bodies were in the box.
  const int found = engine::Physics2D::OverlapBox(rectangle->rect.center(), rectangle->rect.size(), 0, hits_, filter);
  // The flag belongs to the instance and stays set; without it a crowded box would log on every
  // update.
  if (found > kMaxHits && !overflowWarned_) {
    overflowWarned_ = true;
    engine::Log::Warning(fmt::format("Input_ReleaseKinematicWithRect on '{}': more than {} bodies in the box; the rest are left",
                                     gameObject().name(), kMaxHits));
  }
  // At a count of 2049 the loop still stops after index 2047, leaving the extra slot unread.
  for (int i = 0; i < std::min(found, kMaxHits); ++i) {
    // The layer mask can also let through colliders that belong to no character; these, and bodies
    // whose owner is gone, are passed over.
    const auto* body = hits_[static_cast<std::size_t>(i)]->gameObject().GetComponent<CharacterPhysicsObject>();
    engine::GameObject* owner = body ? body->owner.get() : nullptr;
    if (Character* character = owner ? owner->GetComponent<Character>() : nullptr)
      release.charactersToRelease.Add(character);
  }
}

template void engine::ComponentRegistry::Register<Input_ReleaseKinematicWithRect>();

}  // namespace kestrune
