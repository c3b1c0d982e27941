#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/handle.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Copies the own Position2D into targetObject's.
class SetPosition2D : public AutoSystemData<SetPosition2D> {
  KESTRUNE_COMPONENT(SetPosition2D, AutoSystemData<SetPosition2D>)

 public:
  static void DescribeFields(engine::FieldSet<SetPosition2D>& f);
  engine::Handle<engine::GameObject> targetObject;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Places the object at a normalised point (clamped to the rectangle) of rectangleObject's
// WorldRectangle; an own Position2D is added as an offset.
class SetPositionInRectangle : public AutoSystemData<SetPositionInRectangle> {
  KESTRUNE_COMPONENT(SetPositionInRectangle, AutoSystemData<SetPositionInRectangle>)

 public:
  static void DescribeFields(engine::FieldSet<SetPositionInRectangle>& f);
  glm::vec2 normalizedPosition{0.5f, 0.5f};
  engine::Handle<engine::GameObject> rectangleObject;

  struct Sys : SimpleSystem<SetPositionInRectangle> {
    void OnUpdateInstance(SetPositionInRectangle& c) override;
  };
};

// Position2D = the vector of angle (degrees) and magnitude.
class AngleMagnitudeToPosition2D : public AutoSystemData<AngleMagnitudeToPosition2D> {
  KESTRUNE_COMPONENT(AngleMagnitudeToPosition2D, AutoSystemData<AngleMagnitudeToPosition2D>)

 public:
  static void DescribeFields(engine::FieldSet<AngleMagnitudeToPosition2D>& f);
  float angle = 0;
  float magnitude = 1;

  struct Sys : SimpleSystem<AngleMagnitudeToPosition2D> {
    void OnUpdateInstance(AngleMagnitudeToPosition2D& c) override;
  };
};

// Stores the angle of directionObject's Direction2D, relative to the first camera's roll, in
// the saved state of this object's game scene.
class SaveOutputAngleFromDirection2D : public AutoSystemData<SaveOutputAngleFromDirection2D> {
  KESTRUNE_COMPONENT(SaveOutputAngleFromDirection2D, AutoSystemData<SaveOutputAngleFromDirection2D>)

 public:
  static void DescribeFields(engine::FieldSet<SaveOutputAngleFromDirection2D>& f);
  engine::Handle<engine::GameObject> directionObject;

  struct Sys : SimpleSystem<SaveOutputAngleFromDirection2D> {
    void OnUpdateInstance(SaveOutputAngleFromDirection2D& c) override;
  };
};

// The size of an object's content, read when fitting it to the screen.
class Size : public engine::Component {
  KESTRUNE_COMPONENT(Size, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<Size>& f);
  glm::vec2 size{0, 0};
};

// The range of the radius given on every enable.
class RandomizedRadius : public AutoSystemData<RandomizedRadius> {
  KESTRUNE_COMPONENT(RandomizedRadius, AutoSystemData<RandomizedRadius>)

 public:
  static void DescribeFields(engine::FieldSet<RandomizedRadius>& f);
  float minRadius = 1;
  float maxRadius = 2;
};

class RandomizeRadiusSystem_Reactive : public ReactiveEnableSystem<RandomizedRadius> {
 public:
  void OnEnable(RandomizedRadius& c) override;
};

}  // namespace kestrune
