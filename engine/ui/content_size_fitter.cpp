/*
 * Sets sizeDelta so that the object's size on the chosen axes equals what the
 * HorizontalLayoutGroup beside it prefers. Without an enabled group or a RectTransform nothing
 * changes.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace kestrune::engine {

void ContentSizeFitter::DescribeFields(FieldSet<ContentSizeFitter>& f) {
  f.Add("horizontalFit", &ContentSizeFitter::horizontalFit).Add("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout() {
  if (!isActiveAndEnabled()) return;
  const HorizontalLayoutGroup* group = gameObject().GetComponent<HorizontalLayoutGroup>();
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!group || !group->isActiveAndEnabled() || !rt) return;
  const glm::vec2 preferred = group->preferredSize();
  // The anchored span stays; sizeDelta makes up the rest.
  const glm::vec2 span = rt->LocalRectInParent().size - rt->sizeDelta;
  // A width of 300 with a sizeDelta of 100 has a span of 200, so a preferred width of 260 gives a
  // sizeDelta of 60.
  if (horizontalFit == FitMode::PreferredSize) rt->sizeDelta.x = preferred.x - span.x;
  if (verticalFit == FitMode::PreferredSize) rt->sizeDelta.y = preferred.y - span.y;
}

template void ComponentRegistry::Register<ContentSizeFitter>();

}  // namespace kestrune::engine
