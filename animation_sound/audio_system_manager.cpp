/*
 * Sets up sound for the audio root when it is enabled: a container, one template sound inside it,
 * a pool filled from that template, and a listener, all remembered on the manager. The steps build
 * on each other, since the pool needs the finished template and the container before it is filled.
 * Last, the late update of the sound sources is put in front of the audio step of the loop.
 */
#include "animation_sound/audio_system_manager.h"

#include "animation_sound/sound_instance.h"
#include "animation_sound/sound_instance_utils.h"
#include "animation_sound/sound_source.h"
#include "engine/audio/audio_loop.h"
#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "framework/system/system_registration.h"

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

  // A listener already on the root is used as it is; only a root without one gets a new one, so
  // the object does not end up with two.
  engine::AudioListener* listener = manager.GetComponent<engine::AudioListener>();
  if (!listener) listener = &manager.gameObject().AddComponent<engine::AudioListener>();
  manager.realListener = listener;
  // Until a camera registers its listener, sounds are heard from the audio root itself.
  if (!SoundInstanceUtils::GetListenerTransform(manager, 0))
    SoundInstanceUtils::SetListenerTransform(manager, 0, &manager.gameObject());

  // Reached only after a pool was built: the early return keeps a root that is enabled again from
  // installing this a second time.
  engine::AudioLoop::InstallBeforeAudio("SoundSourceLateUpdate", [] { SoundSource::LateUpdateAll(); });
}

template void engine::ComponentRegistry::Register<AudioSystemManager>();
template void SystemRegistry::Register<AudioSystemManager::ReactiveSys>(std::string_view);

}  // namespace kestrune
