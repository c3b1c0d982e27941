/*
 * Gives the scene's characters their shared setup: authored instantiators, pools and settings, a
 * default input collider taken from a pool's template on enable, and a lookup from representation
 * type to instantiator object. Enabling also reports empty animation lists, once per manager. The
 * utility functions keep no state of their own and work on the manager passed in, so its handles
 * must be filled in before a lookup.
 */
#include "characters/entity/character_manager.h"

#include <fmt/format.h>
#include <stdexcept>

#include "characters/movement/character_movement_settings.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void CharacterManager::DescribeFields(engine::FieldSet<CharacterManager>& f) {
  using M = CharacterManager;
  // defaultInputColliderSettings is not listed because it is rebuilt on enable, and the warning
  // flag is left out as bookkeeping for the running manager.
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

namespace {
// The lists the character states play; with one empty its state shows no animation. Said once
// per manager, so an authoring slip (resources left out) is not silent.
void WarnOfEmptyResources(const CharacterManager& manager) {
  const CharacterResources& r = manager.resources;
  // The table holds pointers into the manager's resources, so no list is copied and it must not
  // outlive this call.
  const std::pair<const char*, const std::vector<SpriteAnimationRef>*> lists[] = {
      {"standAnims", &r.standAnims},           {"standBoilAnims", &r.standBoilAnims},
      {"standSitdownSitAnims", &r.standSitdownSitAnims}, {"sitAnims", &r.sitAnims},
      {"sitStandupStandAnims", &r.sitStandupStandAnims}, {"sitLiedownLieAnims", &r.sitLiedownLieAnims},
      {"lieAnims", &r.lieAnims},               {"lieSitupSitAnims", &r.lieSitupSitAnims},
      {"standToHitAnims", &r.standToHitAnims}, {"hitToStandAnims", &r.hitToStandAnims},
      {"standKnockoverLie", &r.standKnockoverLie}, {"fallingFallPassiveAnims", &r.fallingFallPassiveAnims}};
  std::string empty;
  // The separator is added only from the second name on: if just standAnims and lieAnims are
  // empty, the text is "standAnims, lieAnims".
  for (const auto& [name, list] : lists)
    if (list->empty()) empty += (empty.empty() ? "" : ", ") + std::string(name);
  if (!empty.empty())
    engine::Log::Warning(fmt::format("CharacterManager on '{}': resources without {}: those states show no animation",
                                     manager.gameObject().name(), empty));
}
}  // namespace

void CharacterManager::ReactiveEnableSys::OnEnable(CharacterManager& manager) {
  // The flag lives as long as the manager, so disabling and enabling it again does not repeat the
  // warning.
  if (!manager.warnedEmptyResources_) {
    manager.warnedEmptyResources_ = true;
    WarnOfEmptyResources(manager);
  }
  // A new object is built at each enable instead of changing the old one, so a holder of the
  // earlier shared pointer keeps its values.
  auto settings = std::make_shared<CharacterInputColliderSettings>();
  const PhysicsRigidbodyPool* pool = manager.inputObjectPool.get();
  // The pool, its template root or the box collider may be absent. Offset and size then keep the
  // values the settings start with, and the settings are still stored below.
  const engine::GameObject* source = pool ? pool->template_.root() : nullptr;
  if (const auto* box = source ? source->GetComponent<engine::BoxCollider2D>() : nullptr) {
    settings->offset = box->offset.get();
    settings->size = box->size.get();
  }
  settings->inheritRotation = false;
  manager.defaultInputColliderSettings = std::move(settings);
}

// Characters from the other instantiators are left alone. An unset handle, or a component that has
// no instantiator, is passed over.
void CharacterManagerUtils::Cleanup(CharacterManager& manager) {
  for (const auto* handle : {&manager.walkRunInstantiator, &manager.clapInstantiator})
    if (InstantiatorComponent* component = handle->get())
      if (component->instantiator) component->instantiator->Cleanup();
}

engine::GameObject& CharacterManagerUtils::GetInstantiator(CharacterManager& manager, CharacterRepresentationType type) {
  using T = CharacterRepresentationType;
  // A pointer avoids copying the handle. It cannot be null at the return, because each case sets
  // it and the default throws.
  const engine::Handle<InstantiatorComponent>* handle = nullptr;
  switch (type) {
    case T::SqueezeCharacter: handle = &manager.squeezeInstantiator; break;
    case T::SqueezePuppet: handle = &manager.squeezePuppetInstantiator; break;
    case T::FallingInHole: handle = &manager.fallingInHoleInstantiator; break;
    case T::WalkRun: handle = &manager.walkRunInstantiator; break;
    case T::Clap: handle = &manager.clapInstantiator; break;
    case T::Dive: handle = &manager.diveInstantiator; break;
    case T::Swim: handle = &manager.swimmingInstantiator; break;
    // None ends up here, as do numbers outside the enum; for None the message closes with "Actual
    // value was 0."
    default:
      throw std::out_of_range(fmt::format("Specified argument was out of the range of valid values. (Parameter 'type') "
                                          "Actual value was {}.",
                                          static_cast<int>(type)));
  }
  // A listed type still needs its handle set by the scene, for example diveInstantiator for Dive,
  // since nothing here checks it.
  return handle->ref().gameObject();
}

template void engine::ComponentRegistry::Register<CharacterManager>();
template void SystemRegistry::Register<CharacterManager::ReactiveEnableSys>(std::string_view);

}  // namespace kestrune
