#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "engine/input/keyboard.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

// Saves the screen to "<desktop>/screenshots/screen_<yyyy-MM-dd_HH-mm-ss>.png" when `key`
// goes down.
class SimpleScreenshot : public engine::Behaviour {
  KESTRUNE_COMPONENT(SimpleScreenshot, engine::Behaviour)

 public:
  engine::KeyCode key = engine::KeyCode::F12;

  void Update() override;
  // The file for the current local time; empty when there is no desktop folder.
  static std::string ScreenshotPath();

  static void DescribeFields(engine::FieldSet<SimpleScreenshot>& f);
};

}  // namespace kestrune
