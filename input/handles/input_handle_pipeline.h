#pragma once

#include <glm/vec2.hpp>

#include "framework/system/update_system.h"
#include "input/handles/input_handle_state.h"

namespace kestrune::engine {
class Collider2D;
}

// The per-handle steps of the input block, one system each, in frame order: device, position,
// press, target, touch circle, user interface.

namespace kestrune {

// Screen position from the device: the finger's, or the mouse's while no touch exists.
class InputHandleFromDeviceSourceSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// The previous position goes into the history before the new one is known.
class InputHandlePrePositionSystem : public SimpleSystem<InputHandlePositionState> {
 public:
  void OnUpdateInstance(InputHandlePositionState& state) override;
};

// The screen point cast through the camera onto the input plane.
class InputHandleRaycastToPositionSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Moves the handle object, keeps the histories and the velocity.
class InputHandlePositionSystem : public SimpleSystem<InputHandlePositionState> {
 public:
  void OnUpdateInstance(InputHandlePositionState& state) override;
};

class InputHandlePrePressStateSystem : public SimpleSystem<InputHandlePressedState> {
 public:
  void OnUpdateInstance(InputHandlePressedState& state) override { state.lastPointerPressed = state.isPointerPressed; }
};

class InputHandlePressStateFromDeviceSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Releases handles whose pointer let go; a releasing handle reads as not pressed.
class InputHandlePreparePressStateForDestroySystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// No press of the game while the pointer is over an interactable control.
class CancelPressOverUISystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Commits the press and restarts the histories at a press edge.
class InputHandlePressStateSystem : public SimpleSystem<InputHandlePressedState> {
 public:
  void OnUpdateInstance(InputHandlePressedState& state) override;
};

// The object under the pointer, by a physics point query. Of the colliders at the point, the
// first with an input role wins (redirected, grabbable, or hearing input events), so a sensing
// trigger over a grabbable never hides it; without one, the first collider.
class InputHandleRaycastToObjectSystem : public SimpleSystem<InputHandleSelectionState> {
 public:
  void OnUpdateInstance(InputHandleSelectionState& state) override;
};

// The touch circle's radius and the objects inside it.
class InputHandleTouchSystem : public SimpleSystem<InputHandleTouchState> {
 public:
  static constexpr int kMaxResults = 2048;
  void OnUpdateInstance(InputHandleTouchState& state) override;
};

class InputHandleUISystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

struct InputHandlePositionUtils {
  // (newest position - the one min(count - 1, frameCount) places older) / the sum of the newest
  // min(count, frameCount) frame times; zero when that sum is not positive.
  static glm::vec2 GetVelocityFromPositionHistory(const InputHandlePositionState& handlePosition, int frameCount);
  // That velocity's direction at the largest speed among the newest frameCount velocities.
  static glm::vec2 GetSmoothVelocityWithMaxMagnitude(const InputHandlePositionState& handlePosition, int frameCount);
};

struct InputHandleUtils {
  // The object a hit on the collider counts for: its body's object (else its own), or that
  // object's InputRedirect target (which may be none).
  static engine::GameObject* GetInputObject(const engine::Collider2D& collider);
};

struct PointerUtils {
  // Whether an interactable control lies at the screen point.
  static bool IsSelectableUIElementAtScreenPos(glm::vec2 screenPos);
};

}  // namespace kestrune
