#pragma once

#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/ui/text/text.h"

namespace kestrune::engine {

// Distances from the edges of a rectangle inwards, in canvas units.
struct RectOffset {
  static void DescribeFields(FieldSet<RectOffset>& f);
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

// On a RectTransform: stands its active children (those with a RectTransform) in a row from
// left to right, `padding` inside its rectangle and `spacing` apart. The row sits in the inner
// rectangle by `childAlignment` (horizontally when it is narrower, vertically per child). With
// childControlHeight each child takes the inner height; with childControlWidth the children
// share the inner width equally. Children get top-left anchors, so their place is their
// anchoredPosition. The layout is made again before the next hit test or drawing once it is
// dirty: when enabled, when SetPadding or SetDirty is called, or when the row's active
// children, their sizes or the group's own size changed; LayoutRebuilder rebuilds at once.
class HorizontalLayoutGroup : public Component {
  KESTRUNE_COMPONENT(HorizontalLayoutGroup, Component)

 public:
  ~HorizontalLayoutGroup() override;
  static void DescribeFields(FieldSet<HorizontalLayoutGroup>& f);

  float spacing = 0;  // canvas units between neighbours
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;

  const RectOffset& padding() const { return padding_; }
  // Marks the layout dirty when the padding changes.
  void SetPadding(const RectOffset& padding);
  void SetDirty() { dirty_ = true; }
  // Dirty, or its row or own size changed since the last layout.
  bool NeedsLayout() const;

  // The width and height the row needs: padding, the children's widths and spacing; the
  // tallest child.
  glm::vec2 preferredSize() const;
  // Places the children in the group's rectangle now.
  void SetLayout();

  // The enabled groups, in no particular order.
  static const std::vector<HorizontalLayoutGroup*>& allGroups();

 protected:
  void OnEngineEnabledChanged(bool enabled) override;

 private:
  // What the last layout was made from, to notice changes without a notification.
  float Signature() const;

  RectOffset padding_;
  bool dirty_ = true;
  float laidOutSignature_ = -1;
  int listIndex_ = -1;
};

}  // namespace kestrune::engine
