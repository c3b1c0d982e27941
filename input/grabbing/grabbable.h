#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "input/handles/input_handle_state.h"

// Objects that pointers can grab and hold until their press ends, and groups of them.

namespace kestrune {

class Grabbable : public AutoSystemData<Grabbable> {
  KESTRUNE_COMPONENT(Grabbable, AutoSystemData<Grabbable>)

 public:
  static void DescribeFields(engine::FieldSet<Grabbable>& f);
  // Handle objects holding this object, in the order they grabbed it.
  std::vector<engine::Handle<engine::GameObject>> grabbingHandles;
  bool grabEnabled = true;
  bool grabOnPressed = true;  // a held pointer moving onto the object grabs it
  bool isGrabbed = false;     // some handle holds it; settled once per frame

  // The object exists, carries an enabled-to-grab Grabbable (and, with `onPressed`, grabs on press).
  static Grabbable* GrabbableOf(engine::GameObject* object, bool onPressed);

};

// A set of grabbables that belong together (the parts of a ragdoll).
class GrabbableGroup : public AutoSystemData<GrabbableGroup> {
  KESTRUNE_COMPONENT(GrabbableGroup, AutoSystemData<GrabbableGroup>)

 public:
  static void DescribeFields(engine::FieldSet<GrabbableGroup>& f);
  std::vector<engine::Handle<Grabbable>> grabbables;
  bool isAnyGrabbed = false;
};

// The grab events of each handle: starting a grab on the object under a pressed pointer,
// continuing it while the press lasts and ending it with the press.
class InputHandleGenerateGrabEventsSystem : public SimpleSystem<InputHandleEventGenerator> {
 public:
  void OnUpdateInstance(InputHandleEventGenerator& generator) override;
};

class UpdateGrabbableSystem : public SimpleSystem<Grabbable> {
 public:
  void OnUpdateInstance(Grabbable& grabbable) override;
};

class UpdateGrabbableGroupSystem : public SimpleSystem<GrabbableGroup> {
 public:
  void OnUpdateInstance(GrabbableGroup& group) override;
};

// Drops the handles whose grab ended this frame.
class CleanupReleasedGrabbablesSystem : public SimpleSystem<Grabbable> {
 public:
  void OnUpdateInstance(Grabbable& grabbable) override;
};

// A handle whose grab ended this frame holds nothing from now on.
class ResetGrabbedStateAfterRelease : public SimpleSystem<InputHandleGrabState> {
 public:
  void OnUpdateInstance(InputHandleGrabState& state) override;
};

// A disabled grabbable is held by no one, and its physical grab ends with it.
class ReactiveCleanupReleasedGrabbablesSystem : public ReactiveDisableSystem<Grabbable> {
 public:
  void OnDisable(Grabbable& grabbable) override;
};

}  // namespace kestrune
