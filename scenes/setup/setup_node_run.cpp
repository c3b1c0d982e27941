/*
 * Builds the prefix of set-up errors, by which ForEachSetupNode also recognises messages that
 * already name their node; a scene without a path gets no brackets.
 */
#include "scenes/setup/setup_node_run.h"

#include "engine/core/scenes/scene.h"

namespace kestrune {

std::string SetupNodeWhere(const engine::Component& node, std::string_view type) {
  const engine::GameObject& object = node.gameObject();
  const std::string& file = object.scene().path();
  if (file.empty()) return fmt::format("{} on '{}'", type, object.name());
  return fmt::format("{} on '{}' ({})", type, object.name(), file);
}

}  // namespace kestrune
