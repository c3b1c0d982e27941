/*
 * Gives the talking children of a group a voice number where they have none, using their place in
 * the group, sorted along a direction if the object has a Direction2D and otherwise as GetChildren
 * lists them.
 */
#include "characters/entity/set_missing_voices.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/sibling_index.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

// Shared by all instances and refilled for each one, so an update must not start inside another.
std::vector<engine::GameObject*> SetMissingVoices::Sys::children;
CompareAlongDirection SetMissingVoices::Sys::comparer;

void SetMissingVoices::DescribeFields(engine::FieldSet<SetMissingVoices>& f) {
  f.Add("groupObject", &SetMissingVoices::groupObject);
}

void SetMissingVoices::Sys::OnUpdateInstance(SetMissingVoices& setVoices) {
  const engine::GameObject& group = RequireObject(setVoices.groupObject, setVoices.gameObject(), "groupObject");
  ComponentUtils::GetChildren(group, children);
  if (const auto* direction = setVoices.gameObject().GetComponent<Direction2D>()) {
    comparer.direction = direction->direction;
    std::sort(children.begin(), children.end(), comparer);
  }
  // Every child is checked before any voice is given, so a bad child changes nothing.
  for (const engine::GameObject* child : children) RequireComponent<TalkingObject>(*child, "SetMissingVoices");
  for (std::size_t i = 0; i < children.size(); ++i) {
    auto* talking = children[i]->GetComponent<TalkingObject>();
    // The index counts children that already have a voice too: ids of -1, 5, -1 become 0, 5, 2.
    // Nothing checks whether a number is already taken.
    if (talking->voiceId == -1) talking->voiceId = static_cast<int>(i);
  }
  // Leaves no object pointers behind in the static list between updates.
  children.clear();
}

template void engine::ComponentRegistry::Register<SetMissingVoices>();
template void SystemRegistry::Register<SetMissingVoices::Sys>(std::string_view);

}  // namespace kestrune
