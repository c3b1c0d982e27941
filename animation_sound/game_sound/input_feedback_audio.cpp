/*
 * Collects requests for feedback sounds and plays them in one pass. DoFeedback only adds to the
 * queue of the object's component; the system later walks that queue in order, asks for a sound
 * for each valid entry and leaves the queue empty.
 */
#include "animation_sound/game_sound/input_feedback_audio.h"

#include <fmt/format.h>

#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {

// Empties the queue however the walk ends, so one bad entry never silences the later frames.
struct ClearOnExit {
  // A reference, so that the clearing reaches the component's own queue; with a copy the same
  // entries would play again next frame.
  std::vector<InputFeedbackAudio::InputEvent>& queue;
  ~ClearOnExit() { queue.clear(); }
};

}  // namespace

void InputFeedbackAudio::DescribeFields(engine::FieldSet<InputFeedbackAudio>& f) {
  f.Add("soundDefinitions", &InputFeedbackAudio::soundDefinitions);
}

void InputFeedbackAudio::Sys::OnUpdateInstance(InputFeedbackAudio& audio) {
  ClearOnExit clear{audio.inputEvents};
  const int count = static_cast<int>(audio.soundDefinitions.size());
  for (const InputEvent& e : audio.inputEvents) {
    // With 3 definitions the types 0 to 2 are looked up, while -1 and 3 give null without touching
    // the list. The null branch makes the result a temporary, which the const reference keeps
    // alive for this pass.
    const auto& def = e.type >= 0 && e.type < count ? audio.soundDefinitions[e.type].shared() : nullptr;
    if (!def) {
      engine::Log::Error(fmt::format("InputFeedbackAudio on '{}': feedback type {} has no sound ({} soundDefinitions)",
                                     audio.gameObject().name(), e.type, count));
      continue;
    }
    SoundInstance* sound = SoundInstanceUtils::Play(def, &audio.gameObject(), glm::vec3(e.position, 0), 1, 1);
    // Play can give null, and then there is no flag to set.
    if (sound) sound->destroyWhenOwnerInactiveOrDestroyed = false;
  }
}

void InputFeedbackAudioUtils::DoFeedback(engine::GameObject* inputObject, glm::vec2 position, int type) {
  if (!inputObject) return;
  InputFeedbackAudio* audio = inputObject->GetComponent<InputFeedbackAudio>();
  if (audio && audio->isActiveAndEnabled()) audio->inputEvents.push_back({type, position});
}

template void engine::ComponentRegistry::Register<InputFeedbackAudio>();
template void SystemRegistry::Register<InputFeedbackAudio::Sys>(std::string_view);

}  // namespace kestrune
