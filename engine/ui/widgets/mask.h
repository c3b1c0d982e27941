#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/component.h"

namespace kestrune::engine {

// Beside a RectTransform: the object's children (and theirs) show only inside its rectangle on
// the screen (its bounding box when turned). The object's own graphic is drawn as usual.
class Mask : public Component {
  KESTRUNE_COMPONENT(Mask, Component)

 public:
  static void DescribeFields(FieldSet<Mask>&) {}
};

// A Mask whose edges fade: the children fade out over `softness` canvas units inside the
// rectangle's edges rather than being cut sharply.
class SoftMask : public Component {
  KESTRUNE_COMPONENT(SoftMask, Component)

 public:
  static constexpr float kMaxSoftness = 4096;
  static void DescribeFields(FieldSet<SoftMask>& f);
  float softness = 16;  // canvas units, 0..kMaxSoftness
};

}  // namespace kestrune::engine
