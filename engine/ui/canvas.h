#pragma once

#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"

namespace kestrune::engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a user-interface tree. A screen-space canvas covers the screen: its units are
// screen pixels divided by scaleFactor. A world-space canvas is a rectangle in the game plane
// at its object's position, sized by its RectTransform in world units and seen through its
// worldCamera. Canvases draw in ascending sortingOrder, so the highest one is on top.
class Canvas : public Component {
  KESTRUNE_COMPONENT(Canvas, Component)

 public:
  ~Canvas() override;
  static void DescribeFields(FieldSet<Canvas>& f);

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Handle<Camera> worldCamera;
  int sortingOrder = 0;
  float scaleFactor = 1;  // screen pixels per canvas unit

  // The enabled canvases, in no particular order.
  static const std::vector<Canvas*>& allCanvases();

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  int listIndex_ = -1;
};

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr std::array<std::pair<std::string_view, CanvasRenderMode>, 2> values{
      {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}, {"WorldSpace", CanvasRenderMode::WorldSpace}}};
};

}  // namespace kestrune::engine
