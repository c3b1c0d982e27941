#include "presentation/ui/level_list/current_scene_address.h"

#include <fmt/format.h>

#include <stdexcept>

#include "scenes/values/game_scene_manager.h"

namespace kestrune {

EntryPointAddress CurrentSceneAddress::Get(std::string_view system) {
  const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
  if (!manager) throw std::runtime_error(fmt::format("{}: no GameSceneManager in the scene", system));
  return GameSceneManagerUtils::GetActiveSceneEntryPointAddress(*manager);
}

}  // namespace kestrune
