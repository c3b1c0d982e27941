#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"

namespace kestrune {

// The audio root: the first enabled one plays every sound of the game from its pool of sound
// objects, heard through virtual listeners mapped onto its one real listener.
class AudioSystemManager : public AutoSystemData<AudioSystemManager> {
  KESTRUNE_COMPONENT(AudioSystemManager, AutoSystemData<AudioSystemManager>)

 public:
  bool isAudioEnabled = true;  // false: every play returns none
  float maxDistance = 400;     // given to each new sound's source
  float minDistance = 50;
  std::vector<engine::Handle<engine::GameObject>> listenerTransforms;  // by listener id; may hold none
  engine::Handle<engine::AudioListener> realListener;
  engine::Handle<engine::GameObject> container;  // "__SOUNDS"
  std::shared_ptr<ObjectPoolInstantiator> instantiator;
  engine::Handle<engine::GameObject> templateObject;

  static constexpr int kPoolSize = 256, kEditorPoolSize = 16;

  static void DescribeFields(engine::FieldSet<AudioSystemManager>& f);

  // Builds the container, the template and the pool, and hooks the audio into the frame.
  struct ReactiveSys : ReactiveEnableSystem<AudioSystemManager> {
    void OnEnable(AudioSystemManager& manager) override;
  };
};

}  // namespace kestrune
