#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string_view>
#include <utility>

#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Sources that read where objects are. Their source objects are followed through object
// references, and a source that is unset or gone leaves the value (or point) as it was.

// Source: one axis of the followed object's Position2D (z is 0), or without one of its world
// position, into the own FloatValue.
class PositionToFloatValue : public AutoSystemData<PositionToFloatValue> {
  KESTRUNE_COMPONENT(PositionToFloatValue, AutoSystemData<PositionToFloatValue>)

 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  static void DescribeFields(engine::FieldSet<PositionToFloatValue>& f);
  engine::Handle<engine::GameObject> positionSourceObject;
  Axis axis = Axis::X;

  struct Sys : SimpleSystem<PositionToFloatValue> {
    void OnUpdateInstance(PositionToFloatValue& source) override;
  };
};

// Source: one edge of the followed object's WorldRectangle into the sibling FloatValue.
class RectToFloatValue : public AutoSystemData<RectToFloatValue> {
  KESTRUNE_COMPONENT(RectToFloatValue, AutoSystemData<RectToFloatValue>)

 public:
  enum class RectValueSource { xMin = 0, xMax = 1, yMin = 2, yMax = 3 };
  static void DescribeFields(engine::FieldSet<RectToFloatValue>& f);
  engine::Handle<engine::GameObject> sourceObject;
  RectValueSource valueSource = RectValueSource::xMin;

  struct Sys : UpdateSystem {  // paired with FloatValue
    void OnUpdate() override;
  };
};

// Source: the distance between two points, each taken from its object while that is set and
// exists (so a point keeps the last position of an object that went away).
class CalculateDistance : public AutoSystemData<CalculateDistance> {
  KESTRUNE_COMPONENT(CalculateDistance, AutoSystemData<CalculateDistance>)

 public:
  static void DescribeFields(engine::FieldSet<CalculateDistance>& f);
  engine::Handle<engine::GameObject> obj1, obj2;
  glm::vec2 point1{0, 0}, point2{0, 0};

  struct Sys : UpdateSystem {  // paired with FloatValue
    void OnUpdate() override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::PositionToFloatValue::Axis> {
  using E = kestrune::PositionToFloatValue::Axis;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{{{"X", E::X}, {"Y", E::Y}, {"Z", E::Z}}};
};

template <>
struct kestrune::engine::EnumNames<kestrune::RectToFloatValue::RectValueSource> {
  using E = kestrune::RectToFloatValue::RectValueSource;
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{
      {{"xMin", E::xMin}, {"xMax", E::xMax}, {"yMin", E::yMin}, {"yMax", E::yMax}}};
};
