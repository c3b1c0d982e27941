#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <span>

#include "engine/core/objects/game_object.h"
#include "framework/collections/fast_list.h"

namespace kestrune {

class CameraViewport;

// The one way characters are made: one object per point from the spawner's instantiator, under
// its group, then the shared settings and the initialiser of the spawner's character kind.
struct CharacterSpawnUtils {
  // Scratch outputs, reused by every call: a caller that lets Spawn fill them must not keep
  // them, and a kind initialiser must not spawn into them again.
  static inline FastList<engine::GameObject*> tempList{1};           // the one-point spawn
  static inline FastList<engine::GameObject*> tempCharacters{1024};  // when no list is passed

  // Live characters of one instantiator (one kind); a spawn that would pass it makes none.
  static constexpr std::size_t kMaxLiveCharacters = 10000;

  // Makes one object per point, in order, at (x, y, 0), and leaves them in outputList (emptied
  // first; tempCharacters when null). The spawner's SpawnInstantiatorReference, SpawnGroupTarget,
  // CharacterRepresentationTypeComponent and settings object are checked first: a spawner that
  // lacks one throws before anything is made, and so does a spawn past kMaxLiveCharacters or one
  // from an instantiator whose copies hold a spawner leading back to it (directly or through
  // the templates of other spawners), which would multiply without end.
  static void Spawn(engine::GameObject& spawnerObject, std::span<const glm::vec2> positions,
                    FastList<engine::GameObject*>* outputList = nullptr);
  // A one-point spawn into tempList.
  static engine::GameObject& Spawn(engine::GameObject& spawnerObject, glm::vec2 position);

  // The settings every kind shares: CharacterSpawnSetting_RandomLook gives each object a look
  // (CharacterSpawnLookUtils::Apply), then CharacterSpawnSetting_SetInactive deactivates them.
  // templateRoot: what the objects were cloned from (their looks need its texture), or null.
  static void InitShared(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj,
                         const engine::GameObject* templateRoot = nullptr);

  // Writes one reset position per spawn position (the spans are of equal length) from the
  // CharacterSpawnSetting_Reset_ components on settingsObj; defaultAngle is the base direction
  // in degrees, turned half a circle. Without a mode marker resetPositions is left as passed.
  // cameraViewport is needed only by the out-of-screen mode (throws when it is null then).
  static void GetResetPositions(const engine::GameObject& settingsObj, const CameraViewport* cameraViewport,
                                float defaultAngle, std::span<const glm::vec2> spawnPositions,
                                std::span<glm::vec2> resetPositions);
};

}  // namespace kestrune
