/*
 * Resolves the object handle in an action's field to a reference, so callers, RequireComponent in
 * the header among them, need no null check of their own.
 */
#include "presentation/ui/buttons/ui_action_target.h"

#include <fmt/format.h>

#include "engine/core/objects/component_type.h"

namespace kestrune {

engine::GameObject& UIActionTarget::Require(const engine::Component& action,
                                            const engine::Handle<engine::GameObject>& target, std::string_view field) {
  if (engine::GameObject* object = target.get()) return *object;
  throw engine::MissingReferenceError(
      fmt::format("{} on '{}' has no {}", action.type().name, action.name(), field));
}

}  // namespace kestrune
