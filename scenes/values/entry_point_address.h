#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// A level: its number (its place in the level list) and the build index of the engine scene
// that holds it; -1 stands for none.
struct EntryPointAddress {
  int localId = -1;
  int sceneId = -1;

  static const EntryPointAddress NoAddress;
  static void DescribeFields(engine::FieldSet<EntryPointAddress>& f);

  bool operator==(const EntryPointAddress&) const = default;
  bool Equals(const EntryPointAddress& other) const { return *this == other; }
  // "localId: 3, sceneId: 5".
  std::string ToString() const;
};

inline const EntryPointAddress EntryPointAddress::NoAddress{-1, -1};

// The address of the level a game scene belongs to: authored on a level's marker object and
// copied onto the level's following game scenes.
class EntryPointAddressComponent : public AutoSystemData<EntryPointAddressComponent> {
  KESTRUNE_COMPONENT(EntryPointAddressComponent, AutoSystemData<EntryPointAddressComponent>)

 public:
  static void DescribeFields(engine::FieldSet<EntryPointAddressComponent>& f);
  EntryPointAddress address;
};

}  // namespace kestrune

template <>
struct std::hash<kestrune::EntryPointAddress> {
  std::size_t operator()(const kestrune::EntryPointAddress& a) const noexcept {
    const std::size_t h = std::hash<int>{}(a.localId);
    return h ^ (std::hash<int>{}(a.sceneId) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
  }
};
