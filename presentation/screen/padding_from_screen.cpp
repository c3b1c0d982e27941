/*
 * Keeps PaddingComponents up to date from two sources: the cameras' view, or the rectangle of the
 * object itself. Both systems overwrite the target's padding at each update, so a value put there
 * by other means does not last. The view is measured once for a whole update, while the rectangle
 * is measured for each object.
 */
#include "presentation/screen/padding_from_screen.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/padding_component.h"
#include "presentation/screen/camera_view.h"

namespace kestrune {

void PaddingFromScreen::DescribeFields(engine::FieldSet<PaddingFromScreen>& f) {
  f.Add("paddingMultiplier", &PaddingFromScreen::paddingMultiplier);
}

void PaddingFromScreen::Sys::OnUpdate() {
  // Returning here also spares scenes without such a component the call to ViewSize.
  if (AllInstances<PaddingFromScreen>::list().objects.Count() == 0) return;  // no camera needed
  const Padding half = PaddingUtils::GetPadding(CameraViewUtils::ViewSize("PaddingFromScreen"));
  ForEach<PaddingFromScreen>([&half](PaddingFromScreen& source) {
    // A source without a PaddingComponent is passed over. A half view of 5 on one side with a
    // multiplier of 2 there gives 10.
    if (auto* target = source.GetComponent<PaddingComponent>()) target->padding = half * source.paddingMultiplier;
  });
}

void PaddingFromRectTransform::Sys::OnUpdateInstance(PaddingFromRectTransform& source) {
  const engine::GameObject& object = source.gameObject();
  const auto& rect = RequireComponent<engine::RectTransform>(object, "PaddingFromRectTransform");
  auto& target = RequireComponent<PaddingComponent>(object, "PaddingFromRectTransform");
  const glm::vec2 size = engine::RectTransform::SizeOf(object);
  // The rectangle starts at the origin, so the object's position does not enter the padding.
  target.padding = PaddingUtils::GetPaddingFromPivot({0, 0, size.x, size.y}, rect.pivot);
}

template void engine::ComponentRegistry::Register<PaddingFromScreen>();
template void engine::ComponentRegistry::Register<PaddingFromRectTransform>();
template void SystemRegistry::Register<PaddingFromScreen::Sys>(std::string_view);
template void SystemRegistry::Register<PaddingFromRectTransform::Sys>(std::string_view);

}  // namespace kestrune
