/*
 * Applies the optional settings found on a spawn settings object to each freshly spawned diver.
 * Init looks the settings up once, then goes through the divers and changes only what has a
 * matching setting, leaving the rest as spawned. Most settings skip a diver that lacks the
 * component they act on, but a repel setting demands a point effector and throws without one.
 */
#include <fmt/format.h>

#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/point_effector_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "framework/instantiation/object_reference.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/dive/dive_spawn_settings.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "mechanics/interactions/mechanics_spawn_utils.h"

namespace kestrune {

namespace {
void Repel(engine::GameObject& diver, const engine::GameObject& settings) {
  auto* effector = diver.GetComponentInChildren<engine::PointEffector2D>(true);
  if (!effector)
    throw std::runtime_error(fmt::format("DiveCharacterSpawnSetting_Repel on '{}': the diver '{}' has no point effector",
                                         settings.name(), diver.name()));
  // Radius and force are separate settings; when one is absent the effector keeps the value it was
  // spawned with.
  effector->gameObject().SetActive(true);
  if (const auto* radius = settings.GetComponent<DiveCharacterSpawnSetting_RepelRadius>())
    if (auto* circle = effector->GetComponent<engine::CircleCollider2D>()) circle->radius = radius->radius;
  if (const auto* force = settings.GetComponent<DiveCharacterSpawnSetting_RepelForce>())
    effector->SetForceMagnitude(force->force);
}

// A variant past the diver's animation list is capped to its last one, said once per spawn.
void SetVariant(DiveCharacterAnimations& animations, int variant, bool& warned) {
  // Without an asset the count is 0 and the variant is stored unchecked;
  // DiveCharacterAnimations::Group then throws when it is used.
  const int count = animations.animationsAsset ? static_cast<int>(animations.animationsAsset->variants.size()) : 0;
  if (count > 0 && (variant < 0 || variant >= count)) {
    if (!warned)
      engine::Log::Warning(fmt::format("'{}': dive variant {} is outside the {} variants of {}; {} is used",
                                       animations.gameObject().name(), variant, count,
                                       animations.animationsAsset.path(), count - 1));
    warned = true;
    // With 3 variants, a wanted variant of 5 becomes 2, which keeps Group from throwing on each
    // animation update.
    variant = variant < 0 ? 0 : count - 1;
  }
  animations.variant = variant;
}
}  // namespace

// The dive spawn settings in their order; each only when present on the settings object.
void CharacterDiveSpawnUtils::Init(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj) {
  auto* random = settingsObj.GetComponent<DiveCharacterSpawnSetting_RandomizeVariant>();
  const auto* fixed = settingsObj.GetComponent<DiveCharacterSpawnSetting_Variant>();
  const auto* drag = settingsObj.GetComponent<DiveCharacterSpawnSetting_Drag>();
  const auto* velocity = settingsObj.GetComponent<DiveCharacterSpawnSetting_Velocity>();
  const bool repel = settingsObj.GetComponent<DiveCharacterSpawnSetting_Repel>() != nullptr;
  const bool holeCheck = settingsObj.GetComponent<DiveCharacterSpawnSetting_EnableHoleCheck>() != nullptr;
  // The bag is filled only while it has no options, so later spawns from the same settings object
  // go on drawing from it instead of starting afresh.
  if (random && random->randomBag.options.empty()) random->randomBag.options = random->variants;
  const auto* reference = settingsObj.GetComponent<CharacterSpawnSetting_SetCreatedAsReference>();
  bool warned = false;
  for (engine::GameObject* diver : objects) {
    if (!diver) continue;
    if (repel) Repel(*diver, settingsObj);
    if (auto* animations = diver->GetComponent<DiveCharacterAnimations>()) {
      if (random && !random->randomBag.options.empty()) SetVariant(*animations, random->randomBag.GetNext(), warned);
      // Comes after the random draw, so a fixed variant wins when both settings are present,
      // though the bag has still moved on by one.
      if (fixed) SetVariant(*animations, fixed->variant, warned);
    }
    auto* body = diver->GetComponent<engine::Rigidbody2D>();
    // For a child of a group run by DiveControlledLinePhysics this drag lasts only until that
    // system's next update, which writes its own.
    if (drag && body) body->linearDrag = drag->drag;
    if (holeCheck) {
      // Switches on the same two hole components as enabling DiveControlledCharacter does, so
      // divers that nobody steers can test for holes too.
      if (auto* selector = diver->GetComponent<SimpleHoleSelector>()) selector->SetEnabled(true);
      if (auto* precise = diver->GetComponent<SimpleHoleObjectStatePrecise>()) precise->SetEnabled(true);
    }
    if (velocity && body) body->SetVelocity(velocity->velocity);
    // The last diver of the spawn stays referenced.
    if (reference)
      if (engine::GameObject* target = reference->targetObject.get())
        if (auto* forward = target->GetComponent<ObjectReference>()) forward->targetObject = diver;
  }
}

}  // namespace kestrune
