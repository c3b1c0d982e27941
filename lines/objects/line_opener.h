#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// A body that digs a closed channel open: the channel is drawn full behind it and fades out over
// minDist ahead of it; once it is near the end (its SpringTargetToLastCharacter's stickyReached)
// the channel's output opens and the opener stops colliding with the kids.
class LineOpener : public AutoSystemData<LineOpener> {
  KESTRUNE_COMPONENT(LineOpener, AutoSystemData<LineOpener>)

 public:
  static void DescribeFields(engine::FieldSet<LineOpener>& f);
  engine::Handle<engine::GameObject> targetLineObject;  // the channel to open
  float minDist = 10;  // units of fade ahead of the opener; more than 0 (the fade divides by it)

  // UpdateSystems 163, with ObjectOnLine: the opener rides its target channel.
  struct SetReferencesSys : UpdateSystem {
    void OnUpdate() override;
  };
  // UpdateSystems 169, with PhysicsBody1D, SpringTargetToLastCharacter and PhysicsCollider1D.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Drags the opener along its channel with a touch pressed near the line ahead of it.
class LineOpenerInput : public AutoSystemData<LineOpenerInput> {
  KESTRUNE_COMPONENT(LineOpenerInput, AutoSystemData<LineOpenerInput>)

 public:
  static void DescribeFields(engine::FieldSet<LineOpenerInput>& f);
  float maxInputDistForward = 10;  // a touch farther ahead of the opener does nothing
  float inputFadeBack = 10;        // a touch behind the opener fades to nothing over this
  FloatRange normalDistanceFromLineRange{5, 3};  // a touch's distance from the line: no drag, full drag

  // UpdateSystems 168, with LineOpener and PhysicsBody1D, while the channel is still closed.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
  // The share of the touch's speed given to the opener: by the touch's distance from the line
  // and by `ahead`, its place along the line minus the opener's.
  static float Weight(const LineOpenerInput& input, float distanceFromLine, float ahead);
};

}  // namespace kestrune
