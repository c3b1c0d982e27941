#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

struct ParticlePushSettings {
  float fullInfluenceRadius = 2;  // full push within this distance of a source body
  float noInfluenceRadius = 4;    // no push from this distance on
  float pushForceMultiplier = 10;
  static void DescribeFields(engine::FieldSet<ParticlePushSettings>& f);
};

// Pushes every element away from each body of the Rigidbody2DGroup on sourceGroupObject.
class ForceBufferForce_Push : public AutoSystemData<ForceBufferForce_Push> {
  KESTRUNE_COMPONENT(ForceBufferForce_Push, AutoSystemData<ForceBufferForce_Push>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_Push>& f);
  engine::Handle<engine::GameObject> sourceGroupObject;
  ParticlePushSettings settings;
};

struct ForceBufferForce_PushSystem : UpdateSystem {
  void OnUpdate() override;
  std::vector<glm::vec2> sources;  // scratch: the source bodies' positions
};

}  // namespace kestrune
