/*
 * Replaces the platform held by GamePlatform while running in the editor. GamePlatform::Sys writes
 * the device's platform first in each frame, and this system then overwrites it where one object
 * carries both components, so only systems that run later see the override.
 */
#include "framework/platform/game_platform_override.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/platform/game_platform.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void GamePlatformOverride::DescribeFields(engine::FieldSet<GamePlatformOverride>& f) {
  f.Add("platform", &GamePlatformOverride::platform);
}

void GamePlatformOverride::Sys::OnUpdate() {
  // In a build the authored platform has no effect.
  if (!engine::Device::info().isEditor) return;
  // The refresh restores the real platform every frame, so the warning repeats while it differs.
  ForEach<GamePlatformOverride, GamePlatform>([](GamePlatformOverride& o, GamePlatform& p) {
    if (o.platform == p.platform) return;
    p.platform = o.platform;
    engine::Log::Warning(fmt::format("Platform overridden: {}", engine::EnumName(p.platform)));
  });
}

// GamePlatform is defined wholly in its header, so its registrations are instantiated here.
template void engine::ComponentRegistry::Register<GamePlatform>();
template void engine::ComponentRegistry::Register<GamePlatformOverride>();
template void SystemRegistry::Register<GamePlatform::Sys>(std::string_view);
template void SystemRegistry::Register<GamePlatformOverride::Sys>(std::string_view);

}  // namespace kestrune
