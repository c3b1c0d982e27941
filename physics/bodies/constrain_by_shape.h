#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Keeps an object inside the WorldRectangle or CircleComponent on shapeObject by moving it (a
// hard constraint). The moved object is the ConstrainTarget's targetObject when the object has
// a ConstrainTarget, else the object itself.
class ConstrainByShape : public AutoSystemData<ConstrainByShape> {
  KESTRUNE_COMPONENT(ConstrainByShape, AutoSystemData<ConstrainByShape>)

 public:
  static void DescribeFields(engine::FieldSet<ConstrainByShape>& f);
  engine::Handle<engine::GameObject> shapeObject;

  // The object's box (its PaddingComponent around its position) is kept inside the rectangle;
  // z is kept.
  struct ConstrainByRectangleSystem : SimpleSystem<ConstrainByShape> {
    void OnUpdateInstance(ConstrainByShape& c) override;
  };
  // A position on or outside the circle moves onto it; z becomes 0.
  struct ConstrainByCircleSystem : SimpleSystem<ConstrainByShape> {
    void OnUpdateInstance(ConstrainByShape& c) override;
  };
};

class ConstrainTarget : public AutoSystemData<ConstrainTarget> {
  KESTRUNE_COMPONENT(ConstrainTarget, AutoSystemData<ConstrainTarget>)

 public:
  static void DescribeFields(engine::FieldSet<ConstrainTarget>& f);
  engine::Handle<engine::GameObject> targetObject;  // moved instead of the constraint's object
};

// Which sides of the rectangle bind. Only the sides set true bind: with this component and all
// four false (the defaults) every side is open and the rectangle constrains nothing. Without
// the component every side binds.
class ConstrainByShapeRectSettings : public AutoSystemData<ConstrainByShapeRectSettings> {
  KESTRUNE_COMPONENT(ConstrainByShapeRectSettings, AutoSystemData<ConstrainByShapeRectSettings>)

 public:
  static void DescribeFields(engine::FieldSet<ConstrainByShapeRectSettings>& f);
  bool constrainMinX = false;
  bool constrainMaxX = false;
  bool constrainMinY = false;
  bool constrainMaxY = false;
};

}  // namespace kestrune
