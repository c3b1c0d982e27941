#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class PhysicsBody1D;

// An object whose place is one number: its 1D position (Position1D, or the PhysicsBody1D that
// writes it) along lineObject, 0 at the line's start. Plain data here, low in the stack, so the
// one-dimensional physics can group and collide objects by their lines.
class ObjectOnLine : public AutoSystemData<ObjectOnLine> {
  KESTRUNE_COMPONENT(ObjectOnLine, AutoSystemData<ObjectOnLine>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectOnLine>& f);
  engine::Handle<engine::GameObject> lineObject;
  float totalOverlap = 0;  // sum of the object's influenceOnLine over the groups that list it

  // The systems are built above the lines and the 1D bodies (lines/objects).
  // UpdateSystems 165: appends the object to the mainObjects of its line, when it has one.
  struct AddToGroupSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 283, with Position1D: the world position becomes the line point.
  struct TransformSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 284, with Position2D: x and y of the world position.
  struct TransformApplyToPos2DSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Every object touching a line: its own objects and those of open neighbour lines within reach,
// in this line's coordinates, sorted by position. Rebuilt every physics tick and every frame.
class ObjectOnLineSimulationGroup : public AutoSystemData<ObjectOnLineSimulationGroup> {
  KESTRUNE_COMPONENT(ObjectOnLineSimulationGroup, AutoSystemData<ObjectOnLineSimulationGroup>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectOnLineSimulationGroup>&) {}
  ObjectOnLineSimulationGroup() { touchingObjects.reserve(32); }

  // The pointers are valid for the tick or frame the group was rebuilt in.
  struct Item {
    engine::GameObject* itemObject = nullptr;
    float offset = 0;           // added to the object's own 1D position: 0 on its own line
    float position = 0;         // offset + the object's body position
    float influence = 0;        // the object's share of corrections on this line
    float influenceOnLine = 0;  // 0..1: how much the object lies on this line
    ObjectOnLine* objectOnLine = nullptr;
    PhysicsBody1D* body = nullptr;
  };
  std::vector<Item> touchingObjects;

  // PhysicsSystems 2 and UpdateSystems 166 (lines/objects): rebuilds every group. An object is
  // listed on its line (offset 0), on its open outputs (offset -L) and on its open inputs
  // (offset + their length); influenceOnLine falls from 1 at an end to 0 kReach units beyond it,
  // and influence shares it out over the groups. Items are sorted stably by position, so equal
  // positions keep the order they were listed in and contacts repeat from run to run.
  struct UpdateSimulationGroupsSys : UpdateSystem {
    void OnUpdate() override;
  };
  static constexpr float kReach = 5;  // units beyond an end that an object still touches a line
};

}  // namespace kestrune
