#pragma once

#include "characters/spawners/spawner_run.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/collections/fast_list.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Spawns SpawnCount characters across a stream already running: all at one place along it
// (normalizedPos over the stream object's FloatRangeComponent, not clamped), each at a random
// side offset within the stream's normalForceRange.max, looking down the stream and running at
// once. The count is consumed.
class SpawnCharacterOnStream : public AutoSystemData<SpawnCharacterOnStream> {
  KESTRUNE_COMPONENT(SpawnCharacterOnStream, AutoSystemData<SpawnCharacterOnStream>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnCharacterOnStream>& f);
  // The stream: carries Direction2D, FloatRangeComponent and ForceBufferForce_Stream.
  engine::Handle<engine::GameObject> directionObject;
  float normalizedPos = 0;
  SpawnerReport report;

  // UpdateSystems 126, over SpawnCharacterOnStream with SpawnCount and SpawnGroupTarget.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<glm::vec2> points;
    FastList<engine::GameObject*> created{32};
  };
};

}  // namespace kestrune
