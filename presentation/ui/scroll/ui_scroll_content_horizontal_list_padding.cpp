/*
 * Pads the scroll content on the left and right so that an item at either end can stand in the
 * middle of the viewport. The width comes from the first child of listObject, and the padding goes
 * to the HorizontalLayoutGroup on the scroll's content. That one width stands for all items, so a
 * last item of another width would be off centre. Everything is measured again at each update, so
 * a resized viewport is followed.
 */
#include "presentation/ui/scroll/ui_scroll_content_horizontal_list_padding.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "presentation/ui/scroll/ui_scroll_view.h"

namespace kestrune {

void UIScrollContentHorizontalListPadding::DescribeFields(engine::FieldSet<UIScrollContentHorizontalListPadding>& f) {
  f.Add("listObject", &UIScrollContentHorizontalListPadding::listObject);
}

// Half the viewport less half the item, cut toward zero: 1920 and 300 give 810. An item wider than
// the viewport gives negative padding: 300 and 500 give -100.
int UIScrollContentHorizontalListPadding::PaddingFor(float viewportWidth, float itemWidth) {
  const float p = std::trunc(viewportWidth * 0.5f - itemWidth * 0.5f);
  // Must precede the range checks: NaN fails both comparisons and would reach the cast, which is
  // undefined for it.
  if (!std::isfinite(p)) return 0;
  // As a float, the largest int rounds up to 2147483648, which no longer fits an int; hence >=
  // below.
  constexpr float kMax = static_cast<float>(std::numeric_limits<int>::max());
  if (p >= kMax) return std::numeric_limits<int>::max();
  if (p <= -kMax) return std::numeric_limits<int>::min();
  return static_cast<int>(p);
}

void UIScrollContentHorizontalListPadding::Sys::OnUpdate() {
  ForEach<UIScrollContentHorizontalListPadding>([](UIScrollContentHorizontalListPadding& padding) {
    engine::GameObject& list = UIActionTarget::Require(padding, padding.listObject, "listObject");
    // An empty list has no item to measure, so the padding stays as it was.
    if (list.childCount() == 0) return;
    const engine::GameObject* first = &list.GetChild(0);
    const engine::ScrollRect& scroll = UIScrollView::Require(padding);
    engine::RectTransform& content = UIScrollView::RequireContent(padding, scroll);
    auto* group = content.gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    if (!group)
      throw std::runtime_error(fmt::format("UIScrollContentHorizontalListPadding on '{}': the content '{}' has no "
                                           "HorizontalLayoutGroup",
                                           padding.gameObject().name(), content.gameObject().name()));
    const auto* item = first->GetComponent<engine::RectTransform>();
    if (!item)
      throw std::runtime_error(fmt::format("UIScrollContentHorizontalListPadding on '{}': the first item '{}' has no "
                                           "RectTransform",
                                           padding.gameObject().name(), first->name()));
    const float w = UIScrollView::RequireViewport(padding, scroll).LocalRectInParent().size.x;
    const int p = PaddingFor(w, item->LocalRectInParent().size.x);
    // Works on a copy of the whole padding, so top and bottom keep their values.
    engine::RectOffset offsets = group->padding();
    offsets.left = offsets.right = p;
    group->SetPadding(offsets);
  });
}

template void engine::ComponentRegistry::Register<UIScrollContentHorizontalListPadding>();
template void SystemRegistry::Register<UIScrollContentHorizontalListPadding::Sys>(std::string_view);

}  // namespace kestrune
