#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Positions, velocities and forces of one body group, one element per body in the group's own
// order. The arrays have a length only between the read and the write of one physics tick;
// they keep their storage, so a running scene allocates nothing per tick once warm.
class ForceBuffer : public AutoSystemData<ForceBuffer> {
  KESTRUNE_COMPONENT(ForceBuffer, AutoSystemData<ForceBuffer>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBuffer>&) {}

  std::vector<glm::vec2> positions;
  std::vector<glm::vec2> velocities;
  std::vector<glm::vec2> forces;

  int length() const { return static_cast<int>(positions.size()); }
  // n elements with zero forces; positions and velocities are the read's to fill. Arrays of an
  // earlier read of the same tick are dropped first, so one set is alive at a time.
  void Allocate(int n);
  void Free();
};

// The group the buffer works on lives on targetGroupObject instead of the buffer's object.
class ForceBufferTarget : public AutoSystemData<ForceBufferTarget> {
  KESTRUNE_COMPONENT(ForceBufferTarget, AutoSystemData<ForceBufferTarget>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferTarget>& f);
  engine::Handle<engine::GameObject> targetGroupObject;
};

struct ForceBufferTargetUtils {
  // targetGroupObject when the object carries a ForceBufferTarget (null when that is none),
  // else the object itself.
  static engine::GameObject* GetForceTarget(engine::GameObject& object);
};

// Its presence makes the buffer add force × the physics step to the velocities before the write.
class ForceBuffer_Integrate : public AutoSystemData<ForceBuffer_Integrate> {
  KESTRUNE_COMPONENT(ForceBuffer_Integrate, AutoSystemData<ForceBuffer_Integrate>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBuffer_Integrate>&) {}

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Draws each element's force as a blue arrow (× 0.001) when the buffer's object carries a DebugOutput.
struct ForceBuffer_ShowDebugSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune
