#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "geometry/math/circle.h"

namespace kestrune {

// Names the object whose WorldRectangle or CircleComponent is this object's shape.
class ShapeObjectReference : public AutoSystemData<ShapeObjectReference> {
  KESTRUNE_COMPONENT(ShapeObjectReference, AutoSystemData<ShapeObjectReference>)

 public:
  static void DescribeFields(engine::FieldSet<ShapeObjectReference>& f);
  engine::Handle<engine::GameObject> shapeObject;
};

// Whether this object's Position2D lies in the referenced shape. With both shapes on the shape
// object the circle decides; with neither the flag keeps its last value.
class GeometryShapeState : public AutoSystemData<GeometryShapeState> {
  KESTRUNE_COMPONENT(GeometryShapeState, AutoSystemData<GeometryShapeState>)

 public:
  static void DescribeFields(engine::FieldSet<GeometryShapeState>& f);
  bool isInside = false;
};

class GeometryShapeStateCheckRectSystem : public SimpleSystem<GeometryShapeState> {
 public:
  void OnUpdateInstance(GeometryShapeState& state) override;
};
class GeometryShapeStateCheckCircleSystem : public SimpleSystem<GeometryShapeState> {
 public:
  void OnUpdateInstance(GeometryShapeState& state) override;
};

// A world-space circle, the round counterpart of WorldRectangle.
class CircleComponent : public AutoSystemData<CircleComponent> {
  KESTRUNE_COMPONENT(CircleComponent, AutoSystemData<CircleComponent>)

 public:
  static void DescribeFields(engine::FieldSet<CircleComponent>& f);
  Circle circle;
};

// Fills the own CircleComponent from the own position and the Radius of sourceObject.
class CircleComponentFromTransformAndRadius : public AutoSystemData<CircleComponentFromTransformAndRadius> {
  KESTRUNE_COMPONENT(CircleComponentFromTransformAndRadius,
                     AutoSystemData<CircleComponentFromTransformAndRadius>)

 public:
  static void DescribeFields(engine::FieldSet<CircleComponentFromTransformAndRadius>& f);
  engine::Handle<engine::GameObject> sourceObject;

  struct Sys : SimpleSystem<CircleComponentFromTransformAndRadius> {
    void OnUpdateInstance(CircleComponentFromTransformAndRadius& c) override;
  };
};

// Copies the object's Radius into its circle collider on every enable while requireUpdate holds.
class CircleColliderRadiusFromRadius : public AutoSystemData<CircleColliderRadiusFromRadius> {
  KESTRUNE_COMPONENT(CircleColliderRadiusFromRadius, AutoSystemData<CircleColliderRadiusFromRadius>)

 public:
  static void DescribeFields(engine::FieldSet<CircleColliderRadiusFromRadius>& f);
  bool requireUpdate = true;
};

class CircleColliderRadiusFromRadiusSystem_Reactive
    : public ReactiveEnableSystem<CircleColliderRadiusFromRadius> {
 public:
  void OnEnable(CircleColliderRadiusFromRadius& c) override;
};

}  // namespace kestrune
