#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The slot number of the object's Position1D in slots of `width` world units.
class SlotTracker1D : public AutoSystemData<SlotTracker1D> {
  KESTRUNE_COMPONENT(SlotTracker1D, AutoSystemData<SlotTracker1D>)

 public:
  static void DescribeFields(engine::FieldSet<SlotTracker1D>& f);
  float width = 0;  // must be finite and not 0 for a slot to be computed
  int currSlot = 0;
  int lastSlot = 0;
  bool warnedBadWidth = false;  // a bad width is reported once per tracker

  struct Sys : SimpleSystem<SlotTracker1D> {
    void OnUpdateInstance(SlotTracker1D& c) override;
  };
};

struct SlotTracker1DUtils {
  // position / width rounded to the nearest integer, halves to the even one, saturated to the
  // int range; false for a width of 0 or not finite, or a quotient that is not finite.
  static bool SlotOf(float position, float width, int& slot);
};

// Takes the slot width from the width of boundsObject's WorldRectangle.
class BoundsToSlotTracker1D : public AutoSystemData<BoundsToSlotTracker1D> {
  KESTRUNE_COMPONENT(BoundsToSlotTracker1D, AutoSystemData<BoundsToSlotTracker1D>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsToSlotTracker1D>& f);
  engine::Handle<engine::GameObject> boundsObject;

  struct Sys : SimpleSystem<BoundsToSlotTracker1D> {
    void OnUpdateInstance(BoundsToSlotTracker1D& c) override;
  };
};

// On the frame the slot changes, moves the first game camera to direction x slot x width.
class SlotTrackerCameraMovement : public AutoSystemData<SlotTrackerCameraMovement> {
  KESTRUNE_COMPONENT(SlotTrackerCameraMovement, AutoSystemData<SlotTrackerCameraMovement>)

 public:
  struct Sys : SimpleSystem<SlotTrackerCameraMovement> {
    void OnUpdateInstance(SlotTrackerCameraMovement& c) override;
  };
};

}  // namespace kestrune
