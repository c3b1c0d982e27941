#pragma once

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/rect_transform.h"

namespace kestrune::testing {

// A screen-space canvas object.
inline engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0) {
  engine::GameObject& o = engine::GameObject::Create(name, scene);
  o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return o;
}

// An element of the given size whose bottom-left corner sits at the parent's bottom-left plus `at`.
inline engine::GameObject& Element(engine::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
  engine::GameObject& o = engine::GameObject::Create(name, parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.sizeDelta = size;
  rect.anchoredPosition = at;
  return o;
}

}  // namespace kestrune::testing
