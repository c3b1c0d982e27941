/*
 * Splits framework start-up registration into one call per folder, and supplies the system
 * folder's own pair. Systems go into the registry the caller passes, while component types go to
 * the engine's ComponentRegistry through static calls. Logging adds component types but no
 * systems, so it appears in just one of the two lists.
 */
#include "framework/system/framework_systems.h"

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "framework/system/component_fsm.h"
#include "framework/system/enable_disable_check.h"
#include "framework/system/game.h"
#include "framework/system/sibling_index.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"

namespace kestrune {

void RegisterFrameworkSystems(SystemRegistry& registry) {
  RegisterFrameTickSystems(registry);
  RegisterInstantiationSystems(registry);
  RegisterPlatformSystems(registry);
  RegisterSettingsSystems(registry);
  RegisterSystemFolderSystems(registry);
  RegisterUIStatesSystems(registry);
}

void RegisterFrameworkComponents() {
  RegisterSystemFolderComponents();
  RegisterPlatformComponents();
  RegisterLoggingComponents();
  RegisterInstantiationComponents();
  RegisterSettingsComponents();
  RegisterFrameTickComponents();
  RegisterUIStatesComponents();
}

void RegisterSystemFolderSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(ComponentFSM::ChangeStateSys));
  registry.Register(KESTRUNE_SYSTEM(EnableDisableCheck::ResetSys));
  registry.Register(KESTRUNE_SYSTEM(EnableDisableCheck::ReactiveEnableSys));
  registry.Register(KESTRUNE_SYSTEM(EnableDisableCheck::ReactiveDisableSys));
  // These statics outlive a single run, so a Framework-level reset clears them. A leftover active
  // pool would make the next Game refuse to start, and a null registry sends it back to the global
  // one. The pool is not freed here, as its Game owns it.
  engine::ResetHooks::Add("framework.Game", engine::ResetLevel::Framework, [] {
    Game::registry = nullptr;
    SystemsPool::active = nullptr;
    RootSystems::rootSystemTypes().clear();
  });
}

void RegisterSystemFolderComponents() {
  engine::ComponentRegistry::Register<Game>();
  engine::ComponentRegistry::Register<GameUpdate>();
  engine::ComponentRegistry::Register<EnableDisableCheck>();
  engine::ComponentRegistry::Register<ComponentFSM>();
  engine::ComponentRegistry::Register<SiblingIndex>();
}

}  // namespace kestrune
