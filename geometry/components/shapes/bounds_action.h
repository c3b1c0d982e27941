#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/update_system.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/require.h"

namespace kestrune {

// What a bounds action looks at: the resolved target, or each of its direct children.
class BoundsActionTarget : public AutoSystemData<BoundsActionTarget> {
  KESTRUNE_COMPONENT(BoundsActionTarget, AutoSystemData<BoundsActionTarget>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsActionTarget>& f);
  engine::Handle<engine::GameObject> targetObject;
  bool isGroup = false;
};

// With it only objects out on one of the selected sides qualify.
class BoundsActionFilter : public AutoSystemData<BoundsActionFilter> {
  KESTRUNE_COMPONENT(BoundsActionFilter, AutoSystemData<BoundsActionFilter>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsActionFilter>& f);
  bool outXMin = false, outXMax = false, outYMin = false, outYMax = false;
};

// One object the action skips.
class BoundsActionIgnore : public AutoSystemData<BoundsActionIgnore> {
  KESTRUNE_COMPONENT(BoundsActionIgnore, AutoSystemData<BoundsActionIgnore>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsActionIgnore>& f);
  engine::Handle<engine::GameObject> targetObject;
};

// The objects the action acted on this frame; emptied before the actions run.
class BoundsActionResults : public AutoSystemData<BoundsActionResults> {
  KESTRUNE_COMPONENT(BoundsActionResults, AutoSystemData<BoundsActionResults>)

 public:
  std::vector<engine::Handle<engine::GameObject>> results;

  struct ClearSys : SimpleSystem<BoundsActionResults> {
    void OnUpdateInstance(BoundsActionResults& c) override { c.results.clear(); }
  };
};

// On a target: set this frame by a BoundsAction_WriteState that found it out.
class BoundsStateForAction : public AutoSystemData<BoundsStateForAction> {
  KESTRUNE_COMPONENT(BoundsStateForAction, AutoSystemData<BoundsStateForAction>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsStateForAction>& f);
  bool isOutOfBoundsForAction = false;

  struct ResetSys : SimpleSystem<BoundsStateForAction> {
    void OnUpdateInstance(BoundsStateForAction& c) override { c.isOutOfBoundsForAction = false; }
  };
};

struct BoundsActionTargetUtils {
  // Scratch lists shared by every DoBoundsAction call; kept so no frame allocates once warm.
  static std::vector<engine::GameObject*>& sharedObjects();
  static std::vector<BoundsState*>& sharedStates();

  static void GetTargets(const engine::Component& component, std::vector<engine::GameObject*>& objects);
  static void GetActionObjects(const engine::Component& component,
                               const std::vector<engine::GameObject*>& objects,
                               std::vector<BoundsState*>& actionObjects);

  // Calls action(component, state) for each action object in order; an object the action
  // returns true for is appended to the component's BoundsActionResults, when it has one.
  template <class T, class F>
  static void DoBoundsAction(T& component, F&& action) {
    auto& objects = sharedObjects();
    auto& states = sharedStates();
    GetTargets(component, objects);
    GetActionObjects(component, objects, states);
    auto* results = component.gameObject().template GetComponent<BoundsActionResults>();
    for (BoundsState* state : states)
      if (action(component, *state) && results) results->results.emplace_back(&state->gameObject());
  }
};

// A bounds action that only flags the out objects.
class BoundsAction_WriteState : public AutoSystemData<BoundsAction_WriteState> {
  KESTRUNE_COMPONENT(BoundsAction_WriteState, AutoSystemData<BoundsAction_WriteState>)

 public:
  struct Sys : SimpleSystem<BoundsAction_WriteState> {
    void OnUpdateInstance(BoundsAction_WriteState& c) override;
    std::vector<engine::GameObject*> objects;
    std::vector<BoundsState*> states;
  };
};

}  // namespace kestrune
