#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "input/schemes/input_scheme.h"
#include "input/schemes/touch_settings.h"

namespace kestrune::engine {
class Collider2D;
}

namespace kestrune {

// Each frame, every character whose body lies in the world rectangle of autoReleaseRectangle
// is queued on the KinematicRelease beside the scheme (required), held kinematic or not. At
// most kMaxHits bodies a frame; a fuller box is warned about once.
class Input_ReleaseKinematicWithRect : public InputScheme {
  KESTRUNE_COMPONENT(Input_ReleaseKinematicWithRect, InputScheme)

 public:
  static constexpr int kMaxHits = 2048;

  static void DescribeFields(engine::FieldSet<Input_ReleaseKinematicWithRect>& f);
  LayerMask layerMask = kEverything;
  engine::Handle<engine::GameObject> autoReleaseRectangle;  // carries a WorldRectangle

  void OnUpdate() override;

 private:
  // One slot beyond the hits handled, so a full box shows.
  std::vector<engine::Collider2D*> hits_ = std::vector<engine::Collider2D*>(kMaxHits + 1);
  bool overflowWarned_ = false;
};

}  // namespace kestrune
