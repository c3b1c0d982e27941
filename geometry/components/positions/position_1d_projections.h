#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Position1D := dot(Position2D, Direction2D) on the same object; a direction that is not of
// unit length scales the result by its length.
class ProjectPos2dOnDirToPos1d : public AutoSystemData<ProjectPos2dOnDirToPos1d> {
  KESTRUNE_COMPONENT(ProjectPos2dOnDirToPos1d, AutoSystemData<ProjectPos2dOnDirToPos1d>)

 public:
  static void DescribeFields(engine::FieldSet<ProjectPos2dOnDirToPos1d>&) {}

  // UpdateSystems 279.
  struct Sys : SimpleSystem<ProjectPos2dOnDirToPos1d> {
    void OnUpdateInstance(ProjectPos2dOnDirToPos1d& node) override;
  };
};

// The object's local position := Direction2D x Position1D, z 0.
class TransformPos1dOnDirToPos2d : public AutoSystemData<TransformPos1dOnDirToPos2d> {
  KESTRUNE_COMPONENT(TransformPos1dOnDirToPos2d, AutoSystemData<TransformPos1dOnDirToPos2d>)

 public:
  static void DescribeFields(engine::FieldSet<TransformPos1dOnDirToPos2d>&) {}

  // UpdateSystems 277.
  struct Sys : SimpleSystem<TransformPos1dOnDirToPos2d> {
    void OnUpdateInstance(TransformPos1dOnDirToPos2d& node) override;
  };
};

// Moves the own Position2D forward along the own Direction2D to the farthest point of the
// Position2DList on positionListObject, then empties that list. It never moves backward.
class PushPositionAlongDir : public AutoSystemData<PushPositionAlongDir> {
  KESTRUNE_COMPONENT(PushPositionAlongDir, AutoSystemData<PushPositionAlongDir>)

 public:
  static void DescribeFields(engine::FieldSet<PushPositionAlongDir>& f);
  engine::Handle<engine::GameObject> positionListObject;

  // UpdateSystems 276.
  struct Sys : SimpleSystem<PushPositionAlongDir> {
    void OnUpdateInstance(PushPositionAlongDir& node) override;
  };
};

}  // namespace kestrune
