#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/render/camera.h"
#include "framework/collections/value_history.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "input/schemes/touch_settings.h"

// The components of an input handle, one pooled object per pointer. Each resets on its way back
// to the pool what must not reach the next pointer.

namespace kestrune {

class InputHandlePressedState : public AutoSystemData<InputHandlePressedState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandlePressedState, AutoSystemData<InputHandlePressedState>)

 public:
  bool newPointerPressed = false;  // this frame's device reading before vetoes
  bool isPointerPressed = false;   // the committed press of this frame
  bool lastPointerPressed = false;  // the committed press of the previous frame
  float pointerDownTime = 0;       // unscaled seconds at the last press
  bool pressedObjectOnceEventSent = false;

  bool IsPointerPressed() const { return isPointerPressed; }
  bool IsPointerDown() const { return isPointerPressed && !lastPointerPressed; }
  bool IsPointerUp() const { return !isPointerPressed && lastPointerPressed; }
  void ResetForPooling() override;
};

class InputHandlePositionState : public AutoSystemData<InputHandlePositionState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandlePositionState, AutoSystemData<InputHandlePositionState>)

 public:
  static constexpr int kHistory = 8;
  bool requirePositionReset = true;  // the histories start over at the next position step
  glm::vec3 position{0.0f};          // world
  glm::vec3 pointerDownPos{0.0f};    // world, at the last press
  glm::vec3 velocity{0.0f};          // world units per second, z 0
  ValueHistory<glm::vec2> positionHistory{kHistory};
  ValueHistory<glm::vec2> velocityHistory{kHistory};
  ValueHistory<float> positionDtHistory{kHistory};  // seconds
  void ResetForPooling() override;
};

class InputHandleDeviceSource : public AutoSystemData<InputHandleDeviceSource>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandleDeviceSource, AutoSystemData<InputHandleDeviceSource>)

 public:
  static constexpr int kMouseId = -1;
  static constexpr int kPooledId = -2;
  int inputId = kPooledId;  // -1 the mouse, else the finger id
  std::string ToString() const;
  void ResetForPooling() override { inputId = kPooledId; }
};

class InputHandleRaycastState : public AutoSystemData<InputHandleRaycastState> {
  KESTRUNE_COMPONENT(InputHandleRaycastState, AutoSystemData<InputHandleRaycastState>)

 public:
  glm::vec3 screenPosition{0.0f};  // screen pixels
  engine::Ray mouseRay;
  engine::Handle<engine::Camera> raycastCamera;
  InputPlane inputPlane;
};

class InputHandleUIState : public AutoSystemData<InputHandleUIState> {
  KESTRUNE_COMPONENT(InputHandleUIState, AutoSystemData<InputHandleUIState>)

 public:
  bool isOverUI = false;
};

class InputHandleTouchState : public AutoSystemData<InputHandleTouchState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandleTouchState, AutoSystemData<InputHandleTouchState>)

 public:
  LayerMask touchLayerMask = kEverything;
  TouchSettings touchSettings;
  std::vector<engine::Handle<engine::GameObject>> touchedObjects;  // inside the circle this frame
  float currentTouchRadius = 0;  // world units
  float touchRadiusLerp = 0;     // 0..1 between min and max radius
  void ResetForPooling() override;
};

enum class InputGrabState { StartGrab = 0, UpdateGrab = 1, EndGrab = 2, NotGrabbed = 3 };

class InputHandleGrabState : public AutoSystemData<InputHandleGrabState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandleGrabState, AutoSystemData<InputHandleGrabState>)

 public:
  InputGrabState grabState = InputGrabState::StartGrab;
  engine::Handle<engine::GameObject> grabbedObj;
  void ResetForPooling() override {
    grabbedObj = nullptr;
    grabState = InputGrabState::NotGrabbed;
  }
};

class InputHandleInstanceState : public AutoSystemData<InputHandleInstanceState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandleInstanceState, AutoSystemData<InputHandleInstanceState>)

 public:
  bool willBeDestroyed = false;     // released this frame, back in the pool at the frame's end
  bool keepAliveOnRelease = false;  // survives the end of its press (the mouse)
  void ResetForPooling() override { willBeDestroyed = keepAliveOnRelease = false; }
};

class InputHandleSelectionState : public AutoSystemData<InputHandleSelectionState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(InputHandleSelectionState, AutoSystemData<InputHandleSelectionState>)

 public:
  LayerMask layerMask = kEverything;
  engine::Handle<engine::GameObject> currentPointerObj;
  engine::Handle<engine::GameObject> lastPointerObj;
  engine::Handle<engine::GameObject> pointerDownObj;
  void ResetForPooling() override { currentPointerObj = lastPointerObj = pointerDownObj = nullptr; }
};

// Marker: the handle generates and copies events.
class InputHandleEventGenerator : public AutoSystemData<InputHandleEventGenerator> {
  KESTRUNE_COMPONENT(InputHandleEventGenerator, AutoSystemData<InputHandleEventGenerator>)
};

// On a collider object: pointer hits and touches on its colliders count for `target` instead.
class InputRedirect : public engine::Component {
  KESTRUNE_COMPONENT(InputRedirect, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<InputRedirect>& f);
  engine::Handle<engine::GameObject> target;
};

}  // namespace kestrune
