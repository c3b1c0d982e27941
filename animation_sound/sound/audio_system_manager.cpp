#include "animation_sound/sound/audio_system_manager.h"

#include "animation_sound/sound/sound_instance.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "animation_sound/sound/sound_source.h"
#include "engine/audio/audio_loop.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/device.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_group.h"

namespace kestrune {

void AudioSystemManager::DescribeFields(engine::FieldSet<AudioSystemManager>& f) {
  f.Add("isAudioEnabled", &AudioSystemManager::isAudioEnabled);
  f.Add("maxDistance", &AudioSystemManager::maxDistance, engine::NumberRange{0, 1e6});
  f.Add("minDistance", &AudioSystemManager::minDistance, engine::NumberRange{0, 1e6});
}

void AudioSystemManager::ReactiveSys::OnEnable(AudioSystemManager& manager) {
  // Re-enabling a root keeps its pool: building a second one would leave the first playing
  // sounds nobody places.
  if (manager.container && manager.instantiator) return;
  engine::GameObject& container = engine::GameObject::Create("__SOUNDS", manager.gameObject().scene());
  manager.container = &container;

  engine::GameObject& sound = engine::GameObject::Create("Sound", container);
  auto& source = sound.AddComponent<engine::AudioSource>();
  sound.AddComponent<SoundInstance>().audioSource = &source;
  sound.SetActive(false);
  manager.templateObject = &sound;

  auto pool = std::make_shared<ObjectPoolInstantiator>();
  pool->SetTemplate(InstantiatorTemplate{{}, &sound});
  pool->containerTransform = &container;
  pool->objectName = "Temp Sound";
  pool->FillPool(engine::Device::info().isEditor ? kEditorPoolSize : kPoolSize);
  manager.instantiator = pool;

  // One listener is heard through and placed by: the root's own, else the one already there (a
  // game camera's), else one added to the root.
  engine::AudioListener* listener = manager.GetComponent<engine::AudioListener>();
  if (!listener) listener = engine::AudioListener::current();
  if (!listener) listener = &manager.gameObject().AddComponent<engine::AudioListener>();
  manager.realListener = listener;
  // Listener 0 is the first game camera's: registered by the camera group from now on, taken
  // here from a group set up before this root, else the real listener until a group registers.
  CameraGroupUtils::registerListener0 = [](engine::GameObject& transform) {
    if (AudioSystemManager* root = FirstInstance<AudioSystemManager>::Object())
      SoundInstanceUtils::SetListenerTransform(*root, 0, &transform);
  };
  if (const CameraGroup* group = FirstInstance<CameraGroup>::Object())
    if (engine::GameObject* camera = group->firstCameraObject.get())
      if (const GameCameraAudio* audio = camera->GetComponent<GameCameraAudio>())
        if (engine::GameObject* cameraListener = audio->audioListenerTransform.get())
          SoundInstanceUtils::SetListenerTransform(manager, 0, cameraListener);
  if (!SoundInstanceUtils::GetListenerTransform(manager, 0))
    SoundInstanceUtils::SetListenerTransform(manager, 0, &listener->gameObject());

  engine::AudioLoop::InstallBeforeAudio("SoundSourceLateUpdate", [] { SoundSource::LateUpdateAll(); });
}

template void engine::ComponentRegistry::Register<AudioSystemManager>();
template void SystemRegistry::Register<AudioSystemManager::ReactiveSys>(std::string_view);

}  // namespace kestrune
