/*
 * Fills the GameSceneReference beside a marker, in one of two ways. The parent search runs when
 * its marker is enabled and is not repeated while it stays enabled, whereas the sibling lookup
 * rewrites its reference on each update and so follows changes of order.
 */
#include "scenes/flow/game_scene_reference_markers.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/sibling_index.h"
#include "framework/system/system_registration.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_reference.h"

namespace kestrune {

void GameSceneReferenceFindInParentReactiveSystem::OnEnable(GameSceneReferenceFindInParent& marker) {
  GameSceneReference* reference = marker.GetComponent<GameSceneReference>();
  if (!reference)
    throw std::runtime_error(
        fmt::format("GameSceneReferenceFindInParent on '{}' needs a GameSceneReference beside it", marker.name()));
  GameScene* scene = marker.gameObject().GetComponentInParent<GameScene>();
  // Finding no scene clears the reference, so an earlier target does not linger.
  reference->sceneObject = scene ? &scene->gameObject() : nullptr;
}

void GameSceneReferenceFromNextSibling::Sys::OnUpdate() {
  // The marker also needs a SiblingIndex component, whose stored value is used here.
  ForEach<GameSceneReferenceFromNextSibling, GameSceneReference, SiblingIndex>(
      [](GameSceneReferenceFromNextSibling& marker, GameSceneReference& reference, SiblingIndex& index) {
        // A marker at index 4 names the object at 5, without a check that it carries a GameScene.
        reference.sceneObject = SiblingIndexUtils::GetSiblingWithId(marker.gameObject(), index.siblingIndex + 1);
      });
}

template void engine::ComponentRegistry::Register<GameSceneReferenceFindInParent>();
template void engine::ComponentRegistry::Register<GameSceneReferenceFromNextSibling>();
template void SystemRegistry::Register<GameSceneReferenceFindInParentReactiveSystem>(std::string_view);
template void SystemRegistry::Register<GameSceneReferenceFromNextSibling::Sys>(std::string_view);

}  // namespace kestrune
