#pragma once

#include <functional>

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A one-shot sound that follows its object and, once it has ended, raises the sibling
// FinishedState, so that scene logic can wait for it. It plays once in the component's life.
class LinearSound : public AutoSystemData<LinearSound> {
  KESTRUNE_COMPONENT(LinearSound, AutoSystemData<LinearSound>)

 public:
  enum class State { Waiting = 0, Playing = 1, Finished = 2 };

  LinearSound();
  static void DescribeFields(engine::FieldSet<LinearSound>& f);

  engine::AssetRef<SoundDefinition> sound;
  float volume = 1;                  // normalized
  HeldSoundInstance soundInstance;   // none once its play ended, even if the pool reused it
  State state = State::Waiting;
  // Clears soundInstance; the sound calls it, through a handle to this component, when it ends.
  std::function<void()> setInstanceNullAction;

  // Waiting: start the sound; Playing: finish once it ended (frame order 191).
  struct Sys : SimpleSystem<LinearSound> {
    void OnUpdateInstance(LinearSound& sound) override;
  };
};

}  // namespace kestrune
