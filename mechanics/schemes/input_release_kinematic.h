#pragma once

#include "engine/core/files/field_set.h"
#include "input/schemes/input_scheme.h"

namespace kestrune {

class KinematicRelease;

// A touch on a character held kinematic from outside queues it on the KinematicRelease beside
// the scheme (required), which hands it back to physics right after the schemes.
class Input_ReleaseKinematic : public InputScheme {
  KESTRUNE_COMPONENT(Input_ReleaseKinematic, InputScheme)

 public:
  static void DescribeFields(engine::FieldSet<Input_ReleaseKinematic>&) {}
  void HandleInputEvent(const InputEventData& e) override;
};

// The KinematicRelease on the scheme's object, or an error naming the scheme.
KinematicRelease& RequireKinematicRelease(const InputScheme& scheme, const char* schemeName);

}  // namespace kestrune
