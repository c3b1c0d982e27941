#pragma once

#include <string>

#include "engine/core/objects/handle.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

// Per side, whether an object lies entirely outside a container rectangle, and whether it
// entered or left at the last update.
class BoundsState : public AutoSystemData<BoundsState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(BoundsState, AutoSystemData<BoundsState>)

 public:
  struct InOutState {
    bool isOut = false;
    bool lastIsOut = false;
    bool hasLeft() const { return isOut && !lastIsOut; }
    bool hasEntered() const { return lastIsOut && !isOut; }
    std::string ToString() const;
  };

  static void DescribeFields(engine::FieldSet<BoundsState>& f);
  void ResetForPooling() override;

  // The object's own extent; without one the object is the point at its world position.
  engine::Handle<WorldRectangle> cachedWorldBounds;
  // Without a container the object is never out.
  engine::Handle<WorldRectangle> containerBounds;
  InOutState stateXMin, stateXMax, stateYMin, stateYMax;
  InOutState stateX, stateY;
  InOutState state;
};

struct BoundsStateUtils {
  static void UpdateState(BoundsState& s);
  // Two updates in a row when enabled, so no side shows an edge; DisableState otherwise.
  static void ResetState(BoundsState& s);
  static void DisableState(BoundsState& s);
};

class BoundsStateReactiveEnableSystem : public ReactiveEnableSystem<BoundsState> {
 public:
  void OnEnable(BoundsState& s) override;
};
class BoundsStateReactiveDisableSystem : public ReactiveDisableSystem<BoundsState> {
 public:
  void OnDisable(BoundsState& s) override { BoundsStateUtils::DisableState(s); }
};
class BoundsStateUpdateSystem : public SimpleSystem<BoundsState> {
 public:
  void OnUpdateInstance(BoundsState& s) override { BoundsStateUtils::UpdateState(s); }
};

// Takes the container from the nearest WorldRectangle at or above the parent.
class BoundsStateGetContainerFromParent : public AutoSystemData<BoundsStateGetContainerFromParent> {
  KESTRUNE_COMPONENT(BoundsStateGetContainerFromParent, AutoSystemData<BoundsStateGetContainerFromParent>)

 public:
  struct ReactiveSys : ReactiveEnableSystem<BoundsStateGetContainerFromParent> {
    void OnEnable(BoundsStateGetContainerFromParent& c) override;
  };
  struct UpdateSys : SimpleSystem<BoundsStateGetContainerFromParent> {
    void OnUpdateInstance(BoundsStateGetContainerFromParent& c) override;
  };
};

struct BoundsStateGetContainerFromParentUtils {
  static void GetContainerBoundsFromParent(BoundsStateGetContainerFromParent& c);
};

// Every frame, makes rectObject's WorldRectangle the container of each direct child of
// groupObject (no reset, so the next update may show an edge).
class BoundsStateSetContainer : public AutoSystemData<BoundsStateSetContainer> {
  KESTRUNE_COMPONENT(BoundsStateSetContainer, AutoSystemData<BoundsStateSetContainer>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsStateSetContainer>& f);
  engine::Handle<engine::GameObject> rectObject;
  engine::Handle<engine::GameObject> groupObject;

  struct Sys : SimpleSystem<BoundsStateSetContainer> {
    void OnUpdateInstance(BoundsStateSetContainer& c) override;
  };
};

}  // namespace kestrune
