#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"

namespace kestrune::engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Keeps its object's RectTransform at aspectRatio (width / height). WidthControlsHeight and
// HeightControlsWidth set one side from the other; FitInParent makes the largest rectangle of
// that ratio inside the parent, EnvelopeParent the smallest that covers it, both with anchors
// stretched and no offset, so the pivot places them (the middle pivot centres them). The canvas drawing fits it before each frame's drawing;
// SetAspectRatio fits it at once.
class AspectRatioFitter : public Component {
  KESTRUNE_COMPONENT(AspectRatioFitter, Component)

 public:
  static void DescribeFields(FieldSet<AspectRatioFitter>& f);

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // a ratio that is not above 0 and finite leaves the rectangle as it is

  void SetAspectRatio(float ratio);
  // Writes the sibling RectTransform for a parent rectangle of this size; nothing without one.
  void Fit(glm::vec2 parentSize);
};

template <>
struct EnumNames<AspectMode> {
  static constexpr std::array<std::pair<std::string_view, AspectMode>, 5> values{
      {{"None", AspectMode::None},
       {"WidthControlsHeight", AspectMode::WidthControlsHeight},
       {"HeightControlsWidth", AspectMode::HeightControlsWidth},
       {"FitInParent", AspectMode::FitInParent},
       {"EnvelopeParent", AspectMode::EnvelopeParent}}};
};

}  // namespace kestrune::engine
