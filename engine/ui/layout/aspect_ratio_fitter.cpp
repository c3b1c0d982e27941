/*
 * Holds a RectTransform to a width-to-height ratio by rewriting its sizeDelta, and in the two
 * parent modes its anchors and position too. SetAspectRatio stores a ratio and refits at once; Fit
 * does the arithmetic for a given parent size. As sizeDelta adds to the anchor span, each mode
 * subtracts that span from the side it wants.
 */
#include "engine/ui/layout/aspect_ratio_fitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/rect_transform.h"

namespace kestrune::engine {

void AspectRatioFitter::DescribeFields(FieldSet<AspectRatioFitter>& f) {
  f.Add("aspectMode", &AspectRatioFitter::aspectMode).Add("aspectRatio", &AspectRatioFitter::aspectRatio, {0.001, 1000});
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  aspectRatio = ratio;
  if (const RectTransform* rt = gameObject().GetComponent<RectTransform>())
    Fit(RectTransform::SizeOfParent(rt->gameObject()));
}

void AspectRatioFitter::Fit(glm::vec2 parentSize) {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  const float r = aspectRatio;
  // The negated test also turns away NaN, which would otherwise spread into sizeDelta.
  if (!rt || aspectMode == AspectMode::None || !(r > 0) || !std::isfinite(r)) return;
  const glm::vec2 span = (rt->anchorMax - rt->anchorMin) * parentSize;
  const glm::vec2 size = rt->LocalRect(parentSize).size;
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight:
      // Width 200, ratio 2 and span 40 give 100 - 40 = 60.
      rt->sizeDelta.y = size.x / r - span.y;
      break;
    case AspectMode::HeightControlsWidth:
      rt->sizeDelta.x = size.y * r - span.x;
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      // The parent's width, or the width its height gives at the ratio: the smaller fits, the
      // larger covers. A parent of no size still gives finite sides.
      const float byHeight = parentSize.y * r;
      const float width = aspectMode == AspectMode::FitInParent ? std::min(parentSize.x, byHeight)
                                                                : std::max(parentSize.x, byHeight);
      rt->anchorMin = glm::vec2(0);
      rt->anchorMax = glm::vec2(1);
      rt->anchoredPosition = glm::vec2(0);
      // The anchors now span the whole parent, so its size is subtracted: 400 by 300 at ratio 2
      // fits as 400 by 200, delta (0, -100), and covers as 600 by 300, delta (200, 0).
      rt->sizeDelta = glm::vec2(width, width / r) - parentSize;
      break;
    }
    case AspectMode::None:
      break;
  }
}

template void ComponentRegistry::Register<AspectRatioFitter>();

}  // namespace kestrune::engine
