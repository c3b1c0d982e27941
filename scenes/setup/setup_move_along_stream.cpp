/*
 * Shifts the characters of a group by one shared offset. The offset is worked out once per node
 * from the group object's direction, the length of its range and the node's factor, so the members
 * keep their places relative to one another.
 */
#include "scenes/setup/setup_move_along_stream.h"

#include <cmath>

#include "characters/entity/character.h"
#include "geometry/components/shapes/bounds_state.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/math/float_range.h"
#include "scenes/setup/setup_node_run.h"
#include "scenes/values/float_range_component.h"

namespace kestrune {

void Setup_MoveAlongStream::DescribeFields(engine::FieldSet<Setup_MoveAlongStream>& f) {
  f.Add("groupObject", &Setup_MoveAlongStream::groupObject)
      .Add("normalizedOffset", &Setup_MoveAlongStream::normalizedOffset, {-1000, 1000});
}

void Setup_MoveAlongStream::SetupSys::OnUpdate() {
  constexpr const char* kType = "Setup_MoveAlongStream";
  ForEachSetupNode<Setup_MoveAlongStream>([&](Setup_MoveAlongStream& node) {
    CharacterGroup& group = RequireReferenced<CharacterGroup>(node.groupObject, node, kType, "groupObject");
    const auto* range = group.GetComponent<FloatRangeComponent>();
    // Leaves the lambda for this node only, without an error. As this comes before Direction2D is
    // required, a group without a range needs no direction either.
    if (!range) return;
    const glm::vec2 direction = RequireReferenced<Direction2D>(node.groupObject, node, kType, "groupObject").direction;
    // With direction (1, 0), a range length of 10 and the default factor the offset is (-10, 0).
    // The direction is not normalized here, so a vector of length 2 would double the shift, and an
    // infinite or NaN part of it reaches the check below.
    const glm::vec2 offset = direction * FloatRangeUtils::GetLength(range->range) * node.normalizedOffset;
    // Checked before anyone moves, so a bad value leaves the whole group where it was.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
      throw std::runtime_error(fmt::format("{}: the offset ({}, {}) is not finite (normalizedOffset {})",
                                           SetupNodeWhere(node, kType), offset.x, offset.y, node.normalizedOffset));
    for (const engine::Handle<Character>& member : group.groupObjects)
      if (Character* character = member.get())
        CharacterPhysicsRigidbodyStateUtils::MoveByOffset(character->bodyState(), character->outOfScreen.get(), offset);
  });
}

template void engine::ComponentRegistry::Register<Setup_MoveAlongStream>();
template void SystemRegistry::Register<Setup_MoveAlongStream::SetupSys>(std::string_view);

}  // namespace kestrune
