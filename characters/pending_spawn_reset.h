#pragma once

// TEMPORARY: stands in for characters/character_spawn_utils.h and characters/spawn_components.h,
// which are being written on another branch; delete this pair when they land.

#include <span>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class CameraViewport;

struct CharacterSpawnUtils {
  static void GetResetPositions(engine::GameObject& settingsObj, const CameraViewport* cameraViewport,
                                float defaultAngle, std::span<const glm::vec2> spawnPositions,
                                std::span<glm::vec2> resetPositions);
};

class CharacterSpawnSetting_Reset : public AutoSystemData<CharacterSpawnSetting_Reset> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset, AutoSystemData<CharacterSpawnSetting_Reset>)
};
class CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset
    : public AutoSystemData<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset> {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset,
                     AutoSystemData<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>)
};

}  // namespace kestrune
