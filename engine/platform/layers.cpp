/*
 * Maps layer numbers to names through one table that lookups scan and SetName() changes in place.
 */
#include "engine/platform/layers.h"

#include <array>
#include <stdexcept>

namespace kestrune::engine {

namespace {
// Slots not set here, such as 3, 6 and 7, stay empty, which marks a layer as unnamed.
std::array<std::string, Layers::kCount> DefaultNames() {
  std::array<std::string, Layers::kCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "PHYSICS1";
  names[9] = "PHYSICS2";
  names[10] = "PHYSICS3";
  names[11] = "PHYSICS_NOCOLLISION";
  return names;
}
std::array<std::string, Layers::kCount>& Names() {
  // Never freed, so the table can still be used while other statics are destroyed at exit.
  static auto& names = *new std::array<std::string, Layers::kCount>(DefaultNames());
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, 3 in the default table.
  if (name.empty()) return -1;
  const auto& names = Names();
  // When two layers share a name, the lower index wins.
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) throw std::out_of_range("A layer is a number from 0 to 31");
  Names()[layer] = std::move(name);
}

void Layers::Reset() { Names() = DefaultNames(); }

}  // namespace kestrune::engine
