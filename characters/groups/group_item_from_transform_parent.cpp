/*
 * Copies the transform hierarchy into GroupItem::groupObject at each update, so a reparented
 * object names its new parent from the next update on.
 */
#include "characters/groups/group_item_from_transform_parent.h"

#include <stdexcept>

#include "characters/groups/group_item.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

void GroupItemFromTransformParent::Sys::OnUpdateInstance(GroupItemFromTransformParent& marker) {
  engine::GameObject& object = marker.gameObject();
  auto& item = RequireComponent<GroupItem>(object, "GroupItemFromTransformParent");
  engine::GameObject* parent = object.parent();
  // A root object has no parent to name; the throw comes before the assignment, so groupObject
  // keeps its previous value.
  if (!parent) throw std::runtime_error("GroupItemFromTransformParent on " + object.name() + " has no transform parent");
  item.groupObject = parent;
}

template void engine::ComponentRegistry::Register<GroupItemFromTransformParent>();
template void SystemRegistry::Register<GroupItemFromTransformParent::Sys>(std::string_view);

}  // namespace kestrune
