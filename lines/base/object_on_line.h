#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// An object whose place is one number: its 1D position (Position1D, or the PhysicsBody1D that
// writes it) along lineObject, 0 at the line's start. Plain data here, low in the stack, so the
// one-dimensional physics can group and collide objects by their lines.
class ObjectOnLine : public AutoSystemData<ObjectOnLine> {
  KESTRUNE_COMPONENT(ObjectOnLine, AutoSystemData<ObjectOnLine>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectOnLine>& f);
  engine::Handle<engine::GameObject> lineObject;
  float totalOverlap = 0;  // sum of the object's influenceOnLine over the groups that list it
};

// Every object touching a line: its own objects and those of open neighbour lines within reach,
// in this line's coordinates, sorted by position. Rebuilt every physics tick and every frame.
class ObjectOnLineSimulationGroup : public AutoSystemData<ObjectOnLineSimulationGroup> {
  KESTRUNE_COMPONENT(ObjectOnLineSimulationGroup, AutoSystemData<ObjectOnLineSimulationGroup>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectOnLineSimulationGroup>&) {}
  ObjectOnLineSimulationGroup() { touchingObjects.reserve(32); }

  struct Item {
    engine::Handle<engine::GameObject> itemObject;
    float offset = 0;           // added to the object's own 1D position: 0 on its own line
    float position = 0;         // offset + the object's body position
    float influence = 0;        // the object's share of corrections on this line
    float influenceOnLine = 0;  // 0..1: how much the object lies on this line
  };
  std::vector<Item> touchingObjects;
};

}  // namespace kestrune
