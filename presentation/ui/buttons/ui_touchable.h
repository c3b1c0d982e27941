#pragma once

#include "engine/ui/widgets/graphic.h"

namespace kestrune {

// An invisible touch area: it draws nothing and takes every pointer inside its rectangle.
class UITouchable : public engine::Graphic {
  KESTRUNE_COMPONENT(UITouchable, engine::Graphic)

 public:
  bool IsRaycastLocationValid(glm::vec2 /*canvasPoint*/) const override { return true; }

 protected:
  void OnPopulateMesh(engine::UIMesh& /*mesh*/, const engine::RectTransform::Rect& /*rect*/) const override {}
};

}  // namespace kestrune
