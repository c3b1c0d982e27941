#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "logic/conditions/condition_system.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/swim_reactions.h"

namespace kestrune {

// The swimmers on group and its active descendants number at least minCount; with requireAll,
// every one of them is also in state.
class Condition_FromSwimState : public AutoSystemData<Condition_FromSwimState> {
  KESTRUNE_COMPONENT(Condition_FromSwimState, AutoSystemData<Condition_FromSwimState>)

 public:
  static void DescribeFields(engine::FieldSet<Condition_FromSwimState>& f);
  engine::Handle<engine::GameObject> group;
  int minCount = 1;
  bool requireAll = true;
  SwimCharacterState::State state = SwimCharacterState::State::Diving;
  bool Evaluate() const;
  using Sys = ConditionSystem<Condition_FromSwimState>;  // UpdateSystems 317
};

// Consumer: the down force on group takes activeSettings while the bool holds, else
// inactiveSettings, copied whole every frame.
class GameplayConditionToVortexDownForce : public AutoSystemData<GameplayConditionToVortexDownForce> {
  KESTRUNE_COMPONENT(GameplayConditionToVortexDownForce, AutoSystemData<GameplayConditionToVortexDownForce>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionToVortexDownForce>& f);
  engine::Handle<engine::GameObject> group;  // carries the SwimCharacterDownForce
  SwimCharacterDownForce::Settings activeSettings;
  SwimCharacterDownForce::Settings inactiveSettings;

  // UpdateSystems 334.
  struct Sys : SimpleSystem<GameplayConditionToVortexDownForce> {
    void OnUpdateInstance(GameplayConditionToVortexDownForce& node) override;
  };
};

}  // namespace kestrune
