/*
 * Picks the mouse cursor's picture each frame and hands it to the system cursor together with the
 * hotspot and the confinement. A SetCursorUpdateMode writes its mode into the first CursorManager;
 * CursorManagerSystem then tests the user interface under the mouse if the mode needs it, and
 * ChooseCursorPicture maps mode, input and that result to a texture. The mode stays in the
 * manager, so it outlasts the setter that wrote it.
 */
#include "framework/cursor/cursor_manager.h"

#include <stdexcept>

#include "characters/entity/character.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/input/input_device.h"
#include "engine/render/system_cursor.h"
#include "framework/settings/game_settings.h"
#include "framework/system/system_registration.h"
#include "input/handles/input_handle_pipeline.h"
#include "input/handles/input_manager.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

void CursorManager::DescribeFields(engine::FieldSet<CursorManager>& f) {
  f.Add("cursorNormal", &CursorManager::cursorNormal)
      .Add("cursorInteractive", &CursorManager::cursorInteractive)
      .Add("cursorInteractivePressed", &CursorManager::cursorInteractivePressed)
      .Add("manualTexture", &CursorManager::manualTexture)
      .Add("hotspot", &CursorManager::hotspot, {0, 1024})
      .Add("updateMode", &CursorManager::updateMode);
}

void SetCursorUpdateMode::DescribeFields(engine::FieldSet<SetCursorUpdateMode>& f) {
  f.Add("updateMode", &SetCursorUpdateMode::updateMode);
}

namespace {

// Called only on the paths that read input, so Manual and NormalCursor work in a scene without an
// InputManager.
const InputManager& NeedInput(const InputManager* input) {
  if (!input) throw std::runtime_error("The cursor's mode needs an InputManager and the scene has none enabled");
  return *input;
}

// An object without a Character, or a character without a talking object, counts as not talking.
bool IsTalkingCharacter(const engine::GameObject& object) {
  const Character* character = object.GetComponent<Character>();
  const TalkingObject* talking = character ? character->talkingObject.get() : nullptr;
  return talking && talking->isTalking();
}

const engine::Texture* PressedOrNot(const CursorManager& m, const InputManager& input) {
  return input.IsPointerPressed() ? m.cursorInteractivePressed.get() : m.cursorInteractive.get();
}

}  // namespace

const engine::Texture* ChooseCursorPicture(const CursorManager& m, const InputManager* input,
                                           bool selectableUnderMouse) {
  switch (m.updateMode) {
    case CursorUpdateMode::Auto: {
      // A selectable element wins before input is looked at: it needs no InputManager and shows
      // the unpressed picture even while the pointer is pressed.
      if (selectableUnderMouse) return m.cursorInteractive.get();
      const InputManager& in = NeedInput(input);
      const engine::GameObject* pointed = in.HasInput() ? in.CurrentPointerObject() : nullptr;
      if (!pointed) return m.cursorNormal.get();
      // A talking character is not to be touched now.
      return IsTalkingCharacter(*pointed) ? m.cursorNormal.get() : PressedOrNot(m, in);
    }
    case CursorUpdateMode::Manual:
      return m.manualTexture.get();
    case CursorUpdateMode::HandCursor: {
      const InputManager& in = NeedInput(input);
      // Without input the hand stays, in its unpressed form; this mode never falls back to the
      // normal picture.
      return in.HasInput() && in.IsPointerPressed() ? m.cursorInteractivePressed.get() : m.cursorInteractive.get();
    }
    case CursorUpdateMode::NormalCursor:
      return m.cursorNormal.get();
    case CursorUpdateMode::AutoTouchedObjects: {
      if (selectableUnderMouse) return m.cursorInteractive.get();
      const InputManager& in = NeedInput(input);
      const auto* touched = in.HasInput() ? in.TouchedObjects() : nullptr;
      // Unlike Auto, this mode has no exception for talking characters: one touched object is
      // enough for the interactive picture.
      return touched && !touched->empty() ? PressedOrNot(m, in) : m.cursorNormal.get();
    }
  }
  // Reached only when updateMode holds a number outside the enum; the result is then the system's
  // own cursor.
  return nullptr;
}

bool ShouldConfineCursor() {
  // A missing GameSettings or an unset exhibitionMode means no confinement, not an error.
  const GameSettings* settings = FirstInstance<GameSettings>::Object();
  const engine::GameObject* exhibition = settings ? settings->exhibitionMode.get() : nullptr;
  return exhibition && GameSettingsUtils::GetBool(exhibition);
}

void CursorManagerSystem::OnUpdateInstance(CursorManager& manager) {
  engine::SystemCursor::SetConfined(ShouldConfineCursor());
  // The other three modes ignore the flag, so the screen test is skipped for them and false is
  // passed.
  const bool needsUiTest =
      manager.updateMode == CursorUpdateMode::Auto || manager.updateMode == CursorUpdateMode::AutoTouchedObjects;
  const bool selectable =
      needsUiTest && PointerUtils::IsSelectableUIElementAtScreenPos(engine::Input::device().mousePosition());
  engine::SystemCursor::SetPicture(ChooseCursorPicture(manager, FirstInstance<InputManager>::Object(), selectable),
                                   manager.hotspot);
}

void SetCursorUpdateMode::Sys::OnUpdateInstance(SetCursorUpdateMode& setter) {
  CursorManager* manager = FirstInstance<CursorManager>::Object();
  if (!manager) throw std::runtime_error("SetCursorUpdateMode needs a CursorManager and the scene has none enabled");
  manager->updateMode = setter.updateMode;
}

// cursor_systems.cpp calls Register for these types without including the registration headers, so
// the instantiations here give it the code to link against. A new component or system in this file
// needs its own line.
template void engine::ComponentRegistry::Register<CursorManager>();
template void engine::ComponentRegistry::Register<SetCursorUpdateMode>();
template void SystemRegistry::Register<CursorManagerSystem>(std::string_view);
template void SystemRegistry::Register<SetCursorUpdateMode::Sys>(std::string_view);

}  // namespace kestrune
