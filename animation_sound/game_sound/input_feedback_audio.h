#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A queue of feedback sounds that input reactions ask for during the frame; played late in the
// frame at the input's position, each to its end even if this object goes away.
class InputFeedbackAudio : public AutoSystemData<InputFeedbackAudio> {
  KESTRUNE_COMPONENT(InputFeedbackAudio, AutoSystemData<InputFeedbackAudio>)

 public:
  static void DescribeFields(engine::FieldSet<InputFeedbackAudio>& f);

  struct InputEvent {
    int type = 0;                 // index into soundDefinitions
    glm::vec2 position{0, 0};     // world
  };
  std::vector<engine::AssetRef<SoundDefinition>> soundDefinitions;  // indexed by feedback type
  std::vector<InputEvent> inputEvents;

  // UpdateSystems 374: plays the queue in order and empties it, always.
  struct Sys : SimpleSystem<InputFeedbackAudio> {
    void OnUpdateInstance(InputFeedbackAudio& audio) override;
  };
};

struct InputFeedbackAudioUtils {
  // Queues feedback sound `type` at `position` on the InputFeedbackAudio of inputObject; nothing
  // without one. A disabled component takes nothing, since its queue would never be played.
  static void DoFeedback(engine::GameObject* inputObject, glm::vec2 position, int type);
};

}  // namespace kestrune
