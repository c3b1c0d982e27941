/*
 * Resolves layer names to engine indices when a LayerManager is enabled and answers later lookups
 * from the stored tables. The lookups go through Built, which throws while a table is still empty.
 * Enabling the component again builds both tables anew.
 */
#include "framework/platform/layer_manager.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/layers.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
const LayerCache& Built(const std::optional<LayerCache>& cache) {
  if (!cache) throw std::logic_error("The layer tables are built when the LayerManager is enabled");
  return *cache;
}
}  // namespace

LayerCache::LayerCache(std::initializer_list<std::string_view> names) {
  layerIds_.reserve(names.size());
  for (std::string_view name : names) {
    const int index = engine::Layers::NameToLayer(name);
    // A missing layer is stored too, so positions still match the names: without PHYSICS2, Layer3
    // is still found at position 2.
    layerIds_.push_back(index);
    if (index < 0) {
      engine::Log::Error(fmt::format("Layer '{}' is missing from the engine's layer table", name));
      continue;
    }
    // The unsigned 1 keeps the shift to bit 31 defined. Indices 8, 9 and 10 give the mask 1792.
    allLayersMask_ |= static_cast<int>(1u << (index % 32));
  }
}

void LayerManager::ReactiveEnableSystem::OnEnable(LayerManager& manager) {
  // The order must follow CharacterPhysicsLayer, whose values index this table.
  manager.layers.emplace(std::initializer_list<std::string_view>{"PHYSICS1", "PHYSICS2", "PHYSICS3"});
  manager.layersNocollision.emplace(std::initializer_list<std::string_view>{"PHYSICS_NOCOLLISION"});
}

int LayerManagerUtils::GetLayerIndex(const LayerManager& manager, CharacterPhysicsLayer layer) {
  const std::vector<int>& ids = Built(manager.layers).layerIds();
  // A negative value becomes a very large unsigned one, so the single comparison below rejects
  // both ends.
  const auto at = static_cast<std::size_t>(layer);
  if (at >= ids.size()) throw std::out_of_range(fmt::format("No character layer {}", static_cast<int>(layer)));
  return ids[at];
}

int LayerManagerUtils::GetNocollisionLayerIndex(const LayerManager& manager) {
  return Built(manager.layersNocollision).layerIds().at(0);
}

int LayerManagerUtils::GetAllCharacterLayersMask(const LayerManager& manager) {
  return Built(manager.layers).allLayersMask();
}

template void engine::ComponentRegistry::Register<LayerManager>();
template void SystemRegistry::Register<LayerManager::ReactiveEnableSystem>(std::string_view);

}  // namespace kestrune
