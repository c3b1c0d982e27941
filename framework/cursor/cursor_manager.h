#pragma once

#include <array>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"
#include "engine/render/texture.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class InputManager;

enum class CursorUpdateMode { Auto = 0, Manual = 1, HandCursor = 2, NormalCursor = 3, AutoTouchedObjects = 4 };

// Scene-wide (the first enabled one counts): the pictures of the system mouse cursor and the
// mode that chooses among them every frame.
class CursorManager : public AutoSystemData<CursorManager> {
  KESTRUNE_COMPONENT(CursorManager, AutoSystemData<CursorManager>)

 public:
  static void DescribeFields(engine::FieldSet<CursorManager>& f);

  engine::AssetRef<engine::Texture> cursorNormal;
  engine::AssetRef<engine::Texture> cursorInteractive;
  engine::AssetRef<engine::Texture> cursorInteractivePressed;
  engine::AssetRef<engine::Texture> manualTexture;  // set by code that draws with its own picture
  glm::vec2 hotspot{0, 0};  // pixels from the picture's top-left: the click point
  CursorUpdateMode updateMode = CursorUpdateMode::Auto;
};

// The picture updateMode chooses (null: the system's own cursor), from the first input
// manager's pointer and from whether a selectable user-interface element lies under the mouse.
// Throws when the mode needs an input manager and there is none.
const engine::Texture* ChooseCursorPicture(const CursorManager& manager, const InputManager* input,
                                           bool selectableUnderMouse);

// Whether the cursor is held inside the window: only in exhibition mode (a kiosk, where the
// pointer must not wander off to a desktop), read from the stored setting.
bool ShouldConfineCursor();

// UISystemsGroup 62: confines the cursor where that is wanted and shows the chosen picture.
class CursorManagerSystem : public SimpleSystem<CursorManager> {
 public:
  void OnUpdateInstance(CursorManager& manager) override;
};

// Sets the first CursorManager's mode while enabled; with several, the last visited wins.
class SetCursorUpdateMode : public AutoSystemData<SetCursorUpdateMode> {
  KESTRUNE_COMPONENT(SetCursorUpdateMode, AutoSystemData<SetCursorUpdateMode>)

 public:
  static void DescribeFields(engine::FieldSet<SetCursorUpdateMode>& f);
  CursorUpdateMode updateMode = CursorUpdateMode::Auto;

  // UISystemsGroup 61.
  struct Sys : SimpleSystem<SetCursorUpdateMode> {
    void OnUpdateInstance(SetCursorUpdateMode& setter) override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CursorUpdateMode> {
  using E = kestrune::CursorUpdateMode;
  static constexpr std::array<std::pair<std::string_view, E>, 5> values{{{"Auto", E::Auto},
                                                                          {"Manual", E::Manual},
                                                                          {"HandCursor", E::HandCursor},
                                                                          {"NormalCursor", E::NormalCursor},
                                                                          {"AutoTouchedObjects", E::AutoTouchedObjects}}};
};
