#include "framework/platform/game_platform_override.h"

#include <fmt/format.h>

#include "engine/core/fields.h"
#include "engine/platform/log.h"

namespace kestrune {

void GamePlatformOverride::DescribeFields(engine::FieldSet<GamePlatformOverride>& f) {
  f.Add("platform", &GamePlatformOverride::platform);
}

void GamePlatformOverride::Sys::OnUpdate() {
  if (!engine::Device::info().isEditor) return;
  // The refresh restores the real platform every frame, so the warning repeats while it differs.
  ForEach<GamePlatformOverride, GamePlatform>([](GamePlatformOverride& o, GamePlatform& p) {
    if (o.platform == p.platform) return;
    p.platform = o.platform;
    engine::Log::Warning(fmt::format("Platform overridden: {}", engine::EnumName(p.platform)));
  });
}

}  // namespace kestrune
