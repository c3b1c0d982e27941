#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Fits the emission box of the particle system on the same object to the WorldRectangle of
// rectObject, lifted so its bottom rests no lower than groundObject's world y.
class ParticleBoundsFromWorldRect : public AutoSystemData<ParticleBoundsFromWorldRect> {
  KESTRUNE_COMPONENT(ParticleBoundsFromWorldRect, AutoSystemData<ParticleBoundsFromWorldRect>)

 public:
  static void DescribeFields(engine::FieldSet<ParticleBoundsFromWorldRect>& f);
  engine::Handle<engine::GameObject> rectObject;    // none: nothing happens
  engine::Handle<engine::GameObject> groundObject;  // none: no lift

  // The box's centre and size are given in the emitter's local space, so an emitter placed,
  // scaled or turned anywhere emits over the rectangle. Fails when rectObject has no WorldRectangle; an object without a
  // particle system is skipped.
  struct Sys : SimpleSystem<ParticleBoundsFromWorldRect> {
    void OnUpdateInstance(ParticleBoundsFromWorldRect& bounds) override;
  };
};

}  // namespace kestrune
