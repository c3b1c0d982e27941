#pragma once

#include "engine/platform/enum_names.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

enum class CameraTilt { Flat = 0, Tilted = 1 };

// On the game camera object: the transform that looks down at the ground when tilted.
class GameCameraTilt : public AutoSystemData<GameCameraTilt> {
  KESTRUNE_COMPONENT(GameCameraTilt, AutoSystemData<GameCameraTilt>)

 public:
  static void DescribeFields(engine::FieldSet<GameCameraTilt>& f);
  engine::Handle<engine::GameObject> rotationTransform;
};

struct GameCameraTiltUtils {
  // World rotation (-45, 0, 0) when tilted, none when flat, whatever the parents' rotation.
  // Throws when the rotation transform is missing.
  static void SetTilt(GameCameraTilt& tiltState, CameraTilt tilt);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CameraTilt> {
  static constexpr std::array<std::pair<std::string_view, kestrune::CameraTilt>, 2> values{
      {{"Flat", kestrune::CameraTilt::Flat}, {"Tilted", kestrune::CameraTilt::Tilted}}};
};
