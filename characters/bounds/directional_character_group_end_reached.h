#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class Character;

// Lists the members of the group on groupObject that passed the far end of a directed range:
// the line starts at this object's position and runs along the Direction2D of directionObject
// (not normalised, so its length scales the distances); the end is the max of the
// FloatRangeComponent there. The list is valid from its update until the cleanup late in the
// same frame; the reactions below and the scene logic read it in between.
class DirectionalCharacterGroupEndReached : public AutoSystemData<DirectionalCharacterGroupEndReached> {
  KESTRUNE_COMPONENT(DirectionalCharacterGroupEndReached, AutoSystemData<DirectionalCharacterGroupEndReached>)

 public:
  static void DescribeFields(engine::FieldSet<DirectionalCharacterGroupEndReached>& f);

  engine::Handle<engine::GameObject> directionObject;  // Direction2D, optionally a FloatRangeComponent
  engine::Handle<engine::GameObject> groupObject;      // carries a CharacterGroup
  const std::vector<engine::Handle<Character>>& characters() const { return characters_; }

  struct UpdateSys : SimpleSystem<DirectionalCharacterGroupEndReached> {
    void OnUpdateInstance(DirectionalCharacterGroupEndReached& endReached) override;
  };
  struct CleanupSys : SimpleSystem<DirectionalCharacterGroupEndReached> {
    void OnUpdateInstance(DirectionalCharacterGroupEndReached& endReached) override {
      endReached.characters_.clear();
    }
  };

 private:
  std::vector<engine::Handle<Character>> characters_;
};

// Reactions on the object of a DirectionalCharacterGroupEndReached, to the characters it lists.

// Shifts them back along the direction by the range's length, keeping their velocity.
class DirectionalCharacterGroupEndReachedWrap : public AutoSystemData<DirectionalCharacterGroupEndReachedWrap> {
  KESTRUNE_COMPONENT(DirectionalCharacterGroupEndReachedWrap, AutoSystemData<DirectionalCharacterGroupEndReachedWrap>)

 public:
  static void DescribeFields(engine::FieldSet<DirectionalCharacterGroupEndReachedWrap>&) {}
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Takes them out of their group and destroys them at the end of the frame.
class DirectionalCharacterGroupEndReachedDestroy
    : public AutoSystemData<DirectionalCharacterGroupEndReachedDestroy> {
  KESTRUNE_COMPONENT(DirectionalCharacterGroupEndReachedDestroy,
                     AutoSystemData<DirectionalCharacterGroupEndReachedDestroy>)

 public:
  static void DescribeFields(engine::FieldSet<DirectionalCharacterGroupEndReachedDestroy>&) {}
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Hands them to the group on targetGroupObject.
class DirectionalCharacterGroupEndReachedChangeGroup
    : public AutoSystemData<DirectionalCharacterGroupEndReachedChangeGroup> {
  KESTRUNE_COMPONENT(DirectionalCharacterGroupEndReachedChangeGroup,
                     AutoSystemData<DirectionalCharacterGroupEndReachedChangeGroup>)

 public:
  static void DescribeFields(engine::FieldSet<DirectionalCharacterGroupEndReachedChangeGroup>& f);
  engine::Handle<engine::GameObject> targetGroupObject;  // carries a CharacterGroup
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
