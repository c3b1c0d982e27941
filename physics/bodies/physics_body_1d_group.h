#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class PhysicsBody1D;

// The bodies travelling on a line (every line object with bodies carries one), or those of an
// object's children (with PhysicsBody1DGroupFromChildren). Rebuilt completely every time.
class PhysicsBody1DGroup : public AutoSystemData<PhysicsBody1DGroup> {
  KESTRUNE_COMPONENT(PhysicsBody1DGroup, AutoSystemData<PhysicsBody1DGroup>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1DGroup>&) {}
  std::vector<engine::Handle<PhysicsBody1D>> objects;

  // A line holds at most this many bodies; more are left out of the group with one warning.
  static constexpr int kMaxBodies = 4096;

  // PhysicsSystems 1: clears every group, then adds each body with an ObjectOnLine to the group
  // of its line (a body whose line is none is in no group).
  struct UpdateGroupsSys : UpdateSystem {
    void OnUpdate() override;

   private:
    bool warnedFull_ = false;
  };
};

// The group on the same object holds every PhysicsBody1D on the object and its active
// descendants, in hierarchy order.
class PhysicsBody1DGroupFromChildren : public AutoSystemData<PhysicsBody1DGroupFromChildren> {
  KESTRUNE_COMPONENT(PhysicsBody1DGroupFromChildren, AutoSystemData<PhysicsBody1DGroupFromChildren>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1DGroupFromChildren>&) {}

  // PhysicsSystems 101 and UpdateSystems 138.
  struct Sys : SimpleSystem<PhysicsBody1DGroupFromChildren> {
    void OnUpdateInstance(PhysicsBody1DGroupFromChildren& source) override;
    std::vector<PhysicsBody1D*> found;  // scratch, reused
  };
};

// Authored values that no system reads.
class PhysicsBody1DGroupLines : public AutoSystemData<PhysicsBody1DGroupLines> {
  KESTRUNE_COMPONENT(PhysicsBody1DGroupLines, AutoSystemData<PhysicsBody1DGroupLines>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsBody1DGroupLines>& f);
  std::vector<engine::Handle<engine::GameObject>> objects;
};

}  // namespace kestrune
