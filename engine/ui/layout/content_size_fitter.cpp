/*
 * Sets sizeDelta on the sibling RectTransform so that, on each axis set to PreferredSize, the
 * whole rectangle matches what its content needs. An enabled HorizontalLayoutGroup supplies that
 * size; otherwise a Text does. The group's figure comes from its children's current sizes, so they
 * have to be laid out before this runs.
 */
#include "engine/ui/layout/content_size_fitter.h"

#include <algorithm>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"

namespace kestrune::engine {

void ContentSizeFitter::DescribeFields(FieldSet<ContentSizeFitter>& f) {
  f.Add("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Add("verticalFit", &ContentSizeFitter::verticalFit)
      .Add("maxWidth", &ContentSizeFitter::maxWidth, {0, 1e6})
      .Add("minSize", &ContentSizeFitter::minSize, {0, 1e6});
}

void ContentSizeFitter::SetLayout() {
  if (!isActiveAndEnabled()) return;
  const HorizontalLayoutGroup* group = gameObject().GetComponent<HorizontalLayoutGroup>();
  Text* text = gameObject().GetComponent<Text>();
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  // The anchored span stays; sizeDelta makes up the rest.
  const glm::vec2 span = rt->LocalRectInParent().size - rt->sizeDelta;
  if (group && group->isActiveAndEnabled()) {
    const glm::vec2 preferred = group->preferredSize();
    // With anchors 0 and 1 in a parent 300 wide, span.x is 300, so a preferred width of 420 is
    // stored as a sizeDelta.x of 120.
    if (horizontalFit == FitMode::PreferredSize) rt->sizeDelta.x = std::max(preferred.x, minSize.x) - span.x;
    if (verticalFit == FitMode::PreferredSize) rt->sizeDelta.y = std::max(preferred.y, minSize.y) - span.y;
  } else if (text) {
    // The width first: the height is that of the lines at the width.
    const float most = maxWidth > 0 ? maxWidth : std::numeric_limits<float>::infinity();
    // minSize is applied after the line limit and wins over it: maxWidth 200 with minSize.x 250
    // gives 250.
    if (horizontalFit == FitMode::PreferredSize)
      rt->sizeDelta.x = std::max(text->PreferredWidth(most), minSize.x) - span.x;
    if (verticalFit == FitMode::PreferredSize) {
      text->ForceMeshUpdate();
      rt->sizeDelta.y = std::max(text->preferredSize().y, minSize.y) - span.y;
    }
  }
}

template void ComponentRegistry::Register<ContentSizeFitter>();

}  // namespace kestrune::engine
