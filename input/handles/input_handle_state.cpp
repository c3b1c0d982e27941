/*
 * Describes the serialized fields of the touch settings and the redirect, and clears pooled handle
 * components between pointers. The resets cover what a later step does not rewrite before it is
 * read.
 */
#include "input/handles/input_handle_state.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void TouchSettings::DescribeFields(engine::FieldSet<TouchSettings>& f) {
  f.Add("touchGrowTime", &TouchSettings::touchGrowTime, {-1e4, 1e4})
      .Add("touchShrinkTime", &TouchSettings::touchShrinkTime, {-1e4, 1e4})
      .Add("maxTouchRadius", &TouchSettings::maxTouchRadius, {0, 1e4})
      .Add("minTouchRadius", &TouchSettings::minTouchRadius, {0, 1e4})
      .Add("offset", &TouchSettings::offset, {-1e4, 1e4});
}

void InputRedirect::DescribeFields(engine::FieldSet<InputRedirect>& f) { f.Add("target", &InputRedirect::target); }

// A handle returned in the frame its press ended still has lastPointerPressed set; kept, it would
// make IsPointerUp true for the next pointer before any press.
void InputHandlePressedState::ResetForPooling() {
  newPointerPressed = isPointerPressed = lastPointerPressed = pressedObjectOnceEventSent = false;
}

void InputHandlePositionState::ResetForPooling() {
  requirePositionReset = true;
  // The next pointer on this handle must not inherit the last one's speed: the smoothed velocity
  // takes the largest of these.
  ValueHistoryUtils::Clear(velocityHistory);
}

std::string InputHandleDeviceSource::ToString() const { return fmt::format("Input {0}", inputId); }

void InputHandleTouchState::ResetForPooling() {
  touchedObjects.clear();
  currentTouchRadius = 0;
  // Starts the next pointer's circle at the minimum radius instead of partly grown.
  touchRadiusLerp = 0;
  touchSettings = TouchSettings::Default();
  touchLayerMask = kEverything;
}

template void engine::ComponentRegistry::Register<InputRedirect>();

}  // namespace kestrune
