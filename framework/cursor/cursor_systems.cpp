#include "framework/cursor/cursor_systems.h"

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "engine/render/system_cursor.h"
#include "framework/cursor/cursor_manager.h"
#include "framework/cursor/quit_on_click.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterCursorSystems(SystemRegistry& registry) {
  // UISystemsGroup 18, 61, 62.
  registry.Register(KESTRUNE_SYSTEM(QuitOnClick::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetCursorUpdateMode::Sys));
  registry.Register(KESTRUNE_SYSTEM(CursorManagerSystem));
  // The pointer is let go and shows the system arrow until a new scene chooses again.
  engine::ResetHooks::Add("framework.SystemCursor", engine::ResetLevel::Mechanics, [] { engine::SystemCursor::Reset(); });
}

void RegisterCursorComponents() {
  engine::ComponentRegistry::Register<CursorManager>();
  engine::ComponentRegistry::Register<SetCursorUpdateMode>();
  engine::ComponentRegistry::Register<QuitOnClick>();
}

}  // namespace kestrune
