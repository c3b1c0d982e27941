#include "scenes/flow/scenes_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "scenes/flow/enter_scene_nodes.h"
#include "scenes/flow/leave_scene_nodes.h"

namespace kestrune {

void RegisterScenesSystems(SystemRegistry& registry) {
  engine::ComponentRegistry::Register<EnterScene_PlaySound>();
  engine::ComponentRegistry::Register<EnterScene_SetMixerSnapshot>();
  engine::ComponentRegistry::Register<EnterScene_SetAtmo>();
  engine::ComponentRegistry::Register<EnterScene_SetMixerSnapshots>();
  engine::ComponentRegistry::Register<EnterScene_SetObjectActiveState>();
  engine::ComponentRegistry::Register<EnterScene_SetSpawnCount>();
  engine::ComponentRegistry::Register<LeaveScene_DestroyGroupCharacters>();
  engine::ComponentRegistry::Register<LeaveScene_PlaySound>();

  // EnterSceneSystems
  registry.Register(KESTRUNE_SYSTEM(EnterScene_PlaySound::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetMixerSnapshot::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetAtmo::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetMixerSnapshots::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetObjectActiveState::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetSpawnCount::EnterSceneSys));
  // LeaveSceneSystems
  registry.Register(KESTRUNE_SYSTEM(LeaveScene_DestroyGroupCharacters::Sys));
  registry.Register(KESTRUNE_SYSTEM(LeaveScene_PlaySound::LeaveSceneSys));
}

}  // namespace kestrune
