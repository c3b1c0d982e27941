#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "input/handles/input_event.h"

namespace kestrune {

// Names the object whose InputEventCollection a scheme on the same object reads instead of the
// first input manager's.
class InputEventSource : public engine::Component {
  KESTRUNE_COMPONENT(InputEventSource, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<InputEventSource>& f);
  engine::Handle<engine::GameObject> eventSourceObject;
};

// Base of every input reaction. Each derived scheme registers as InputScheme, so one system runs
// them all, once per frame. The default OnUpdate hands each event of the frame's source
// collection, in order, to HandleInputEvent; a scheme overrides either or both.
class InputScheme : public AutoSystemData<InputScheme> {
  KESTRUNE_COMPONENT(InputScheme, AutoSystemData<InputScheme>)

 public:
  virtual void OnUpdate();
  virtual void HandleInputEvent(const InputEventData& e) { (void)e; }

  // The object whose events this scheme reads: its InputEventSource's object, else the first
  // enabled input manager's object, else null.
  engine::GameObject* EventSourceObject() const;
};

// UpdateSystems 132: every enabled scheme's OnUpdate, in registry order.
class InputSchemeSystem : public SimpleSystem<InputScheme> {
 public:
  void OnUpdateInstance(InputScheme& scheme) override { scheme.OnUpdate(); }
};

}  // namespace kestrune
