#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class BoundsState;

// Bounds action: an out target moves back by whole cells (container size plus its own size)
// to the opposite side, once it lies wholly outside; a character moves with its body, any other
// target by its transform alone. Randomising places it anywhere along the edge it re-enters on.
class WrapAtExternalBounds : public AutoSystemData<WrapAtExternalBounds> {
  KESTRUNE_COMPONENT(WrapAtExternalBounds, AutoSystemData<WrapAtExternalBounds>)

 public:
  static void DescribeFields(engine::FieldSet<WrapAtExternalBounds>& f);
  bool randomizeX = false;  // after a vertical wrap, a random x inside the container
  bool randomizeY = false;  // after a horizontal wrap, a random y inside the container
  // A zero-size cell cannot be wrapped across; said once per component.
  bool warnedZeroSize = false;

  struct Sys : SimpleSystem<WrapAtExternalBounds> {
    void OnUpdateInstance(WrapAtExternalBounds& action) override;
  };
};

struct WrapAtExternalBoundsUtils {
  // Wraps one out target; false when it is not moved (less than half a cell out, or no cell).
  static bool Wrap(WrapAtExternalBounds& action, BoundsState& out);
};

}  // namespace kestrune
