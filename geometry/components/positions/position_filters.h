#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "geometry/math/circle.h"

namespace kestrune {

// Which side of the shape filters survives; without this component, DiscardOutside.
class PositionFilter_Mode : public AutoSystemData<PositionFilter_Mode> {
  KESTRUNE_COMPONENT(PositionFilter_Mode, AutoSystemData<PositionFilter_Mode>)

 public:
  enum class Mode : std::int32_t {
    KeepOutside = 0,     // points inside the shape are dropped
    DiscardOutside = 1,  // points outside the shape are dropped
  };
  static void DescribeFields(engine::FieldSet<PositionFilter_Mode>& f);
  Mode mode = Mode::DiscardOutside;
};

// Filters generated points by the WorldRectangle of rectangleObject (minimum-inclusive,
// maximum-exclusive).
class PositionFilter_VisualRect : public AutoSystemData<PositionFilter_VisualRect> {
  KESTRUNE_COMPONENT(PositionFilter_VisualRect, AutoSystemData<PositionFilter_VisualRect>)

 public:
  static void DescribeFields(engine::FieldSet<PositionFilter_VisualRect>& f);
  engine::Handle<engine::GameObject> rectangleObject;
};

// Filters generated points by a world circle (the rim is outside).
class PositionFilter_WorldCircle : public AutoSystemData<PositionFilter_WorldCircle> {
  KESTRUNE_COMPONENT(PositionFilter_WorldCircle, AutoSystemData<PositionFilter_WorldCircle>)

 public:
  static void DescribeFields(engine::FieldSet<PositionFilter_WorldCircle>& f);
  Circle circle;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::PositionFilter_Mode::Mode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::PositionFilter_Mode::Mode>, 2> values{
      {{"KeepOutside", kestrune::PositionFilter_Mode::Mode::KeepOutside},
       {"DiscardOutside", kestrune::PositionFilter_Mode::Mode::DiscardOutside}}};
};
