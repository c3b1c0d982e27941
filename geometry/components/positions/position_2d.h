#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/core/objects/handle.h"
#include "framework/system/update_system.h"

namespace kestrune {

// One world position, passed between components instead of reading transforms.
class Position2D : public AutoSystemData<Position2D> {
  KESTRUNE_COMPONENT(Position2D, AutoSystemData<Position2D>)

 public:
  static void DescribeFields(engine::FieldSet<Position2D>& f);
  glm::vec2 position{0, 0};
};

// Many world positions; the list lives as long as the component, enabled or not.
class Position2DList : public AutoSystemData<Position2DList> {
  KESTRUNE_COMPONENT(Position2DList, AutoSystemData<Position2DList>)

 public:
  static void DescribeFields(engine::FieldSet<Position2DList>& f);
  std::vector<glm::vec2> positions;
};

// Names the object whose Position2DList to use.
class PositionsListReference : public AutoSystemData<PositionsListReference> {
  KESTRUNE_COMPONENT(PositionsListReference, AutoSystemData<PositionsListReference>)

 public:
  static void DescribeFields(engine::FieldSet<PositionsListReference>& f);
  engine::Handle<engine::GameObject> positionsListObject;
};

struct PositionsListReferenceUtils {
  // The referenced list object when the object has a PositionsListReference (even an empty
  // one), else the object itself.
  static engine::GameObject* GetPositionsList(engine::GameObject& object);
};

struct Position2DGeneratorUtils {
  // positions[id mod n] moved up by floor(id / n) x height: a pattern repeated upward. Throws
  // for an empty pattern or a negative id.
  static glm::vec2 GetPositionInfiniteY(std::span<const glm::vec2> positions, float height, int id);

  // Appends the points of the object's generators (grid, random fill, children, in that order;
  // position_generators.h), then runs the post steps: filter, sort, scale, offset, reset at
  // zero. The list is not cleared first; a null list is left alone.
  static void Generate(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions);
  // The object's shape filters (position_filters.h), rectangle first, then circle.
  static void FilterPositions(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions);
  // The post steps (position_generator_steps.h); each does nothing without its component.
  static void SortPositions(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions);
  static void ScalePositions(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions);
  static void OffsetPositions(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions);
  static void ResetAtZero(const engine::GameObject& generatorObject, std::vector<glm::vec2>* positions);
};

// Source: the target's Position2D, or its world position.
class Position2DFromTarget : public AutoSystemData<Position2DFromTarget> {
  KESTRUNE_COMPONENT(Position2DFromTarget, AutoSystemData<Position2DFromTarget>)

 public:
  static void DescribeFields(engine::FieldSet<Position2DFromTarget>& f);
  engine::Handle<engine::GameObject> targetObjectOrReference;

  struct Sys : SimpleSystem<Position2DFromTarget> {
    void OnUpdateInstance(Position2DFromTarget& c) override;
  };
};

// Source: the position (and velocity) of one child; negative ids count from the end.
class Position2DFromNthChild : public AutoSystemData<Position2DFromNthChild> {
  KESTRUNE_COMPONENT(Position2DFromNthChild, AutoSystemData<Position2DFromNthChild>)

 public:
  static void DescribeFields(engine::FieldSet<Position2DFromNthChild>& f);
  int followId = 0;

  struct Sys : SimpleSystem<Position2DFromNthChild> {
    void OnUpdateInstance(Position2DFromNthChild& c) override;
  };
};

// Source: the mean world position of the direct children; unchanged without children.
class Position2DFromChildrenCenterOfMass : public AutoSystemData<Position2DFromChildrenCenterOfMass> {
  KESTRUNE_COMPONENT(Position2DFromChildrenCenterOfMass, AutoSystemData<Position2DFromChildrenCenterOfMass>)

 public:
  struct Sys : SimpleSystem<Position2DFromChildrenCenterOfMass> {
    void OnUpdateInstance(Position2DFromChildrenCenterOfMass& c) override;
  };
};

// Keeps the own list a copy of another list, rotated about the origin and scaled.
class RotateAndScalePositions : public AutoSystemData<RotateAndScalePositions> {
  KESTRUNE_COMPONENT(RotateAndScalePositions, AutoSystemData<RotateAndScalePositions>)

 public:
  static void DescribeFields(engine::FieldSet<RotateAndScalePositions>& f);
  float angle = 0;  // degrees, counter-clockwise
  float scale = 1;
  engine::Handle<engine::GameObject> positionsSourceObject;

  struct Sys : SimpleSystem<RotateAndScalePositions> {
    void OnUpdateInstance(RotateAndScalePositions& c) override;
  };
};

}  // namespace kestrune
