#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// A map from an input range onto an output range.
struct ValueMapping {
  FloatRange inputRange{0, 1};
  FloatRange outputRange{0, 1};

  ValueMapping() = default;
  ValueMapping(float inputStart, float inputEnd, float outputStart, float outputEnd)
      : inputRange(inputStart, inputEnd), outputRange(outputStart, outputEnd) {}

  static void DescribeFields(engine::FieldSet<ValueMapping>& f);
};

struct MappedValueUtil {
  // value's place in the input range, clamped to 0..1 (0 for an empty input range), carried
  // onto the output range.
  static float MapClamped(const ValueMapping& mapping, float value);
};

// The mapping MapValue uses.
class ValueMappingComponent : public AutoSystemData<ValueMappingComponent> {
  KESTRUNE_COMPONENT(ValueMappingComponent, AutoSystemData<ValueMappingComponent>)

 public:
  static void DescribeFields(engine::FieldSet<ValueMappingComponent>& f);
  ValueMapping valueMapping;
};

// Value objects that overwrite the bounds of the sibling ValueMappingComponent each frame; an
// unset one leaves its bound alone.
class ValueMappingComponentSource : public AutoSystemData<ValueMappingComponentSource> {
  KESTRUNE_COMPONENT(ValueMappingComponentSource, AutoSystemData<ValueMappingComponentSource>)

 public:
  static void DescribeFields(engine::FieldSet<ValueMappingComponentSource>& f);
  engine::Handle<engine::GameObject> inputMinObject;
  engine::Handle<engine::GameObject> inputMaxObject;
  engine::Handle<engine::GameObject> outputMinObject;
  engine::Handle<engine::GameObject> outputMaxObject;

  // UpdateSystems 103; nodes without a ValueMappingComponent are skipped.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
