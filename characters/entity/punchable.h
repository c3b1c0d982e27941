#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// Marks an object that a character may punch.
class Punchable : public engine::Component {
  KESTRUNE_COMPONENT(Punchable, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<Punchable>&) {}
};

}  // namespace kestrune
