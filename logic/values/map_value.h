#pragma once

#include "engine/core/files/animation_curve.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Own value := the sibling ValueMappingComponent's clamped map of the input object's value.
class MapValue : public AutoSystemData<MapValue> {
  KESTRUNE_COMPONENT(MapValue, AutoSystemData<MapValue>)

 public:
  static void DescribeFields(engine::FieldSet<MapValue>& f);
  engine::Handle<engine::GameObject> inputObject;

  // UpdateSystems 104; nodes without a ValueMappingComponent are skipped.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Own FloatValue := the curve at the FloatValue of the input object (followed through object
// references); own IntValue := that rounded, halves to even.
class MapValueWithCurve : public AutoSystemData<MapValueWithCurve> {
  KESTRUNE_COMPONENT(MapValueWithCurve, AutoSystemData<MapValueWithCurve>)

 public:
  static void DescribeFields(engine::FieldSet<MapValueWithCurve>& f);
  engine::Handle<engine::GameObject> inputObject;
  engine::AnimationCurve curve;

  // UpdateSystems 105.
  struct Sys : SimpleSystem<MapValueWithCurve> {
    void OnUpdateInstance(MapValueWithCurve& node) override;
  };
};

}  // namespace kestrune
