/*
 * Implements two nodes that act when a game scene is left: one empties its object of children, the
 * other starts a sound that outlasts the scene. Both do their work in a system's OnUpdateInstance,
 * called with one node at a time, and are registered at the end of the file.
 */
#include "scenes/flow/leave_scene_nodes.h"

#include <fmt/format.h>

#include <stdexcept>

#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/instantiation/instantiator.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void LeaveScene_DestroyGroupCharacters::Sys::OnUpdateInstance(LeaveScene_DestroyGroupCharacters& node) {
  engine::GameObject& parent = node.gameObject();
  // From the last child to the first: a release re-parents the child (to its pool), so the
  // children still to visit keep their places.
  for (int i = parent.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i);
    InstantiatorReference* reference = child.GetComponent<InstantiatorReference>();
    // An instantiator can be gone while its reference is still on the child; such a child has
    // nowhere to return to and is destroyed like one that was never instantiated.
    if (reference && !reference->instantiator.expired())
      InstantiatorUtils::Destroy(child);
    else
      engine::Destroy(child);
  }
}

void LeaveScene_PlaySound::DescribeFields(engine::FieldSet<LeaveScene_PlaySound>& f) {
  f.Add("sound", &LeaveScene_PlaySound::sound);
}

void LeaveScene_PlaySound::LeaveSceneSys::OnUpdateInstance(LeaveScene_PlaySound& node) {
  if (!node.sound) throw std::runtime_error(fmt::format("LeaveScene_PlaySound on '{}' has no sound", node.gameObject().name()));
  // Play may give no instance, and then there is nothing to adjust. The node's object owns the
  // sound and goes inactive with the scene, so with the flag left on the sound would be cut off.
  if (SoundInstance* instance = SoundInstanceUtils::Play(node.sound.shared(), &node.gameObject(), 1, 1))
    instance->destroyWhenOwnerInactiveOrDestroyed = false;
}

template void engine::ComponentRegistry::Register<LeaveScene_DestroyGroupCharacters>();
template void engine::ComponentRegistry::Register<LeaveScene_PlaySound>();
template void SystemRegistry::Register<LeaveScene_DestroyGroupCharacters::Sys>(std::string_view);
template void SystemRegistry::Register<LeaveScene_PlaySound::LeaveSceneSys>(std::string_view);

}  // namespace kestrune
