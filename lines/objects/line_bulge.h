#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/files/animation_curve.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// The profile of a bulge: widths (at value 1 the object's pressureWidth) by the offset along the
// line from the object. A file {"pressureCurve": {"keys": [...]}}; the curve needs a key.
struct LineBulgeCurve {
  static constexpr int kSamples = 32;
  engine::AnimationCurve pressureCurve;
  std::array<float, kSamples> pressureCurveSampled{};  // at even times from the first key to the last
  FloatRange pressureCurveRange;                        // the first key's time to the last key's

  // The default ease from (0, 0) to (1, 1), sampled.
  LineBulgeCurve();
  void Sample();
  float Read(float offset) const;  // the sampled curve at an offset along the line
  static std::shared_ptr<LineBulgeCurve> LoadAsset(const std::string& path);
};

// Widens (Max), narrows (Min) or thickens (Add) the line it rides on around the object.
class LineBulgeObject : public AutoSystemData<LineBulgeObject> {
  KESTRUNE_COMPONENT(LineBulgeObject, AutoSystemData<LineBulgeObject>)

 public:
  enum class Mode : std::int32_t { Max = 0, Min = 1, Add = 2 };
  static void DescribeFields(engine::FieldSet<LineBulgeObject>& f);
  engine::AssetRef<LineBulgeCurve> pressureCurveAsset;
  float pressureWidth = 3;  // world units at curve value 1
  Mode mode = Mode::Max;
};

// UpdateSystems 173, lines with ObjectOnLineSimulationGroup, LinePositions, LineLength and
// LineWidth: the bulges of the group's objects are merged into the widths one object after
// another in the group's order; the points of one merge are spread over the workers.
struct ObjectOnLineBulgeSystem_Update : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::LineBulgeObject::Mode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::LineBulgeObject::Mode>, 3> values{
      {{"Max", kestrune::LineBulgeObject::Mode::Max},
       {"Min", kestrune::LineBulgeObject::Mode::Min},
       {"Add", kestrune::LineBulgeObject::Mode::Add}}};
};
