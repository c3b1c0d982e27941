#pragma once

#include <memory>
#include <vector>

#include "animation_sound/sound/sound_definition.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The scene's atmosphere loops: at most one held play per definition, faded in and out as the
// scenes change and stopped when a level goes away.
class AudioAtmoSelector : public AutoSystemData<AudioAtmoSelector> {
  KESTRUNE_COMPONENT(AudioAtmoSelector, AutoSystemData<AudioAtmoSelector>)

 public:
  struct Held {
    std::shared_ptr<SoundDefinition> definition;
    HeldSoundInstance instance;  // none once its play ended: the loop is then started again
  };
  std::vector<Held> instances;  // one entry per definition; a handful per level

  static void DescribeFields(engine::FieldSet<AudioAtmoSelector>&) {}
};

struct AudioAtmoSelectorUtils {
  static constexpr float kFadeTime = 0.5f;  // seconds

  // Starts the definition's loop silent at the selector's object unless it is held, then fades
  // it to full volume. Does nothing with audio off or without a definition.
  static void FadeInSound(AudioAtmoSelector& selector, const std::shared_ptr<SoundDefinition>& def);
  // Fades every held loop to silence; they keep playing so a fade-in resumes them.
  static void FadeOutAllSounds(AudioAtmoSelector& selector);
  // Stops every held loop with its definition's fade-out and forgets them, audio on or off.
  static void Cleanup(AudioAtmoSelector& selector);
};

}  // namespace kestrune
