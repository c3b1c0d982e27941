#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/field_set.h"
#include "engine/core/game_object.h"
#include "engine/loop/sequence.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class SoundDefinition;

// Host of the running speech tasks (scene-wide, first instance used). A task plays the clip of
// a text in a voice, or waits as long as the text would take when there is no clip.
class TextToSpeech : public AutoSystemData<TextToSpeech> {
  KESTRUNE_COMPONENT(TextToSpeech, AutoSystemData<TextToSpeech>)

 public:
  static void DescribeFields(engine::FieldSet<TextToSpeech>&) {}

  // Starts a speech task on this component; it runs in the sequence phase, waits in scaled game
  // time and calls onFinish when it ends (not when it is stopped). text is the spoken (English)
  // text; the clip is looked up under speech/en.
  static engine::SequenceHandle Say(TextToSpeech& host, std::string text, std::string voice,
                                    engine::GameObject* targetObject, std::shared_ptr<SoundDefinition> soundDefinition,
                                    float delayBefore, float delayAfter, std::function<void()> onFinish);
  // Stops a task: no callback, and its clip falls silent.
  static void StopSay(engine::SequenceHandle& handle);
};

}  // namespace kestrune
