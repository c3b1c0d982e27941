/*
 * Runs a one-shot effect that trails its character: a raised request becomes a spawned object,
 * which is moved along on later updates and destroyed when it has finished or the component is
 * disabled. The instance handle is the only link between these steps, so a Farter tracks one
 * effect at a time.
 */
#include "mechanics/interactions/farter.h"

#include <fmt/format.h>

#include <stdexcept>

#include "animation_sound/sound/sound_source.h"
#include "characters/entity/character_manager.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/render/particle_system.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {

void RemoveEffect(Farter& farter) {
  if (engine::GameObject* effect = farter.instance.get()) InstantiatorUtils::Destroy(*effect);
  // Cleared even when the effect is already gone, so a second call finds nothing to destroy.
  farter.instance = nullptr;
}

bool HasPlayedOut(const engine::GameObject& effect) {
  // A missing particle system or sound counts as finished. Particles still alive hold the effect
  // back even after emission has stopped.
  const auto* particles = effect.GetComponentInChildren<engine::ParticleSystem>();
  if (particles && (particles->isEmitting() || particles->particleCount() > 0)) return false;
  const auto* sound = effect.GetComponentInChildren<SoundSource>();
  return !(sound && sound->instance);
}

}  // namespace

// The request and the effect are runtime state: nothing is authored.
void Farter::DescribeFields(engine::FieldSet<Farter>&) {}

void Farter::UpdateSys::OnUpdateInstance(Farter& farter) {
  const glm::vec3 at = farter.transform().position();
  if (farter.requested) {
    // Lowered before anything below can throw, so a missing instantiator costs one error per
    // request, not one per update. The old effect goes next, so a repeated request restarts
    // instead of stacking.
    farter.requested = false;
    RemoveEffect(farter);
    CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    InstantiatorComponent* effects = manager ? manager->fartInstantiator.get() : nullptr;
    if (!effects)
      throw std::runtime_error(fmt::format("Farter on '{}': the scene's CharacterManager has no fartInstantiator",
                                           farter.gameObject().name()));
    // Its sound starts late in this frame: it is judged from the next frame on.
    farter.instance = &InstantiatorUtils::Create(*effects, &effects->gameObject(), at);
    return;
  }
  engine::GameObject* effect = farter.instance.get();
  if (!effect) return;
  effect->transform().SetPosition(at);
  if (HasPlayedOut(*effect)) RemoveEffect(farter);
}

void Farter::ReactiveSys::OnDisable(Farter& farter) { RemoveEffect(farter); }

template void engine::ComponentRegistry::Register<Farter>();
template void SystemRegistry::Register<Farter::UpdateSys>(std::string_view);
template void SystemRegistry::Register<Farter::ReactiveSys>(std::string_view);

}  // namespace kestrune
