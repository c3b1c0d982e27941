/*
 * Sizes a rectangle to the camera view on request, from the content size in the Size beside it. A
 * request stays pending until there is a usable view, then is used up by one fit. When the fitted
 * size really differs, the curves on the object and below it are marked as changed.
 */
#include "presentation/screen/fit_on_screen.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/place_position.h"
#include "geometry/components/require.h"
#include "lines/curves/bezier_curve_3d.h"
#include "presentation/screen/camera_view.h"

namespace kestrune {

void FitOnScreen::DescribeFields(engine::FieldSet<FitOnScreen>& f) {
  f.Add("mode", &FitOnScreen::mode).Add("requiresUpdate", &FitOnScreen::requiresUpdate);
}

// Both components of size and view must be above 0, since they are divided by; OnUpdateInstance
// checks this before calling.
glm::vec2 FitOnScreenUtils::FittedSize(glm::vec2 size, glm::vec2 view, FitOnScreen::Mode mode) {
  // Size 4 x 2 in a view of 8 x 8 gives a = 2 and b = 4, and the content is wider (2 > 1). Fit
  // takes 2 for 8 x 4, Fill takes 4 for 16 x 8, Stretch uses both for 8 x 8.
  float a = view.x / size.x, b = view.y / size.y;
  const bool contentWider = size.x / size.y > view.x / view.y;
  switch (mode) {
    case FitOnScreen::Mode::Fit: a = b = contentWider ? a : b; break;
    case FitOnScreen::Mode::Fill: a = b = contentWider ? b : a; break;
    case FitOnScreen::Mode::Stretch: break;
    case FitOnScreen::Mode::FitVertical: a = b; break;
    case FitOnScreen::Mode::FitHorizontal: b = a; break;
  }
  return {size.x * a, size.y * b};
}

namespace {
void CollectCurves(engine::GameObject& object, std::vector<BezierCurve3D*>& out, int depth) {
  constexpr int kMaxDepth = 64;  // deeper is taken as a runaway tree
  if (depth > kMaxDepth) return;
  if (auto* curve = object.GetComponent<BezierCurve3D>()) out.push_back(curve);
  // An inactive child is skipped with its whole subtree; the starting object itself is not tested.
  for (engine::GameObject* child : object.children())
    if (child->activeInHierarchy()) CollectCurves(*child, out, depth + 1);
}
}  // namespace

void FitOnScreen::Sys::OnUpdateInstance(FitOnScreen& fit) {
  if (!fit.requiresUpdate) return;
  engine::GameObject& object = fit.gameObject();
  auto& rect = RequireComponent<engine::RectTransform>(object, "FitOnScreen");
  const glm::vec2 size = RequireComponent<Size>(object, "FitOnScreen").size;
  // A zero size would give infinite factors: refused rather than written into the rectangle.
  if (!(size.x > 0 && size.y > 0))
    throw std::runtime_error(fmt::format("FitOnScreen on {}: Size.size must be above 0 in both axes, is {} x {}",
                                         object.name(), size.x, size.y));
  const glm::vec2 view = CameraViewUtils::ViewSize("FitOnScreen");
  if (!(view.x > 0 && view.y > 0)) return;  // no view yet: fitted once there is one
  // Cleared only once the checks have passed, so a throw or a missing view leaves the request
  // standing for the next run.
  fit.requiresUpdate = false;
  const glm::vec2 fitted = FitOnScreenUtils::FittedSize(size, view, fit.mode);
  const glm::vec2 d = fitted - rect.sizeDelta;
  // A squared distance, so changes up to about 0.03 units are ignored and the curves are left
  // alone.
  if (d.x * d.x + d.y * d.y <= 0.001f) return;
  rect.sizeDelta = fitted;
  // CollectCurves only appends, so the list has to be emptied first.
  curves.clear();
  CollectCurves(object, curves, 0);
  for (BezierCurve3D* curve : curves) curve->hasChanged = true;
}

template void engine::ComponentRegistry::Register<FitOnScreen>();
template void SystemRegistry::Register<FitOnScreen::Sys>(std::string_view);

}  // namespace kestrune
