#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"

namespace kestrune::engine {

// How a ContentSizeFitter sizes one axis.
enum class FitMode { Unconstrained, PreferredSize };

// Beside a HorizontalLayoutGroup: sizes the RectTransform to the group's preferred width or
// height, so that content grows with its children (a scroll view's content). Beside a Text
// (and no group): to the text's width, its lines at most `maxWidth` wide where its words allow,
// and to the height of its lines at that width (a speech bubble's text). Either way the size
// stays at least `minSize`. The size is set whenever the element is laid out; with neither
// nothing changes.
class ContentSizeFitter : public Component {
  KESTRUNE_COMPONENT(ContentSizeFitter, Component)

 public:
  static void DescribeFields(FieldSet<ContentSizeFitter>& f);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  float maxWidth = 0;  // canvas units for a text's lines; 0: no maximum
  glm::vec2 minSize{0.0f};  // canvas units

  // Sets the sizes now from the sibling group's or text's preferred size.
  void SetLayout();
};

template <>
struct EnumNames<FitMode> {
  static constexpr std::array<std::pair<std::string_view, FitMode>, 2> values{
      {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}}};
};

}  // namespace kestrune::engine
