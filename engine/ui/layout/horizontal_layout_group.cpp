/*
 * Stands a group's active children in a row by writing their anchors, sizeDelta and
 * anchoredPosition, and keeps a shared list of the enabled groups. Enabling a group lists it and
 * marks it dirty; NeedsLayout then compares a number computed from the current sizes and positions
 * with the one stored by the last SetLayout. SetLayout and preferredSize measure the children
 * through the same walk, so both count the same row.
 */
#include "engine/ui/layout/horizontal_layout_group.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/rect_transform.h"

namespace kestrune::engine {

namespace {
// The list is built on the first call, so it exists by the time the first group is enabled,
// whatever the order of static initialization.
std::vector<HorizontalLayoutGroup*>& List() {
  static std::vector<HorizontalLayoutGroup*> list;
  return list;
}

constexpr NumberRange kPadding{-1e6, 1e6};

// The children the row holds, with the sizes they have in the group's rectangle.
template <class F>
void ForEachRowChild(const GameObject& group, glm::vec2 groupSize, F&& visit) {
  for (GameObject* child : group.children()) {
    if (!child->activeSelf()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    // Sizes are taken against the group's own size, so a child with stretched anchors counts with
    // its real width and not with its bare sizeDelta.
    if (rt) visit(*rt, rt->LocalRect(groupSize).size);
  }
}

// Horizontal and vertical share of the free space for an alignment: 0 at the left (top), 1 at
// the right (bottom).
glm::vec2 AlignmentShare(TextAnchor anchor) {
  // Relies on TextAnchor running row by row, three values to a row: value 5 gives 5 % 3 = 2 and 5
  // / 3 = 1, so shares of 1 and 0.5, the right edge at middle height.
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

void RectOffset::DescribeFields(FieldSet<RectOffset>& f) {
  f.Add("left", &RectOffset::left, kPadding)
      .Add("right", &RectOffset::right, kPadding)
      .Add("top", &RectOffset::top, kPadding)
      .Add("bottom", &RectOffset::bottom, kPadding);
}

void HorizontalLayoutGroup::DescribeFields(FieldSet<HorizontalLayoutGroup>& f) {
  f.Add("padding", &HorizontalLayoutGroup::padding_)
      .Add("spacing", &HorizontalLayoutGroup::spacing, {-1e6, 1e6})
      .Add("childAlignment", &HorizontalLayoutGroup::childAlignment)
      .Add("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
      .Add("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
}

HorizontalLayoutGroup::~HorizontalLayoutGroup() {
  // A group destroyed while still listed has to leave, or the list would keep a dangling pointer.
  if (listIndex_ >= 0) OnEngineEnabledChanged(false);
}

const std::vector<HorizontalLayoutGroup*>& HorizontalLayoutGroup::allGroups() { return List(); }

void HorizontalLayoutGroup::SetPadding(const RectOffset& padding) {
  if (padding == padding_) return;
  padding_ = padding;
  // Padding is not part of Signature, so the flag is what makes the change noticed. The same holds
  // for spacing, childAlignment and the childControl switches, which need SetDirty after a write.
  dirty_ = true;
}

float HorizontalLayoutGroup::Signature() const {
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!own) return 0;
  const glm::vec2 size = own->LocalRectInParent().size;
  // Positions enter as well, so a child moved by other code is put back.
  float sum = size.x * 3 + size.y * 7;
  int index = 1;
  ForEachRowChild(gameObject(), size, [&](const RectTransform& rt, glm::vec2 childSize) {
    // The index as a factor makes order count: widths 10 and 20 add 1 * 110 + 2 * 220 = 550,
    // swapped 1 * 220 + 2 * 110 = 440. The 23 lets even a child of size 0 at position 0 change the
    // sum when it joins or leaves.
    sum += static_cast<float>(index++) * (childSize.x * 11 + childSize.y * 13 + rt.anchoredPosition.x * 17 +
                                          rt.anchoredPosition.y * 19 + 23);
  });
  return sum;
}

bool HorizontalLayoutGroup::NeedsLayout() const { return dirty_ || Signature() != laidOutSignature_; }

glm::vec2 HorizontalLayoutGroup::preferredSize() const {
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  const glm::vec2 size = own ? own->LocalRectInParent().size : glm::vec2(0.0f);
  float width = 0, height = 0;
  int count = 0;
  ForEachRowChild(gameObject(), size, [&](const RectTransform&, glm::vec2 childSize) {
    width += childSize.x;
    height = std::max(height, childSize.y);
    ++count;
  });
  // Gaps lie only between neighbours: children 40 and 60 wide with spacing 10 and a padding of 5
  // on either side need 100 + 10 + 10 = 120.
  if (count > 1) width += spacing * static_cast<float>(count - 1);
  return {static_cast<float>(padding_.left + padding_.right) + width,
          static_cast<float>(padding_.top + padding_.bottom) + height};
}

void HorizontalLayoutGroup::SetLayout() {
  dirty_ = false;
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  const glm::vec2 size = own->LocalRectInParent().size;
  const glm::vec2 inner{size.x - static_cast<float>(padding_.left + padding_.right),
                        size.y - static_cast<float>(padding_.top + padding_.bottom)};
  int count = 0;
  // The children are counted in a walk of their own because the shared width and the row's start
  // must be known before the first child is placed.
  ForEachRowChild(gameObject(), size, [&](const RectTransform&, glm::vec2) { ++count; });
  const float gaps = count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
  // An inner width of 320 with three children and spacing 10 leaves (320 - 20) / 3 = 100 for each;
  // gaps wider than the inner width give 0 and not a negative size.
  const float sharedWidth = count > 0 ? std::max(0.0f, (inner.x - gaps) / static_cast<float>(count)) : 0.0f;
  const float childrenWidth = preferredSize().x - static_cast<float>(padding_.left + padding_.right);
  const float rowWidth = childControlWidth ? sharedWidth * static_cast<float>(count) + gaps : childrenWidth;
  const glm::vec2 share = AlignmentShare(childAlignment);
  // The free space is negative when the row is too wide: a row of 260 in 200 with share 0.5 starts
  // 30 left of the padding edge and sticks out equally on both sides.
  float x = static_cast<float>(padding_.left) + (inner.x - rowWidth) * share.x;
  ForEachRowChild(gameObject(), size, [&](RectTransform& rt, glm::vec2 childSize) {
    if (childControlWidth) childSize.x = sharedWidth;
    if (childControlHeight) childSize.y = std::max(0.0f, inner.y);
    const float top = static_cast<float>(padding_.top) + (inner.y - childSize.y) * share.y;
    rt.anchorMin = rt.anchorMax = {0, 1};
    // With both anchors on one point the anchored span is 0, so sizeDelta is the whole size.
    // childSize was measured before the anchors changed, so a stretched child keeps the size it
    // had.
    rt.sizeDelta = childSize;
    // Anchored positions grow upwards from the top-left corner, hence the minus: top 10, height 40
    // and pivot.y 0.5 give y = -(10 + 20) = -30.
    rt.anchoredPosition = {x + rt.pivot.x * childSize.x, -(top + (1 - rt.pivot.y) * childSize.y)};
    x += childSize.x + spacing;
  });
  // Taken after the children are written, since their new sizes and positions enter it; an earlier
  // value would make the next NeedsLayout report a change.
  laidOutSignature_ = Signature();
}

void HorizontalLayoutGroup::OnEngineEnabledChanged(bool enabled) {
  auto& list = List();
  if (enabled && listIndex_ < 0) {
    listIndex_ = static_cast<int>(list.size());
    list.push_back(this);
    dirty_ = true;
  } else if (!enabled && listIndex_ >= 0) {
    // The last group fills the freed slot, so removal needs no search or shifting: A, B, C without
    // A becomes C, B. When this group is itself the last, it is given its own index again, which
    // is why -1 is set at the end.
    HorizontalLayoutGroup* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
  }
}

template void ComponentRegistry::Register<HorizontalLayoutGroup>();

}  // namespace kestrune::engine
