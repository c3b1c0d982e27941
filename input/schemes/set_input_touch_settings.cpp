/*
 * Pushes scene settings into the first input manager, with one system for the touch circle and one
 * for the layer mask. The copy is repeated on each run, so a value written straight into these
 * manager fields lasts only until the next one.
 */
#include "input/schemes/set_input_touch_settings.h"

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_manager.h"

namespace kestrune {

namespace {
// Looked up on each call instead of being kept, so a change of the first manager is followed.
// Throws rather than returning null, which lets callers assign without a check.
InputManager& FirstManager() {
  InputManager* manager = FirstInstance<InputManager>::Object();
  if (!manager) throw std::runtime_error("No enabled InputManager to apply the scene's input settings to");
  return *manager;
}
}  // namespace

void SetInputTouchSettings::DescribeFields(engine::FieldSet<SetInputTouchSettings>& f) {
  f.Add("touchSettings", &SetInputTouchSettings::touchSettings);
}

void SetInputTouchLayer::DescribeFields(engine::FieldSet<SetInputTouchLayer>& f) {
  f.Add("layerMask", &SetInputTouchLayer::layerMask);
}

void SetInputTouchSettings::Sys::OnUpdateInstance(SetInputTouchSettings& settings) {
  // Replaces the whole struct, so grow and shrink times, radii and offset change together.
  FirstManager().touchSettings = settings.touchSettings;
}

void SetInputTouchLayer::Sys::OnUpdateInstance(SetInputTouchLayer& layer) {
  // A component left at its default writes kEverything, all 32 bits set, and so widens a narrower
  // mask.
  FirstManager().currentLayerMask = layer.layerMask;
}

template void engine::ComponentRegistry::Register<SetInputTouchSettings>();
template void engine::ComponentRegistry::Register<SetInputTouchLayer>();
template void engine::ComponentRegistry::Register<InputHandleTransformToPositionState>();
template void SystemRegistry::Register<SetInputTouchSettings::Sys>(std::string_view);
template void SystemRegistry::Register<SetInputTouchLayer::Sys>(std::string_view);
template void SystemRegistry::Register<InputHandleTransformToPositionState::Sys>(std::string_view);

}  // namespace kestrune
