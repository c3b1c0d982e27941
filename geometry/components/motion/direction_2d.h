#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/platform/enum_names.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A direction in the plane; not normalised here.
class Direction2D : public AutoSystemData<Direction2D> {
  KESTRUNE_COMPONENT(Direction2D, AutoSystemData<Direction2D>)

 public:
  static void DescribeFields(engine::FieldSet<Direction2D>& f);
  glm::vec2 direction{1, 0};
};

// Feeds the object's Direction2D from one of its transform's world axes.
class Direction2DFromTransform : public AutoSystemData<Direction2DFromTransform> {
  KESTRUNE_COMPONENT(Direction2DFromTransform, AutoSystemData<Direction2DFromTransform>)

 public:
  enum class SourceAxis : std::int32_t { X = 0, Y = 1 };  // the right axis, the up axis
  static void DescribeFields(engine::FieldSet<Direction2DFromTransform>& f);
  SourceAxis sourceAxis = SourceAxis::X;
};

struct Direction2DFromTransformUtils {
  static void UpdateDirFromTransform(const Direction2DFromTransform& source, Direction2D& target);
};

class Direction2DFromTransformReactiveSystem : public ReactiveEnableSystem<Direction2DFromTransform> {
 public:
  void OnEnable(Direction2DFromTransform& source) override;
};
class Direction2DFromTransformUpdateSystem : public SimpleSystem<Direction2DFromTransform> {
 public:
  void OnUpdateInstance(Direction2DFromTransform& source) override;
};

// A rotation about z in degrees, written into the transform every frame.
class Rotation2D : public AutoSystemData<Rotation2D> {
  KESTRUNE_COMPONENT(Rotation2D, AutoSystemData<Rotation2D>)

 public:
  static void DescribeFields(engine::FieldSet<Rotation2D>& f);
  float rotation = 0;
};

struct Rotation2DUtils {
  // Sets the rotation and, at once, the transform's world rotation.
  static void ResetRotation(Rotation2D& target, float rot);
};

class Rotation2DToTransformSystem : public SimpleSystem<Rotation2D> {
 public:
  void OnUpdateInstance(Rotation2D& r) override;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::Direction2DFromTransform::SourceAxis> {
  static constexpr std::array<std::pair<std::string_view, kestrune::Direction2DFromTransform::SourceAxis>, 2>
      values{{{"X", kestrune::Direction2DFromTransform::SourceAxis::X},
              {"Y", kestrune::Direction2DFromTransform::SourceAxis::Y}}};
};
