/*
 * Fills a list of target objects with characters, with the component's own object passed as the
 * spawner to each Spawn call. A first pass over the handles throws on a target that is missing,
 * before the first character is made. The second pass then spawns at each target's x and y and,
 * where the target has a Slot, hands the new character to it as content.
 */
#include "characters/slots/spawn_character_in_slots_setup.h"

#include <fmt/format.h>

#include <stdexcept>

#include "characters/slots/slot.h"
#include "characters/spawning/character_spawn_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SpawnCharacterInSlots_Setup::DescribeFields(engine::FieldSet<SpawnCharacterInSlots_Setup>& f) {
  f.Add("targetSlots", &SpawnCharacterInSlots_Setup::targetSlots);
}

void SpawnCharacterInSlots_Setup::SetupSys::OnUpdateInstance(SpawnCharacterInSlots_Setup& spawner) {
  for (std::size_t i = 0; i < spawner.targetSlots.size(); ++i)
    if (!spawner.targetSlots[i].get())
      throw std::runtime_error(fmt::format("SpawnCharacterInSlots_Setup on '{}': targetSlots[{}] is not set or was destroyed",
                                           spawner.gameObject().name(), i));
  for (const engine::Handle<engine::GameObject>& handle : spawner.targetSlots) {
    engine::GameObject* target = handle.get();
    if (!target) continue;  // destroyed by an earlier spawn's initialiser
    // Read just before this target's own spawn, so a target moved by an earlier spawn is used
    // where it stands now.
    const glm::vec3 p = target->transform().position();
    engine::GameObject& made = CharacterSpawnUtils::Spawn(spawner.gameObject(), glm::vec2(p.x, p.y));
    if (Slot* slot = target->GetComponent<Slot>()) SlotUtils::SetContent(*slot, &made);
  }
}

template void engine::ComponentRegistry::Register<SpawnCharacterInSlots_Setup>();
template void SystemRegistry::Register<SpawnCharacterInSlots_Setup::SetupSys>(std::string_view);

}  // namespace kestrune
