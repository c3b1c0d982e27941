#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Hands the frame's input events to every line of the network its Fluid1DGroupTarget names, so
// line-level input (the fluid touch, the line opener) sees them. The events come from the
// object named by an InputEventSource beside this component, else from the first enabled input
// manager's object.
class CopyInputEventsToLines : public AutoSystemData<CopyInputEventsToLines> {
  KESTRUNE_COMPONENT(CopyInputEventsToLines, AutoSystemData<CopyInputEventsToLines>)

 public:
  static void DescribeFields(engine::FieldSet<CopyInputEventsToLines>&) {}

  // UpdateSystems 157: each line's InputEventCollection is replaced, in order and reusing its
  // list, by the source's events, except that an event aimed at one line of the network (its
  // target is that line or lies below it) goes to that line alone.
  struct Sys : SimpleSystem<CopyInputEventsToLines> {
    void OnUpdateInstance(CopyInputEventsToLines& copy) override;

   private:
    std::vector<const engine::GameObject*> aimedAt_;  // per source event, reused
  };
};

}  // namespace kestrune
