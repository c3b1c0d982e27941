/*
 * Stores how far the player has come and reports level events to the analytics. On entering a
 * scene, UnlockProgressSys raises the stored progress and TrackStartSys notes the time; on
 * leaving, TrackEndSys turns that time into seconds played. The progress itself lives in
 * GameSettings and is read and written through LevelProgressUtils, while the start time is kept on
 * the LevelProgress component.
 */
#include "scenes/flow/level_progress.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"
#include "scenes/flow/level_analytics.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"

namespace kestrune {
namespace {

// Level numbers lie within -1..1e6, so a level number plus an offset stays well inside an int.
constexpr engine::NumberRange kOffset{-1e6, 1e6};

// Looked up on each call, so no pointer to the settings is held between calls.
GameSettings& Settings() {
  GameSettings* settings = FirstInstance<GameSettings>::Object();
  if (!settings) throw std::runtime_error("The level progress needs an enabled GameSettings");
  return *settings;
}

}  // namespace

void ProgressOffset::DescribeFields(engine::FieldSet<ProgressOffset>& f) {
  f.Add("offset", &ProgressOffset::offset, kOffset);
}

int LevelProgressUtils::GetProgress() { return GameSettingsUtils::GetInt(Settings().progress.get()); }

void LevelProgressUtils::SetProgress(int progress) { GameSettingsUtils::SetInt(Settings().progress.get(), progress); }

void LevelProgress::UnlockProgressSys::OnUpdate() {
  ForEach<LevelProgress, EntryPointAddressComponent>([](LevelProgress& level, EntryPointAddressComponent& entry) {
    const int reached = LevelProgressUtils::GetProgress();
    // With localId 4 and an offset of 2 the target is 6: a stored 5 becomes 6 and reports a
    // level-up to 6, while a stored 6 or more stays and reports nothing.
    int progress = entry.address.localId;
    if (const ProgressOffset* offset = level.GetComponent<ProgressOffset>()) progress += offset->offset;
    if (reached >= progress) return;  // the progress never goes down
    LevelProgressUtils::SetProgress(progress);
    LevelAnalytics::LevelUp(progress);
  });
}

void LevelProgress::TrackStartSys::OnUpdate() {
  ForEach<LevelProgress, EntryPointAddressComponent>([](LevelProgress& level, EntryPointAddressComponent& entry) {
    // TrackEndSys subtracts this value, so it has to be set on every entry; a level entered again
    // counts from its latest start.
    level.levelStartTime = engine::Clock::time();
    LevelAnalytics::LevelStart(entry.address.localId);
  });
}

void LevelProgress::TrackEndSys::OnUpdate() {
  ForEach<LevelProgress, GameScene, EntryPointAddressComponent>(
      [](LevelProgress& level, GameScene& scene, EntryPointAddressComponent& entry) {
        const nlohmann::json extra = {{"seconds_played", engine::Clock::time() - level.levelStartTime}};
        const GameSceneGroup* group = scene.sceneGroup();
        // A requested next scene means the level was played through. A scene without a group
        // counts as a quit, and so does a level dropped for a new load, because the loading
        // sequence clears the request before it leaves the scene.
        if (group && group->isNextSceneRequested)
          LevelAnalytics::LevelComplete(entry.address.localId, extra);
        else
          LevelAnalytics::LevelQuit(entry.address.localId, extra);
      });
}

template void engine::ComponentRegistry::Register<LevelProgress>();
template void engine::ComponentRegistry::Register<ProgressOffset>();
template void SystemRegistry::Register<LevelProgress::UnlockProgressSys>(std::string_view);
template void SystemRegistry::Register<LevelProgress::TrackStartSys>(std::string_view);
template void SystemRegistry::Register<LevelProgress::TrackEndSys>(std::string_view);

}  // namespace kestrune
