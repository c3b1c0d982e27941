/*
 * Turns a spawner object and a list of points into characters that are ready to use, and computes
 * the positions a batch can be reset to. Spawn resolves the spawner's references, refuses
 * templates that would multiply and batches that are too large, creates the objects, and then
 * hands the whole batch first to InitShared and then to the initialiser of its kind.
 * GetResetPositions is no step of Spawn itself: the walk-and-run initialiser calls it for a batch
 * that already exists.
 */
#include "characters/spawning/character_spawn_utils.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "characters/entity/character_manager.h"
#include "characters/entity/character_representation.h"
#include "characters/spawning/character_kind_initialisers.h"
#include "characters/spawning/character_spawn_look.h"
#include "characters/spawning/character_walk_run_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/platform/random.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/instantiation/instantiator_utils.h"
#include "geometry/components/require.h"
#include "geometry/math/ray.h"
#include "geometry/math/rect_raycast.h"
#include "geometry/math/rect_utils.h"
#include "geometry/math/vector_math.h"
#include "presentation/camera/camera_viewport.h"

namespace kestrune {
namespace {

// Used when the settings object has no CharacterSpawnSetting_Reset_Offset; deliberately not
// that component's default of 10.
constexpr float kResetOffsetWithoutSetting = 15;

// A spawner without a CharacterSpawnSettingsReference carries its own settings, so the spawner
// object itself is returned. Once the component is there, its reference has to be set.
engine::GameObject& SettingsObjectOf(engine::GameObject& spawnerObject) {
  const auto* reference = spawnerObject.GetComponent<CharacterSpawnSettingsReference>();
  if (!reference) return spawnerObject;
  return RequireObject(reference->spawnSettingsObject, spawnerObject, "spawnSettingsObject");
}

void InitKind(CharacterRepresentationType type, FastList<engine::GameObject*>& objects,
              engine::GameObject& settingsObj) {
  // None and the squeeze kinds have no initialiser; the mechanics fill theirs when they register.
  if (const CharacterKindInitialisers::Init init = CharacterKindInitialisers::Get(type)) init(objects, settingsObj);
}

// The instantiator a spawner inside a template would spawn from once it runs: the scene's
// CharacterManager instantiator for its kind, else its authored object.
InstantiatorComponent* SpawnerInstantiator(const engine::GameObject& spawner, CharacterManager* manager) {
  const auto* reference = spawner.GetComponent<SpawnInstantiatorReference>();
  if (!reference) return nullptr;
  const auto* typeComponent = spawner.GetComponent<CharacterRepresentationTypeComponent>();
  const auto type = typeComponent ? typeComponent->type : CharacterRepresentationType::WalkRun;
  engine::GameObject* object = reference->instantiatorObject.get();
  if (manager) {
    // A manager that throws for this kind is not an error here: object then keeps the authored
    // reference, and the cycle check goes on with that.
    try {
      object = &CharacterManagerUtils::GetInstantiator(*manager, type);
    } catch (const std::exception&) {
    }
  }
  return object ? object->GetComponent<InstantiatorComponent>() : nullptr;
}

// Whether copies made by `from` hold spawners that, directly or through the copies those make,
// spawn from `target` again: each copy would then make copies of itself, exponentially.
bool SpawnsInto(const InstantiatorComponent& from, const InstantiatorComponent& target, CharacterManager* manager,
                std::vector<const InstantiatorComponent*>& seen, std::vector<const engine::GameObject*>& stack) {
  // Each instantiator is expanded once. Without this, a loop among other instantiators that never
  // reaches target, such as B to C to B, would recurse forever.
  if (std::find(seen.begin(), seen.end(), &from) != seen.end()) return false;
  seen.push_back(&from);
  const engine::GameObject* root = from.template_.root();
  if (!root) return false;
  stack.assign(1, root);
  // Finds are collected first and followed only after the walk, because the recursive calls refill
  // the same stack. By then the loop has emptied it, so nothing is lost. The list is local since
  // each level of the recursion needs its own.
  std::vector<const InstantiatorComponent*> next;
  while (!stack.empty()) {
    const engine::GameObject* object = stack.back();
    stack.pop_back();
    if (InstantiatorComponent* made = SpawnerInstantiator(*object, manager)) {
      // Tested before the recursion, because target is already in seen from the first call and
      // would be skipped there. For A whose copies spawn from B, and B whose copies spawn from A,
      // the second level finds A here and reports the cycle.
      if (made == &target) return true;
      next.push_back(made);
    }
    for (int i = 0; i < object->childCount(); ++i) stack.push_back(&object->GetChild(i));
  }
  for (const InstantiatorComponent* made : next)
    if (SpawnsInto(*made, target, manager, seen, stack)) return true;
  return false;
}

void RefuseSpawnCycles(const InstantiatorComponent& instantiator, const engine::GameObject& spawnerObject) {
  // Scratch kept for its storage: every spawn runs this check, and a warm one allocates nothing.
  static std::vector<const InstantiatorComponent*> seen;
  static std::vector<const engine::GameObject*> stack;
  seen.clear();
  stack.clear();
  const bool cycle = SpawnsInto(instantiator, instantiator, FirstInstance<CharacterManager>::Object(), seen, stack);
  seen.clear();  // no pointer outlives the check
  stack.clear();
  if (cycle)
    throw std::runtime_error(fmt::format(
        "Spawner '{}' spawns from '{}', whose copies hold a spawner that spawns from it again: each copy would "
        "make copies of itself",
        spawnerObject.name(), instantiator.gameObject().name()));
}

}  // namespace

// Works in two phases: lookups and checks that may throw, then creation and set-up of the batch. A
// new check belongs in the first phase, before the output list is emptied.
void CharacterSpawnUtils::Spawn(engine::GameObject& spawnerObject, std::span<const glm::vec2> positions,
                                FastList<engine::GameObject*>* outputList) {
  // Everything is looked up before the first object is made, so a broken spawner makes none.
  auto& reference = RequireComponent<SpawnInstantiatorReference>(spawnerObject, "Spawn");
  auto& groupTarget = RequireComponent<SpawnGroupTarget>(spawnerObject, "Spawn");
  const CharacterRepresentationType type =
      RequireComponent<CharacterRepresentationTypeComponent>(spawnerObject, "Spawn").type;
  engine::GameObject& instantiatorObject = RequireObject(reference.instantiatorObject, spawnerObject, "instantiatorObject");
  auto& instantiator = RequireComponent<InstantiatorComponent>(instantiatorObject, "Spawn");
  engine::GameObject& groupObject = RequireObject(groupTarget.targetGroupObject, spawnerObject, "targetGroupObject");
  engine::GameObject& settingsObj = SettingsObjectOf(spawnerObject);
  RefuseSpawnCycles(instantiator, spawnerObject);
  if (instantiator.instantiator) {
    const std::size_t live = static_cast<std::size_t>(instantiator.instantiator->LiveInstanceCount());
    // The limit itself is allowed: 9990 live and 10 points make 10000 and pass, while 11 points
    // make 10001 and throw. The batch is refused as a whole, not cut down to fit.
    if (live + positions.size() > kMaxLiveCharacters)
      throw std::runtime_error(fmt::format("Spawner '{}' would make {} characters of '{}' live, more than the {} allowed",
                                           spawnerObject.name(), live + positions.size(),
                                           instantiatorObject.name(), kMaxLiveCharacters));
  }

  FastList<engine::GameObject*>& output = outputList ? *outputList : tempCharacters;
  output.ClearWithoutCleanup();
  for (const glm::vec2 p : positions)
    output.Add(&InstantiatorUtils::Create(instantiator, &groupObject, glm::vec3(p.x, p.y, 0.0f)));
  // With no points the caller still gets an emptied list, but neither the shared settings nor the
  // kind's initialiser run.
  if (output.Count() == 0) return;

  // The shared settings come first, so with CharacterSpawnSetting_SetInactive the kind's
  // initialiser works on objects that are already switched off.
  InitShared(output, settingsObj, instantiator.template_.root());
  InitKind(type, output, settingsObj);
}

engine::GameObject& CharacterSpawnUtils::Spawn(engine::GameObject& spawnerObject, glm::vec2 position) {
  // The span covers the by-value parameter, which lives until this function returns. One point
  // puts one object in tempList, so index 0 is valid; the returned reference is to the object and
  // not to the list's slot.
  Spawn(spawnerObject, std::span<const glm::vec2>(&position, 1), &tempList);
  return *tempList[0];
}

void CharacterSpawnUtils::InitShared(FastList<engine::GameObject*>& objects, engine::GameObject& settingsObj,
                                     const engine::GameObject* templateRoot) {
  // Looks go on before any deactivation, while the objects can still show the sprites from which
  // Apply finds their own texture.
  CharacterSpawnLookUtils::Apply(objects, settingsObj, templateRoot);
  if (!settingsObj.GetComponent<CharacterSpawnSetting_SetInactive>()) return;
  for (engine::GameObject* object : objects) object->SetActive(false);
}

// Builds one offset and one angle per point, then lets the mode markers turn them into positions.
// The random draws are made even when no mode marker uses them.
void CharacterSpawnUtils::GetResetPositions(const engine::GameObject& settingsObj, const CameraViewport* cameraViewport,
                                            float defaultAngle, std::span<const glm::vec2> spawnPositions,
                                            std::span<glm::vec2> resetPositions) {
  if (spawnPositions.size() != resetPositions.size())
    throw std::invalid_argument(fmt::format("GetResetPositions got {} spawn positions but room for {} reset positions",
                                            spawnPositions.size(), resetPositions.size()));
  const std::size_t n = spawnPositions.size();

  // Every offset is drawn before the first angle: the order of draws is part of the result.
  const auto* offsetSetting = settingsObj.GetComponent<CharacterSpawnSetting_Reset_Offset>();
  std::vector<float> offsets(n, offsetSetting ? offsetSetting->offset : kResetOffsetWithoutSetting);
  // A drawn offset replaces the fixed one and is not added to it.
  if (const auto* randomized = settingsObj.GetComponent<CharacterSpawnSetting_Reset_OffsetRandomized>())
    for (float& offset : offsets) offset = FloatRangeUtils::GetValue(randomized->offsetRange, engine::Random::value());

  // The half turn puts the reset point behind the base direction: a defaultAngle of 0 with an
  // angle setting of 30 gives 210.
  float baseAngle = defaultAngle + 180;
  if (const auto* angle = settingsObj.GetComponent<CharacterSpawnSetting_Reset_Angle>()) baseAngle += angle->angle;
  // With this marker each point's direction is that of its position as seen from the origin, so
  // defaultAngle and the angle setting drop out. The random part below is added in either case.
  const bool angleFromPos = settingsObj.GetComponent<CharacterSpawnSetting_Reset_AngleFromPos>() != nullptr;
  const auto* angleRandomized = settingsObj.GetComponent<CharacterSpawnSetting_Reset_AngleRandomized>();
  std::vector<float> angles(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The angle of a vector does not depend on its length, so the point needs no normalising.
    angles[i] = angleFromPos ? mathutils::vectorToAngle(spawnPositions[i]) : baseAngle;
    if (angleRandomized) angles[i] += FloatRangeUtils::GetValue(angleRandomized->angleRange, engine::Random::value());
  }

  if (settingsObj.GetComponent<CharacterSpawnSetting_Reset_ModeOutOfScreen>()) {
    // Checked only in this mode, so other callers may pass null. With both mode markers present a
    // null viewport still throws, although the other mode's result would win.
    if (!cameraViewport)
      throw std::runtime_error(fmt::format("CharacterSpawnSetting_Reset_ModeOutOfScreen on {} needs a camera viewport",
                                           settingsObj.name()));
    for (std::size_t i = 0; i < n; ++i) {
      // A fresh copy for each point, because Expand changes it. Growing one shared rectangle would
      // add the offsets up: with 15 each, the second point would get 30.
      RotatedRect view = cameraViewport->viewRect;
      RectUtils::Expand(view, offsets[i]);
      const glm::vec2 direction = mathutils::angleToVector(angles[i]);
      const Ray ray(glm::vec3(spawnPositions[i], 0.0f), glm::vec3(direction, 0.0f));
      const glm::vec3 exit = RectRaycast::RaycastFromInsideRect(view.rectangle, view.transform(), ray);
      resetPositions[i] = {exit.x, exit.y};
    }
  }
  // After the out-of-screen mode, so with both markers this one wins.
  if (settingsObj.GetComponent<CharacterSpawnSetting_Reset_ModeWithOffset>())
    for (std::size_t i = 0; i < n; ++i)
      resetPositions[i] = spawnPositions[i] + mathutils::angleToVector(angles[i]) * offsets[i];
}

}  // namespace kestrune
