#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A force field that drives the bodies of the Rigidbody2DGroup on its object toward and down into
// a hole, in its own transform's frame (local x across the hole, 0 on its axis; local y up).
// Over the opening (|x| < holeWidth) bodies are drawn to the axis and pulled down; beside it they
// are pushed outward low down and downward high up.
class HoleEffector2D : public AutoSystemData<HoleEffector2D> {
  KESTRUNE_COMPONENT(HoleEffector2D, AutoSystemData<HoleEffector2D>)

 public:
  struct ForceSettings {
    static void DescribeFields(engine::FieldSet<ForceSettings>& f);
    float minY = 0;                // local height of height factor 0
    float maxY = 100;              // local height of height factor 1
    float minYSideForce = 100;     // outward beside the hole at factor 0
    float maxYSideForce = 0;       // outward beside the hole at factor 1
    float minYHoleSideForce = 100;  // centring over the hole at factor 0
    float maxYHoleSideForce = 0;    // centring over the hole at factor 1
    float holeForce = 100;         // downward
    float holeWidth = 6;           // half width of the opening
    float holeOpenLerp = 0;        // carried along; no force reads it
  };
  static void DescribeFields(engine::FieldSet<HoleEffector2D>& f);
  ForceSettings forceSettings;

  // The local force on a body at local position l (before it is turned into world space).
  static glm::vec2 LocalForce(const ForceSettings& s, glm::vec2 l);
};

// Per effector and physics step: positions in, forces from a parallel job, forces out. The
// scratch arrays grow to the largest group seen, so every body of any group gets its force.
class HoleEffector2DSystem : public SimpleSystem<HoleEffector2D> {
 public:
  static constexpr int kBatch = 32;
  void OnUpdateInstance(HoleEffector2D& effector) override;

 private:
  std::vector<glm::vec2> positions_, forces_;
};

}  // namespace kestrune
