#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "engine/render/camera.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "input/schemes/touch_settings.h"

namespace kestrune {

// Owns the input handles of a scene, one pooled object per pointer, keyed by pointer id (-1
// the mouse, else the finger id). Its object also carries the InputEventCollection that
// receives the events of all handles. The single-pointer queries look at the newest handle.
class InputManager : public AutoSystemData<InputManager> {
  KESTRUNE_COMPONENT(InputManager, AutoSystemData<InputManager>)

 public:
  enum class MouseMode { Disabled = 0, Enabled = 1, EnabledWhenPressed = 2 };
  static constexpr int kPoolSize = 5;

  static void DescribeFields(engine::FieldSet<InputManager>& f);

  engine::Handle<engine::Camera> cam;  // empty on the first update: the scene's main camera
  LayerMask layerMask = kEverything;   // copied into currentLayerMask by InputManagerUtils::Reset
  bool enableInput = false;            // while false every handle is released and none made
  InputPlane inputPlane;               // through the origin, facing the manager's forward
  engine::Handle<engine::GameObject> handleTemplate;
  std::shared_ptr<ObjectPoolInstantiator> instantiator;
  bool initialized = false;
  MouseMode mouseMode = MouseMode::Enabled;
  bool releaseAll = false;  // request: release every handle in the next create step
  TouchSettings touchSettings;
  LayerMask currentLayerMask = kEverything;
  std::vector<int> inputHandleIds;  // creation order; the last is the newest
  // Live handle object by id, always the ids of inputHandleIds; walks over every handle go
  // through inputHandleIds, so they visit the handles in creation order.
  std::unordered_map<int, engine::Handle<engine::GameObject>> inputHandles;

  engine::GameObject* firstInputHandle() const;
  bool HasInput() const { return firstInputHandle() != nullptr; }
  bool IsPointerPressed() const;
  bool IsPointerDown() const;
  bool IsPointerUp() const;
  engine::GameObject* CurrentPointerObject() const;
  glm::vec3 worldPos() const;
  // The newest handle's list itself, or null without a handle.
  const std::vector<engine::Handle<engine::GameObject>>* TouchedObjects() const;
};

struct InputManagerUtils {
  // Releases every handle in the next create step, restores the default touch settings and
  // the manager's own layer mask.
  static void Reset(InputManager& manager);
};

class InputManagerCreateHandlesSystem : public SimpleSystem<InputManager> {
 public:
  void OnUpdateInstance(InputManager& manager) override;
};

class InputManagerDestroyHandlesSystem : public SimpleSystem<InputManager> {
 public:
  void OnUpdateInstance(InputManager& manager) override;
};

// Resets every manager when a scene is entered or set up, before its saved state returns, so a
// scene starts without pointers and with default touch settings.
class BeforeSceneRestore_ResetInput : public SimpleSystem<InputManager> {
 public:
  void OnUpdateInstance(InputManager& manager) override { InputManagerUtils::Reset(manager); }
};

template <>
struct engine::EnumNames<InputManager::MouseMode> {
  static constexpr std::array<std::pair<std::string_view, InputManager::MouseMode>, 3> values{
      {{"Disabled", InputManager::MouseMode::Disabled},
       {"Enabled", InputManager::MouseMode::Enabled},
       {"EnabledWhenPressed", InputManager::MouseMode::EnabledWhenPressed}}};
};

}  // namespace kestrune
