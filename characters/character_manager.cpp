/*
 * Holds the scene-wide character setup: the instantiators for the kinds of character, the object
 * pools and shared defaults. When the manager is enabled, its reactive system builds the default
 * input collider settings from the input pool's template. The utilities then work on a manager
 * passed in, either finding the instantiator object for a representation type or cleaning up two
 * of the instantiators.
 */
#include "characters/character_manager.h"

#include <fmt/format.h>
#include <stdexcept>

#include "characters/character_movement_settings.h"
#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/physics/box_collider_2d.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void CharacterManager::DescribeFields(engine::FieldSet<CharacterManager>& f) {
  using M = CharacterManager;
  // defaultInputColliderSettings is left out of this list because it is built in OnEnable.
  f.Add("walkRunInstantiator", &M::walkRunInstantiator)
      .Add("diveInstantiator", &M::diveInstantiator)
      .Add("squeezeInstantiator", &M::squeezeInstantiator)
      .Add("squeezePuppetInstantiator", &M::squeezePuppetInstantiator)
      .Add("fallingInHoleInstantiator", &M::fallingInHoleInstantiator)
      .Add("clapInstantiator", &M::clapInstantiator)
      .Add("ragdollInstantiator", &M::ragdollInstantiator)
      .Add("lineCharacter", &M::lineCharacter)
      .Add("fallingInstantiator", &M::fallingInstantiator)
      .Add("swimmingInstantiator", &M::swimmingInstantiator)
      .Add("fartInstantiator", &M::fartInstantiator)
      .Add("singInstantiator", &M::singInstantiator)
      .Add("resources", &M::resources)
      .Add("defaultMovementSettings", &M::defaultMovementSettings)
      .Add("physicsObjectPool", &M::physicsObjectPool)
      .Add("inputObjectPool", &M::inputObjectPool)
      .Add("soundScale", &M::soundScale);
}

void CharacterManager::ReactiveEnableSys::OnEnable(CharacterManager& manager) {
  // A new object is made on each enable, so whoever still shares the previous one keeps the old
  // values.
  auto settings = std::make_shared<CharacterInputColliderSettings>();
  const PhysicsRigidbodyPool* pool = manager.inputObjectPool.get();
  const engine::GameObject* source = pool ? pool->template_.root() : nullptr;
  // If the pool, its template root or the box is missing, offset and size keep the defaults of the
  // settings type.
  if (const auto* box = source ? source->GetComponent<engine::BoxCollider2D>() : nullptr) {
    settings->offset = box->offset.get();
    settings->size = box->size.get();
  }
  settings->inheritRotation = false;
  manager.defaultInputColliderSettings = std::move(settings);
}

// Covers the walk-run and clap instantiators only. An unset handle, or a component whose
// instantiator has not been built yet, is passed over.
void CharacterManagerUtils::Cleanup(CharacterManager& manager) {
  for (const auto* handle : {&manager.walkRunInstantiator, &manager.clapInstantiator})
    if (InstantiatorComponent* component = handle->get())
      if (component->instantiator) component->instantiator->Cleanup();
}

// Maps a type to the manager field that serves it and returns the game object carrying that
// component, not the component itself.
engine::GameObject& CharacterManagerUtils::GetInstantiator(CharacterManager& manager, CharacterRepresentationType type) {
  using T = CharacterRepresentationType;
  const engine::Handle<InstantiatorComponent>* handle = nullptr;
  switch (type) {
    case T::SqueezeCharacter: handle = &manager.squeezeInstantiator; break;
    case T::SqueezePuppet: handle = &manager.squeezePuppetInstantiator; break;
    case T::FallingInHole: handle = &manager.fallingInHoleInstantiator; break;
    case T::WalkRun: handle = &manager.walkRunInstantiator; break;
    case T::Clap: handle = &manager.clapInstantiator; break;
    case T::Dive: handle = &manager.diveInstantiator; break;
    case T::Swim: handle = &manager.swimmingInstantiator; break;
    // A type without a case above ends here, and the message gives its numeric value. Because of
    // this default, a newly added type fails at run time until it gets its own case.
    default:
      throw std::out_of_range(fmt::format("Specified argument was out of the range of valid values. (Parameter 'type') "
                                          "Actual value was {}.",
                                          static_cast<int>(type)));
  }
  return handle->ref().gameObject();
}

template void engine::ComponentRegistry::Register<CharacterManager>();
template void SystemRegistry::Register<CharacterManager::ReactiveEnableSys>(std::string_view);

}  // namespace kestrune
