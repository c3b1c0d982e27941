#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// On a camera object: culling sees `orthoSizeOffset` world units more on every side than the
// picture shows, so objects just outside are kept (EventSystem_CameraCull applies it).
class CameraCullingFixTag : public engine::Component {
  KESTRUNE_COMPONENT(CameraCullingFixTag, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CameraCullingFixTag>& f);
  float orthoSizeOffset = 2;
};

}  // namespace kestrune
