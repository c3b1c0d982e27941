/*
 * Turns the idle flag of each character in the target group into a 1 or 0 in the condition array
 * on the same object. It only fills the array and never resizes it, so the array must have its
 * length before this system runs.
 */
#include "physics/characters/force_buffer_condition_is_idle.h"

#include <algorithm>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_condition_data.h"

namespace kestrune {

void ForceBufferConditionIsIdle::Sys::OnUpdate() {
  ForEach<ForceBufferConditionIsIdle, ForceBufferConditionData>(
      [](ForceBufferConditionIsIdle& source, ForceBufferConditionData& data) {
        engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(source.gameObject());
        const CharacterGroup* group = target ? target->GetComponent<CharacterGroup>() : nullptr;
        // Without a group the array keeps its previous contents.
        if (!group) return;
        // Elements beyond the last member are not written either.
        const std::size_t n = std::min(group->groupObjects.size(), data.conditionData.size());
        for (std::size_t i = 0; i < n; ++i) {
          const Character* member = group->groupObjects[i].get();
          const CharacterStateManager* states = member ? member->stateManager.get() : nullptr;
          // The && binds tighter than the ?:, so a gone member or one without a state manager
          // counts as not idle and gives 0.
          data.conditionData[i] = states && states->isIdle ? 1 : 0;
        }
      });
}

template void engine::ComponentRegistry::Register<ForceBufferConditionIsIdle>();
template void SystemRegistry::Register<ForceBufferConditionIsIdle::Sys>(std::string_view);

}  // namespace kestrune
