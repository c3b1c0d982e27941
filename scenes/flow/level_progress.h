#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class EntryPointAddressComponent;
class GameScene;

// On a game scene's root, beside its GameScene and EntryPointAddressComponent: entering the
// scene raises the stored progress to its level number and reports the level's start; leaving
// it reports a completion or a quit.
class LevelProgress : public AutoSystemData<LevelProgress> {
  KESTRUNE_COMPONENT(LevelProgress, AutoSystemData<LevelProgress>)

 public:
  static void DescribeFields(engine::FieldSet<LevelProgress>&) {}

  float levelStartTime = 0;  // game time (s) at which the scene was entered

  // EnterSceneSystems 11: progress = max(progress, localId + offset); a rise reports a level-up.
  struct UnlockProgressSys : UpdateSystem {
    void OnUpdate() override;
  };
  // EnterSceneSystems 12: remembers the start time and reports the level start.
  struct TrackStartSys : UpdateSystem {
    void OnUpdate() override;
  };
  // LeaveSceneSystems 3: a completion when the chain moves on, else a quit, with the seconds played.
  struct TrackEndSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Beside a LevelProgress: raises the progress past the level's own number (the analytics keep
// reporting the level number itself).
class ProgressOffset : public AutoSystemData<ProgressOffset> {
  KESTRUNE_COMPONENT(ProgressOffset, AutoSystemData<ProgressOffset>)

 public:
  static void DescribeFields(engine::FieldSet<ProgressOffset>& f);

  int offset = 0;
};

// The stored progress: the highest level number reached, -1 for none. Both fail when no
// GameSettings with a progress setting is enabled.
struct LevelProgressUtils {
  static int GetProgress();
  static void SetProgress(int progress);
};

}  // namespace kestrune
