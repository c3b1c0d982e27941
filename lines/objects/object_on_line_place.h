#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/base/object_on_line.h"

namespace kestrune {

// The objects whose lineObject is this line, rebuilt every frame.
class ObjectOnLineGroup : public AutoSystemData<ObjectOnLineGroup> {
  KESTRUNE_COMPONENT(ObjectOnLineGroup, AutoSystemData<ObjectOnLineGroup>)

 public:
  ObjectOnLineGroup() { mainObjects.reserve(32); }
  static void DescribeFields(engine::FieldSet<ObjectOnLineGroup>&) {}
  std::vector<engine::Handle<engine::GameObject>> mainObjects;

  // UpdateSystems 164.
  struct ClearSys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Rotation about z from the line tangent at objectOnLine's position + lineOffset.
class AngleFromLine : public AutoSystemData<AngleFromLine> {
  KESTRUNE_COMPONENT(AngleFromLine, AutoSystemData<AngleFromLine>)

 public:
  static void DescribeFields(engine::FieldSet<AngleFromLine>& f);
  engine::Handle<engine::GameObject> objectOnLine;  // carries ObjectOnLine, Position1D, LineGraphGroupTransfer
  float lineOffset = 0;

  // UpdateSystems 288: world rotation = tangent angle - 90 degrees.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

struct ObjectOnLineUtils {
  // The world point and tangent of pos on lineObject. Past the end with open outputs (before the
  // start with open inputs) the first two such branches are looked up and blended by
  // selectedOutputLine (selectedInputLine), kept to 0..1; elsewhere the end segment continues
  // straight on.
  // Throws when the line lacks GraphNode or LineLength.
  static void GetPositionAndTangent(const engine::GameObject& lineObject, float selectedInputLine,
                                    float selectedOutputLine, float pos, glm::vec3& position, glm::vec3& tangent);
  // The same on the line alone, no neighbours.
  static void GetOwnPositionAndTangent(const engine::GameObject& lineObject, float pos, glm::vec3& position,
                                       glm::vec3& tangent);
  // The selection factors of an object: its LineGraphGroupTransfer's shown options, else 0, 0.
  static void GetSelection(const engine::GameObject& object, float& input, float& output);
};

}  // namespace kestrune
