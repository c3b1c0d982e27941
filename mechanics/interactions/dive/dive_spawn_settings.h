#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/component.h"
#include "framework/collections/random_bag.h"

namespace kestrune {

// Settings a dive spawn reads from the spawner's settings object (CharacterDiveSpawnUtils::Init);
// they count while present, enabled or not. Markers have no fields.

// Switches on the first point effector among each diver's children: it pushes other divers away.
class DiveCharacterSpawnSetting_Repel : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_Repel, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Repel>&) {}
};

// With Repel: the radius of the effector's circle collider.
class DiveCharacterSpawnSetting_RepelRadius : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_RepelRadius, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_RepelRadius>& f);
  float radius = 5;
};

// With Repel: the effector's force magnitude.
class DiveCharacterSpawnSetting_RepelForce : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_RepelForce, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_RepelForce>& f);
  float force = 600;
};

// Successive divers take every variant once before any repeats.
class DiveCharacterSpawnSetting_RandomizeVariant : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_RandomizeVariant, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_RandomizeVariant>& f);
  std::vector<int> variants{0, 1, 2};  // the bag's options
  RandomBag<int> randomBag{{}};        // filled from variants at its first draw
};

// A fixed variant; wins over RandomizeVariant.
class DiveCharacterSpawnSetting_Variant : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_Variant, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Variant>& f);
  int variant = 0;
};

class DiveCharacterSpawnSetting_Drag : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_Drag, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Drag>& f);
  float drag = 1;
};

// Switches on each diver's SimpleHoleSelector and SimpleHoleObjectStatePrecise.
class DiveCharacterSpawnSetting_EnableHoleCheck : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_EnableHoleCheck, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_EnableHoleCheck>&) {}
};

class DiveCharacterSpawnSetting_Velocity : public engine::Component {
  KESTRUNE_COMPONENT(DiveCharacterSpawnSetting_Velocity, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<DiveCharacterSpawnSetting_Velocity>& f);
  glm::vec2 velocity{0.0f};
};

}  // namespace kestrune
