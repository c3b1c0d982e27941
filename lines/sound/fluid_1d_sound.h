#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "lines/fluid/fluid_1d.h"

namespace kestrune {

// A flowing-water loop that sits on the line point of a network nearest to a listening point
// and grows louder and higher as the fluid near it flows faster. Its object also carries a
// Fluid1DGroupTarget naming the network; soundObject carries the LoopingSound it drives.
class Fluid1DSound : public AutoSystemData<Fluid1DSound> {
  KESTRUNE_COMPONENT(Fluid1DSound, AutoSystemData<Fluid1DSound>)

 public:
  static void DescribeFields(engine::FieldSet<Fluid1DSound>& f);

  FloatRange speedRange{0, 1};            // flow speed (units/s) mapped to volume and pitch 0..1
  FloatRange normalDistanceRange{20, 10};  // distance from the line at which the sound fades in
  FloatRange lineDistanceRange{20, 10};    // distance along the line over which cells count
  engine::Handle<engine::GameObject> referencePositionObject;  // the listening point
  engine::Handle<engine::GameObject> soundObject;              // carries a LoopingSound
  bool faultReported = false;  // not authored: a scene fault is logged once until mended

  // What one update found: where the sound went and how loud it is (0..1 before speedRange).
  struct Result {
    bool found = false;  // some line of the network has points
    glm::vec3 position{0.0f};
    float level = 0;
  };

  // UpdateSystems 193: places and drives every fluid sound.
  struct Sys : SimpleSystem<Fluid1DSound> {
    void OnUpdateInstance(Fluid1DSound& sound) override;
    // The closest point over the network's lines and the loudest flow heard from it: each line
    // is heard by its own distance, and the loudest line sets the level. Lines without points
    // are passed over. Reuses `fluids`.
    static Result Listen(const Fluid1DSound& sound, const engine::GameObject& network, glm::vec3 listener,
                         std::vector<const Fluid1D*>& fluids);

   private:
    std::vector<const Fluid1D*> fluids_;  // the network's fluids, reused every frame
  };
};

}  // namespace kestrune
