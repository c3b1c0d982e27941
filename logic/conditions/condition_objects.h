#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "logic/conditions/condition_system.h"

// Conditions that test one component of one object the scene names.

namespace kestrune {

// The game scene named by the GameSceneReference on its own object has finished its set-up.
class Condition_SceneFinishedPrewarming : public AutoSystemData<Condition_SceneFinishedPrewarming> {
  KESTRUNE_COMPONENT(Condition_SceneFinishedPrewarming, AutoSystemData<Condition_SceneFinishedPrewarming>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_SceneFinishedPrewarming>& f);
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_SceneFinishedPrewarming>;
};

// The ActionState on finishedObject is Idle after at least one finish.
class Condition_ActionIsFinished : public AutoSystemData<Condition_ActionIsFinished> {
  KESTRUNE_COMPONENT(Condition_ActionIsFinished, AutoSystemData<Condition_ActionIsFinished>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_ActionIsFinished>& f);
  engine::Handle<engine::GameObject> finishedObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_ActionIsFinished>;
};

// The FinishedState on finishedObject is finished.
class Condition_FinishedState : public AutoSystemData<Condition_FinishedState> {
  KESTRUNE_COMPONENT(Condition_FinishedState, AutoSystemData<Condition_FinishedState>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_FinishedState>& f);
  engine::Handle<engine::GameObject> finishedObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_FinishedState>;
};

// The GeometryShapeState on targetObject reports isInside.
class Condition_GeometryShapeIsInside : public AutoSystemData<Condition_GeometryShapeIsInside> {
  KESTRUNE_COMPONENT(Condition_GeometryShapeIsInside, AutoSystemData<Condition_GeometryShapeIsInside>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_GeometryShapeIsInside>& f);
  engine::Handle<engine::GameObject> targetObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_GeometryShapeIsInside>;
};

// group has no children; true when group is unset.
class Condition_GroupIsEmpty : public AutoSystemData<Condition_GroupIsEmpty> {
  KESTRUNE_COMPONENT(Condition_GroupIsEmpty, AutoSystemData<Condition_GroupIsEmpty>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_GroupIsEmpty>& f);
  engine::Handle<engine::GameObject> group;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_GroupIsEmpty>;
};

// Some direct child of groupObject carries a GrabbableGroup (a ragdoll).
class Condition_GroupHasRagdoll : public AutoSystemData<Condition_GroupHasRagdoll> {
  KESTRUNE_COMPONENT(Condition_GroupHasRagdoll, AutoSystemData<Condition_GroupHasRagdoll>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_GroupHasRagdoll>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_GroupHasRagdoll>;
};

// The SpawnCount on spawnerObject is 0.
class Condition_SpawningFinished : public AutoSystemData<Condition_SpawningFinished> {
  KESTRUNE_COMPONENT(Condition_SpawningFinished, AutoSystemData<Condition_SpawningFinished>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_SpawningFinished>& f);
  engine::Handle<engine::GameObject> spawnerObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_SpawningFinished>;
};

// The SpawnCount on groupObject is 0 (the same test under another field name).
class Condition_SpawnCountZero : public AutoSystemData<Condition_SpawnCountZero> {
  KESTRUNE_COMPONENT(Condition_SpawnCountZero, AutoSystemData<Condition_SpawnCountZero>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_SpawnCountZero>& f);
  engine::Handle<engine::GameObject> groupObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_SpawnCountZero>;
};

// The IntValue of sourceObject differs from lastCount, which then takes it, every frame.
class Condition_IntValueChanged : public AutoSystemData<Condition_IntValueChanged> {
  KESTRUNE_COMPONENT(Condition_IntValueChanged, AutoSystemData<Condition_IntValueChanged>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_IntValueChanged>& f);
  engine::Handle<engine::GameObject> sourceObject;
  int lastCount = 0;  // runtime
  bool Evaluate();
  using Sys = ConditionSystem<Condition_IntValueChanged>;
};

// targetObject is set and still exists.
class Condition_ObjectNotNull : public AutoSystemData<Condition_ObjectNotNull> {
  KESTRUNE_COMPONENT(Condition_ObjectNotNull, AutoSystemData<Condition_ObjectNotNull>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_ObjectNotNull>& f);
  engine::Handle<engine::GameObject> targetObject;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_ObjectNotNull>;
};

// The SlotTracker1D on slotTrackerObject has exactly this lastSlot and this currSlot.
class Condition_SlotTrackerState : public AutoSystemData<Condition_SlotTrackerState> {
  KESTRUNE_COMPONENT(Condition_SlotTrackerState, AutoSystemData<Condition_SlotTrackerState>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_SlotTrackerState>& f);
  engine::Handle<engine::GameObject> slotTrackerObject;
  int lastSlot = -2;
  int currSlot = -1;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_SlotTrackerState>;
};

}  // namespace kestrune
