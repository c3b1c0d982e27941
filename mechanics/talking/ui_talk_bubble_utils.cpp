/*
 * Writes a line into a talk bubble and keeps the bubble over the object it follows on the canvas.
 * SetText changes the label, its localization key and the button, and runs only when called.
 * Placement runs from the system's update instead: the target's world position is offset,
 * projected through the first game camera, held inside the allowed screen part and given to the
 * bubble's rectangle. When a link in that chain is missing, the bubble stays where it was.
 */
#include "mechanics/talking/ui_talk_bubble_utils.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/text/text.h"
#include "engine/ui/layout/world_to_canvas.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text.h"

namespace kestrune {

namespace {
// Walks from the camera group to its first camera object to that object's manager. A gap at any
// step gives null, which PlaceOnScreen takes as a reason to leave the bubble alone.
engine::Camera* FirstGameCamera() {
  const CameraGroup* group = FirstInstance<CameraGroup>::Object();
  const engine::GameObject* cameraObject = group ? group->firstCameraObject.get() : nullptr;
  const auto* manager = cameraObject ? cameraObject->GetComponent<GameCameraManager>() : nullptr;
  return manager ? manager->cam.get() : nullptr;
}

// An authored screen part that is not finite or has no area keeps the bubble on the whole screen.
Rectangle UsableScreenPart(const Rectangle& r) {
  // An infinite width would pass the test against 0, so finiteness is checked separately. A part
  // 0.5 wide and 0 high has no area and becomes the whole screen.
  const bool usable = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
                      r.width > 0 && r.height > 0;
  return usable ? r : Rectangle{0, 0, 1, 1};
}
}  // namespace

void UITalkBubbleUtils::SetText(UITalkBubble& bubble, const std::string& text, bool isInteractable) {
  engine::GameObject* textObject = bubble.textObject.get();
  auto* label = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
  auto* localized = textObject ? textObject->GetComponent<LocalizedText>() : nullptr;
  // Checked before the first write, so a bubble that fails here keeps its old style, key and
  // button state.
  if (!label || !localized)
    throw std::runtime_error(fmt::format("UITalkBubble ({}): textObject needs a Text and a LocalizedText", bubble.name()));
  label->fontStyle = TextStyleUtils::SetUnderlined(label->fontStyle, isInteractable);
  localized->key = text;
  // The button is optional: without one the text is still set and underlined.
  if (engine::GameObject* button = bubble.buttonObject.get())
    if (auto* control = button->GetComponent<engine::Button>()) control->interactable = isInteractable;
  if (auto* layout = textObject->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
}

void UITalkBubbleUtils::PlaceOnScreen(UITalkBubble& bubble) {
  engine::GameObject& object = bubble.gameObject();
  const auto* follow = object.GetComponent<Follow>();
  const engine::GameObject* target = follow ? follow->target.get() : nullptr;
  auto* rect = object.GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = engine::WorldToCanvas::CanvasOf(object);
  const engine::Camera* camera = FirstGameCamera();
  // The last test skips a bubble that is itself the canvas, since it has no surrounding canvas to
  // be moved within.
  if (!target || !rect || !canvas || !camera || &canvas->gameObject() == &object) return;
  glm::vec3 world = target->transform().position();
  // Added before the projection because the padding is in world units. A target at (2, 1) with
  // right 0.5 and top 1 gives the point (2.5, 2).
  if (const auto* padding = object.GetComponent<PaddingComponent>()) world += glm::vec3(padding->padding.right, padding->padding.top, 0);
  const std::optional<glm::vec2> point = engine::WorldToCanvas::Point(*camera, *canvas, world);
  if (!point) return;
  const auto* normalized = object.GetComponent<NormalizedRectangle>();
  const Rectangle part = UsableScreenPart(normalized ? normalized->normalizedRectangle : Rectangle{0, 0, 1, 1});
  // The part is passed as a corner and a size in fractions of the canvas, not as two corners.
  const auto bounds = engine::WorldToCanvas::Part(*canvas, {part.x, part.y}, {part.width, part.height});
  engine::WorldToCanvas::PutPivotAt(*rect, engine::WorldToCanvas::KeepInside(*point, *rect, bounds));
}

void UITalkBubble::Sys::OnUpdateInstance(UITalkBubble& bubble) {
  UITalkBubbleUtils::PlaceOnScreen(bubble);
  // Runs even when the placement returned early, so an offset given to the button elsewhere lasts
  // only until the next update.
  if (engine::GameObject* button = bubble.buttonObject.get()) button->transform().SetLocalPosition(glm::vec3(0));
}

template void SystemRegistry::Register<UITalkBubble::Sys>(std::string_view);

}  // namespace kestrune
