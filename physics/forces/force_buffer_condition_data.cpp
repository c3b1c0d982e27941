/*
 * Gives each condition list one zero per element of the buffer beside it, and empties it again at
 * cleanup. The init has to follow the buffer's Allocate, since it takes the length from there.
 */
#include "physics/forces/force_buffer_condition_data.h"

#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"

namespace kestrune {

void ForceBufferConditionData_InitSystem::OnUpdate() {
  ForEach<ForceBufferConditionData, ForceBuffer>([](ForceBufferConditionData& data, ForceBuffer& buffer) {
    // assign also overwrites old entries, so no 1 from an earlier tick survives.
    data.conditionData.assign(static_cast<std::size_t>(buffer.length()), 0);
  });
}

void ForceBufferConditionData_CleanupSystem::OnUpdate() {
  ForEach<ForceBufferConditionData>([](ForceBufferConditionData& data) { data.conditionData.clear(); });
}

template void engine::ComponentRegistry::Register<ForceBufferConditionData>();
template void SystemRegistry::Register<ForceBufferConditionData_InitSystem>(std::string_view);
template void SystemRegistry::Register<ForceBufferConditionData_CleanupSystem>(std::string_view);

}  // namespace kestrune
