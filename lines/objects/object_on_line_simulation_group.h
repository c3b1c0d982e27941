#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class ObjectOnLine;
class PhysicsBody1D;

// Every object touching a line: its own, and those of its open neighbours, with positions in
// this line's coordinates, sorted by position. Drives the 1D contacts, the pressure and bulges.
class ObjectOnLineSimulationGroup : public AutoSystemData<ObjectOnLineSimulationGroup> {
  KESTRUNE_COMPONENT(ObjectOnLineSimulationGroup, AutoSystemData<ObjectOnLineSimulationGroup>)

 public:
  struct Item {
    engine::GameObject* itemObject = nullptr;  // valid for the tick or frame it was rebuilt in
    float offset = 0;          // added to the object's 1D position for this line's coordinates
    float position = 0;        // offset + body position
    float influence = 0;       // the object's share of corrections on this line
    float influenceOnLine = 0; // 0..1: how much the object lies on this line
    ObjectOnLine* objectOnLine = nullptr;
    PhysicsBody1D* body = nullptr;
  };

  ObjectOnLineSimulationGroup() { touchingObjects.reserve(32); }
  static void DescribeFields(engine::FieldSet<ObjectOnLineSimulationGroup>&) {}
  std::vector<Item> touchingObjects;

  // PhysicsSystems 2 and UpdateSystems 166: rebuilds every group. An object is listed on its
  // line (offset 0), on its open outputs (offset -L) and on its open inputs (offset + their
  // length); influenceOnLine falls from 1 at an end to 0 five units beyond it, and influence
  // shares it out over the groups. Items are sorted stably by position, so equal positions keep
  // the order they were listed in and contacts repeat from run to run.
  struct UpdateSimulationGroupsSys : UpdateSystem {
    void OnUpdate() override;
  };

  static constexpr float kReach = 5;  // units beyond an end that an object still touches a line
};

}  // namespace kestrune
