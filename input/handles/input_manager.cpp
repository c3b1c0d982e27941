/*
 * Keeps one pooled handle object per active pointer and answers single-pointer queries from the
 * newest one. The create step builds the pool on first use, makes or marks handles according to
 * the device and the manager's settings, then copies those settings into the live handles.
 * Releasing only sets willBeDestroyed; the press systems turn that into a release, and the destroy
 * step later returns the handle to the pool. inputHandleIds holds the creation order and
 * inputHandles the objects, and both must change together.
 */
#include "input/handles/input_manager.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/input/input_device.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"

namespace kestrune {

namespace {
// Null if the newest handle's object was destroyed elsewhere, even when older handles are still
// alive.
engine::GameObject* Newest(const InputManager& m) {
  if (m.inputHandleIds.empty()) return nullptr;
  const auto found = m.inputHandles.find(m.inputHandleIds.back());
  return found == m.inputHandles.end() ? nullptr : found->second.get();
}

template <class T>
const T* NewestState(const InputManager& m) {
  engine::GameObject* handle = Newest(m);
  return handle ? handle->GetComponent<T>() : nullptr;
}

// The camera drawn first, as the scene's main one; none when the scene has no camera.
engine::Camera* MainCamera() {
  engine::Camera* best = nullptr;
  // The lowest depth wins, and on a tie the camera listed first: depths 0, -1 and 5 give the one
  // at -1.
  for (engine::Camera* c : engine::Camera::allCameras())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

void MakePool(InputManager& m) {
  engine::GameObject& owner = m.gameObject();
  engine::GameObject& handle = engine::GameObject::Create("Input Handle Template", owner);
  // Inactive before its components come, so the template never joins the handle registries.
  handle.SetActive(false);
  handle.AddComponent<InputHandlePressedState>();
  handle.AddComponent<InputHandlePositionState>();
  handle.AddComponent<InputEventCollection>();
  handle.AddComponent<InputHandleDeviceSource>();
  handle.AddComponent<InputHandleRaycastState>();
  handle.AddComponent<InputHandleUIState>();
  handle.AddComponent<InputHandleTouchState>();
  handle.AddComponent<InputHandleGrabState>();
  handle.AddComponent<InputHandleInstanceState>();
  handle.AddComponent<InputHandleSelectionState>();
  handle.AddComponent<InputHandleEventGenerator>();
  m.handleTemplate = &handle;
  auto pool = std::make_shared<ObjectPoolInstantiator>();
  pool->SetTemplate({{}, &handle});
  pool->containerTransform = &engine::GameObject::Create("Pool", owner);
  pool->objectName = "Input Handle";
  // The template must have all its components by now, because the pooled handles are made from it.
  pool->FillPool(InputManager::kPoolSize);
  m.instantiator = std::move(pool);
  m.initialized = true;
}

engine::GameObject* HandleOf(InputManager& m, int id) {
  const auto found = m.inputHandles.find(id);
  return found == m.inputHandles.end() ? nullptr : found->second.get();
}

engine::GameObject& CreateHandle(InputManager& m, int id) {
  // Lets the create step call this every frame for every pointer; a handle is taken from the pool
  // only when the id has no live one.
  if (engine::GameObject* existing = HandleOf(m, id)) return *existing;
  engine::GameObject& handle = m.instantiator->Create(&m.gameObject(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  if (auto* source = handle.GetComponent<InputHandleDeviceSource>()) source->inputId = id;
  if (auto* position = handle.GetComponent<InputHandlePositionState>()) position->requirePositionReset = true;
  // The id can still be listed when its object was destroyed elsewhere. Then only the map entry is
  // replaced, as a second listing would have the handle visited twice.
  if (!m.inputHandles.contains(id)) m.inputHandleIds.push_back(id);
  m.inputHandles[id] = &handle;
  return handle;
}

// Removes nothing from the manager's containers, so it can be called while walking over
// inputHandleIds.
void Release(engine::GameObject* handle) {
  if (!handle) return;
  if (auto* instance = handle->GetComponent<InputHandleInstanceState>()) instance->willBeDestroyed = true;
}
}  // namespace

void InputManager::DescribeFields(engine::FieldSet<InputManager>& f) {
  f.Add("cam", &InputManager::cam)
      .Add("layerMask", &InputManager::layerMask)
      .Add("enableInput", &InputManager::enableInput)
      .Add("mouseMode", &InputManager::mouseMode)
      .Add("touchSettings", &InputManager::touchSettings)
      .Add("currentLayerMask", &InputManager::currentLayerMask);
}

// Gives the handle created last, not the oldest one.
engine::GameObject* InputManager::firstInputHandle() const { return Newest(*this); }

bool InputManager::IsPointerPressed() const {
  const auto* s = NewestState<InputHandlePressedState>(*this);
  return s && s->IsPointerPressed();
}

bool InputManager::IsPointerDown() const {
  const auto* s = NewestState<InputHandlePressedState>(*this);
  return s && s->IsPointerDown();
}

bool InputManager::IsPointerUp() const {
  const auto* s = NewestState<InputHandlePressedState>(*this);
  return s && s->IsPointerUp();
}

engine::GameObject* InputManager::CurrentPointerObject() const {
  const auto* s = NewestState<InputHandleSelectionState>(*this);
  return s ? s->currentPointerObj.get() : nullptr;
}

glm::vec3 InputManager::worldPos() const {
  const auto* s = NewestState<InputHandlePositionState>(*this);
  // The origin is also a valid pointer position; HasInput tells the two cases apart.
  return s ? s->position : glm::vec3(0.0f);
}

const std::vector<engine::Handle<engine::GameObject>>* InputManager::TouchedObjects() const {
  const auto* s = NewestState<InputHandleTouchState>(*this);
  // Points into the handle's own state, which the touch step refills and pooling empties, so copy
  // the list to keep it.
  return s ? &s->touchedObjects : nullptr;
}

void InputManagerUtils::Reset(InputManager& manager) {
  // Just a request: handles stay listed until the create step marks them and the destroy step
  // takes them away.
  manager.releaseAll = true;
  manager.touchSettings = TouchSettings::Default();
  manager.currentLayerMask = manager.layerMask;
}

void InputManagerCreateHandlesSystem::OnUpdateInstance(InputManager& m) {
  if (!m.initialized) {
    // Looked up once, together with the pool; a camera assigned beforehand is kept.
    if (!m.cam) m.cam = MainCamera();
    MakePool(m);
  }
  // Recomputed each update so that the plane follows a manager that turns.
  m.inputPlane = {m.transform().forward(), 0.0f};

  engine::InputDevice& device = engine::Input::device();
  // No handle is made in a releasing update, even with a finger down. After releaseAll that finger
  // gets a handle in the next update, if input is enabled and the old handle has been removed.
  if (!m.enableInput || m.releaseAll) {
    for (int id : m.inputHandleIds) Release(HandleOf(m, id));
    m.releaseAll = false;
  } else if (!device.touchSupported() || device.mousePresent()) {
    // Touches are not read while a mouse is present. Enabled keeps a handle for hovering;
    // EnabledWhenPressed has one only while the button is down.
    const bool wanted = m.mouseMode == InputManager::MouseMode::Enabled ||
                        (m.mouseMode == InputManager::MouseMode::EnabledWhenPressed && device.GetMouseButton(0));
    if (wanted) {
      engine::GameObject& mouse = CreateHandle(m, InputHandleDeviceSource::kMouseId);
      // Without this the press systems would mark the mouse handle in any frame with the button
      // up. Pooling clears the flag, so it is set again here.
      if (auto* instance = mouse.GetComponent<InputHandleInstanceState>()) instance->keepAliveOnRelease = true;
    } else {
      // keepAliveOnRelease stops the press systems from ending the mouse handle, so it has to be
      // marked here.
      Release(HandleOf(m, InputHandleDeviceSource::kMouseId));
    }
  } else {
    Release(HandleOf(m, InputHandleDeviceSource::kMouseId));
    // Fingers that vanish need no release here: their handles are marked by the press systems once
    // the device stops listing them.
    for (const engine::Touch& touch : device.touches()) CreateHandle(m, touch.fingerId);
  }

  // Runs every update, so changed settings reach living handles at once and values written
  // directly to a handle are overwritten. Handles get currentLayerMask; a change to layerMask
  // alone has no effect until a reset copies it.
  for (int id : m.inputHandleIds) {
    engine::GameObject* handle = HandleOf(m, id);
    if (!handle) continue;
    if (auto* raycast = handle->GetComponent<InputHandleRaycastState>()) {
      raycast->raycastCamera = m.cam;
      raycast->inputPlane = m.inputPlane;
    }
    if (auto* selection = handle->GetComponent<InputHandleSelectionState>()) selection->layerMask = m.currentLayerMask;
    if (auto* touch = handle->GetComponent<InputHandleTouchState>()) {
      touch->touchSettings = m.touchSettings;
      touch->touchLayerMask = m.currentLayerMask;
    }
  }
}

void InputManagerDestroyHandlesSystem::OnUpdateInstance(InputManager& m) {
  // Walks backwards because erasing shifts later entries. With ids -1, 3, 5 and 3 released, 5
  // moves into the freed place after it was visited, and -1 is next. The order is kept, so the
  // last id is still the newest.
  for (std::size_t i = m.inputHandleIds.size(); i-- > 0;) {
    const int id = m.inputHandleIds[i];
    engine::GameObject* handle = HandleOf(m, id);
    const auto* instance = handle ? handle->GetComponent<InputHandleInstanceState>() : nullptr;
    // A handle destroyed elsewhere (its scene unloading) is forgotten as well.
    if (handle && !(instance && instance->willBeDestroyed)) continue;
    // Both containers drop the id before the object goes back to the pool, so neither refers to a
    // pooled handle.
    m.inputHandleIds.erase(m.inputHandleIds.begin() + static_cast<std::ptrdiff_t>(i));
    m.inputHandles.erase(id);
    if (handle) m.instantiator->Destroy(handle);
  }
}

template void engine::ComponentRegistry::Register<InputManager>();
template void SystemRegistry::Register<InputManagerCreateHandlesSystem>(std::string_view);
template void SystemRegistry::Register<InputManagerDestroyHandlesSystem>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetInput>(std::string_view);

}  // namespace kestrune
