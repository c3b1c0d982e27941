#pragma once

#include <string>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/input/keyboard.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Clicks the ButtonClickState beside it when its key goes down. Escape never clicks on the web
// player or while the frame-tick manager blocks it; nothing clicks a non-interactable button.
class ClickButtonWithKeyboard : public AutoSystemData<ClickButtonWithKeyboard> {
  KESTRUNE_COMPONENT(ClickButtonWithKeyboard, AutoSystemData<ClickButtonWithKeyboard>)

 public:
  static void DescribeFields(engine::FieldSet<ClickButtonWithKeyboard>& f);
  engine::KeyCode key = engine::KeyCode::Space;

  // UISystemsGroup 2.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Clicks the ButtonClickState beside it when the keys of `sequence` are typed in a row; any
// other key starts the attempt over. The keys are read from the sequence on the first update,
// whole or not at all: a character that names no key makes the trigger unusable, with one error.
class ClickButtonDebugKeySequence : public AutoSystemData<ClickButtonDebugKeySequence> {
  KESTRUNE_COMPONENT(ClickButtonDebugKeySequence, AutoSystemData<ClickButtonDebugKeySequence>)

 public:
  static void DescribeFields(engine::FieldSet<ClickButtonDebugKeySequence>& f);
  std::string sequence = "mintowls";  // one letter per key, case ignored
  std::vector<engine::KeyCode> sequenceKeys;
  int progress = 0;  // keys of the sequence typed so far
  bool sequenceRead = false;  // the first update has read `sequence`
  bool unusable = false;      // it named no key, or nothing

  static constexpr std::size_t kMaxSequenceLength = 64;
  // UISystemsGroup 3.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Clicks the ButtonClickState beside it once per hold of requiredTouchCount fingers for
// targetPressTime seconds of unscaled time.
class TouchDebugInput : public AutoSystemData<TouchDebugInput> {
  KESTRUNE_COMPONENT(TouchDebugInput, AutoSystemData<TouchDebugInput>)

 public:
  static void DescribeFields(engine::FieldSet<TouchDebugInput>& f);
  int requiredTouchCount = 3;
  float targetPressTime = 5;   // s, unscaled
  float currentPressTime = 0;  // s held so far
  bool isPressed = false;      // fired for the current hold

  static constexpr int kMaxTouchCount = 32;
  static constexpr float kMaxPressTime = 3600;
  // UISystemsGroup 4.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
