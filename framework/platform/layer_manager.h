#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"

namespace kestrune {

// The layer of a character's body; indexes LayerManager::layers.
enum class CharacterPhysicsLayer { Layer1 = 0, Layer2 = 1, Layer3 = 2 };

// Engine layer indices of a list of names, in that order, and the mask of them all. A name the
// engine lacks is logged as an error and reads -1 (no layer), with no bit in the mask.
class LayerCache {
 public:
  explicit LayerCache(std::initializer_list<std::string_view> names);
  const std::vector<int>& layerIds() const { return layerIds_; }
  int allLayersMask() const { return allLayersMask_; }

 private:
  std::vector<int> layerIds_;
  int allLayersMask_ = 0;
};

// Scene-wide: the collision layers of character bodies, built when it is enabled.
class LayerManager : public AutoSystemData<LayerManager> {
  KESTRUNE_COMPONENT(LayerManager, AutoSystemData<LayerManager>)

 public:
  // Empty until the component was first enabled; LayerManagerUtils throws then.
  std::optional<LayerCache> layers;             // "PHYSICS1", "PHYSICS2", "PHYSICS3"
  std::optional<LayerCache> layersNocollision;  // "PHYSICS_NOCOLLISION"

  struct ReactiveEnableSystem : kestrune::ReactiveEnableSystem<LayerManager> {
    void OnEnable(LayerManager& manager) override;
  };
};

struct LayerManagerUtils {
  // -1 when the engine has no such layer.
  static int GetLayerIndex(const LayerManager& manager, CharacterPhysicsLayer layer);
  static int GetNocollisionLayerIndex(const LayerManager& manager);
  static int GetAllCharacterLayersMask(const LayerManager& manager);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterPhysicsLayer> {
  using E = kestrune::CharacterPhysicsLayer;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"Layer1", E::Layer1}, {"Layer2", E::Layer2}, {"Layer3", E::Layer3}}};
};
