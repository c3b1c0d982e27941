/*
 * Writes a scene's touch settings and layer mask into the first input manager through two small
 * per-instance systems.
 */
#include "input/set_input_touch_settings.h"

#include <stdexcept>

#include "engine/core/fields.h"
#include "input/input_manager.h"

namespace kestrune {

namespace {
// Throws when there is no manager, so a scene that carries either component needs one.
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
  // With several such components, each overwrites the one before, and the last visited in a run
  // wins.
  FirstManager().touchSettings = settings.touchSettings;
}

void SetInputTouchLayer::Sys::OnUpdateInstance(SetInputTouchLayer& layer) {
  FirstManager().currentLayerMask = layer.layerMask;
}

}  // namespace kestrune
