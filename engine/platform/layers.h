#pragma once

#include <string>
#include <string_view>

namespace kestrune::engine {

// The engine's 32 named layers. Objects carry a layer index; physics filters and collision
// rules work on indices, the game names them.
namespace Layers {
inline constexpr int kCount = 32;
// The index of a named layer, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
// The name of a layer, empty for an unnamed one.
const std::string& LayerToName(int layer);
void SetName(int layer, std::string name);
// Back to the game's table: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
// "UI" 5, "PHYSICS1" 8, "PHYSICS2" 9, "PHYSICS3" 10, "PHYSICS_NOCOLLISION" 11.
void Reset();
}  // namespace Layers

}  // namespace kestrune::engine
