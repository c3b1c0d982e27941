/*
 * Splits a character group by position against a strip along the left side of a rectangle. Each
 * run resolves the rectangle and the group through the node's references, builds the strip and
 * tests the visible position of each live member against it. A member gets at most one of two
 * changes, a kinematic body or a disabled input collider, and nothing here undoes either.
 */
#include "scenes/setup/setup_set_rect_kinematic.h"

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/setup/setup_node_run.h"

namespace kestrune {

void Setup_SetRectKinematic::DescribeFields(engine::FieldSet<Setup_SetRectKinematic>& f) {
  f.Add("rectangleObject", &Setup_SetRectKinematic::rectangleObject)
      .Add("groupObject", &Setup_SetRectKinematic::groupObject)
      .Add("width", &Setup_SetRectKinematic::width, {0, 1e6});
}

void Setup_SetRectKinematic::SetupSys::OnUpdate() {
  constexpr const char* kType = "Setup_SetRectKinematic";
  ForEachSetupNode<Setup_SetRectKinematic>([&](Setup_SetRectKinematic& node) {
    const Rectangle& r = RequireReferenced<WorldRectangle>(node.rectangleObject, node, kType, "rectangleObject").rect;
    const CharacterGroup& group = RequireReferenced<CharacterGroup>(node.groupObject, node, kType, "groupObject");
    // Only xMin, yMin and the height come from the rectangle, so width isn't clipped to it: with
    // xMin -10 and width 8 the strip runs from x -10 to -2, even if the rectangle is narrower.
    const Rectangle band(r.xMin(), r.yMin(), node.width, r.height);
    for (const engine::Handle<Character>& member : group.groupObjects) {
      Character* character = member.get();
      if (!character) continue;
      // Outside the strip, a member without an input object state is left as it is.
      if (band.Contains(character->visiblePosition()))
        CharacterPhysicsRigidbodyStateUtils::SetIsControlledKinematic(character->bodyState(), true);
      else if (CharacterInputObjectState* input = character->inputObjectState.get())
        CharacterInputObjectUtils::SetInputColliderEnabled(*input, false);
    }
  });
}

template void engine::ComponentRegistry::Register<Setup_SetRectKinematic>();
template void SystemRegistry::Register<Setup_SetRectKinematic::SetupSys>(std::string_view);

}  // namespace kestrune
