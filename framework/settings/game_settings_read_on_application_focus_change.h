#pragma once

#include "framework/system/all_instances.h"

namespace kestrune {

// On a setting whose stored value can change outside the application: when the application
// regains focus or resumes, the setting is read again in the next frame. Losing focus and
// pausing do nothing.
class GameSettingsReadOnApplicationFocusChange
    : public AutoSystemData<GameSettingsReadOnApplicationFocusChange> {
  KESTRUNE_COMPONENT(GameSettingsReadOnApplicationFocusChange,
                     AutoSystemData<GameSettingsReadOnApplicationFocusChange>)

 public:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  void RequestRead();
};

}  // namespace kestrune
