#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The diver steered by the child's finger; a selector keeps it enabled on one diver only. While
// the finger holds farther than minDist from the body, the body is kinematic and pulled toward
// the finger; otherwise it is dynamic and coasts.
class DiveControlledCharacter : public AutoSystemData<DiveControlledCharacter> {
  KESTRUNE_COMPONENT(DiveControlledCharacter, AutoSystemData<DiveControlledCharacter>)

 public:
  static void DescribeFields(engine::FieldSet<DiveControlledCharacter>& f);
  bool floatingThisFrame = false;  // skip the next frame
  float minDist = 1.8f;            // world units

  // Reads the diver's ten components: this one, its movement target, animation state, slowdown,
  // the four hole components, its rigid body and its force multiplier.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
  // Skips the first frame and switches the diver's hole tests on.
  struct ReactiveEnableSys : ReactiveEnableSystem<DiveControlledCharacter> {
    void OnEnable(DiveControlledCharacter& control) override;
  };
  // Both wishes off, the body dynamic again.
  struct ReactiveDisableSys : ReactiveDisableSystem<DiveControlledCharacter> {
    void OnDisable(DiveControlledCharacter& control) override;
  };
};

// Makes the first child of targetGroupObject the steered diver.
class DiveControlledCharacterSelector : public AutoSystemData<DiveControlledCharacterSelector> {
  KESTRUNE_COMPONENT(DiveControlledCharacterSelector, AutoSystemData<DiveControlledCharacterSelector>)

 public:
  static void DescribeFields(engine::FieldSet<DiveControlledCharacterSelector>& f);
  engine::Handle<engine::GameObject> targetGroupObject;
  engine::Handle<engine::GameObject> diveCharacter;  // steered now, or none

  struct UpdateSys : SimpleSystem<DiveControlledCharacterSelector> {
    void OnUpdateInstance(DiveControlledCharacterSelector& selector) override;
  };
  // A disabled selector steers nobody.
  struct ReactiveSys : ReactiveDisableSystem<DiveControlledCharacterSelector> {
    void OnDisable(DiveControlledCharacterSelector& selector) override;
  };
  // Disables the old diver's control (when it still exists) and enables the new one's.
  static void Select(DiveControlledCharacterSelector& selector, engine::GameObject* diver);
};

// Each frame, the steered diver of the group gets no drag and no group forces; the others drag 3
// and the full group forces.
class DiveControlledLinePhysics : public AutoSystemData<DiveControlledLinePhysics> {
  KESTRUNE_COMPONENT(DiveControlledLinePhysics, AutoSystemData<DiveControlledLinePhysics>)

 public:
  static constexpr float kSteeredDrag = 0, kOtherDrag = 3;
  static void DescribeFields(engine::FieldSet<DiveControlledLinePhysics>& f);
  engine::Handle<engine::GameObject> targetGroupObject;

  struct Sys : SimpleSystem<DiveControlledLinePhysics> {
    void OnUpdateInstance(DiveControlledLinePhysics& tuning) override;
  };
};

// How far a diver has climbed: progress grows by each rise over `distance`, never falls.
class DiveProgress : public AutoSystemData<DiveProgress> {
  KESTRUNE_COMPONENT(DiveProgress, AutoSystemData<DiveProgress>)

 public:
  static void DescribeFields(engine::FieldSet<DiveProgress>& f);
  engine::Handle<engine::GameObject> characterReferenceObject;  // the diver, or an ObjectReference to it
  float distance = 200;                                         // world units of climb for full progress
  bool initialized = false;
  float lastPos = 0;
  float progress = 0;  // 0..1
  bool isMovingUp = false;

  struct Sys : SimpleSystem<DiveProgress> {
    void OnUpdateInstance(DiveProgress& dive) override;
  };
};

}  // namespace kestrune
