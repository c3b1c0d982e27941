#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Up holds a falling character back, Down lets it drop.
enum class CharacterFallingInHoleInputDir { Up = 0, Down = 1 };

// The direction the child last gave a falling character. Only the input scheme, the auto
// release and the spawn change it.
class CharacterFallingInHoleInputSwitch : public engine::Component {
  KESTRUNE_COMPONENT(CharacterFallingInHoleInputSwitch, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterFallingInHoleInputSwitch>& f);
  CharacterFallingInHoleInputDir inputDir = CharacterFallingInHoleInputDir::Down;
  float lastInputTime = 0;  // game time of the scheme's last change of direction
};

// Drops a held character by itself once it has been left alone for holdDelay seconds.
class CharacterFallingInHoleInputAutoRelease : public AutoSystemData<CharacterFallingInHoleInputAutoRelease> {
  KESTRUNE_COMPONENT(CharacterFallingInHoleInputAutoRelease, AutoSystemData<CharacterFallingInHoleInputAutoRelease>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterFallingInHoleInputAutoRelease>& f);
  float holdDelay = 4;  // seconds of game time

  // In Slowdown mode: inputDir := Down once more than holdDelay has passed since lastInputTime.
  // Release mode never drops by itself.
  struct ResetFastLerpSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterFallingInHoleInputDir> {
  using E = kestrune::CharacterFallingInHoleInputDir;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Up", E::Up}, {"Down", E::Down}}};
};
