#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Sources that count things into an IntValue. The counters that add saturate at the int limits.

// Adds the number of objects the own bounds actions acted on last frame to the own IntValue.
class BoundsActionResultCountAddToInt : public AutoSystemData<BoundsActionResultCountAddToInt> {
  KESTRUNE_COMPONENT(BoundsActionResultCountAddToInt, AutoSystemData<BoundsActionResultCountAddToInt>)

 public:
  static void DescribeFields(engine::FieldSet<BoundsActionResultCountAddToInt>&) {}
  struct Sys : SimpleSystem<BoundsActionResultCountAddToInt> {
    void OnUpdateInstance(BoundsActionResultCountAddToInt& source) override;
  };
};

// Own IntValue := tick of the own TimeCounter.
class TimeCounterToIntValue : public AutoSystemData<TimeCounterToIntValue> {
  KESTRUNE_COMPONENT(TimeCounterToIntValue, AutoSystemData<TimeCounterToIntValue>)

 public:
  static void DescribeFields(engine::FieldSet<TimeCounterToIntValue>&) {}
  struct Sys : SimpleSystem<TimeCounterToIntValue> {
    void OnUpdateInstance(TimeCounterToIntValue& source) override;
  };
};

// Own IntValue := the number of children of groupObject.
class CharacterGroupCountToInt : public AutoSystemData<CharacterGroupCountToInt> {
  KESTRUNE_COMPONENT(CharacterGroupCountToInt, AutoSystemData<CharacterGroupCountToInt>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterGroupCountToInt>& f);
  engine::Handle<engine::GameObject> groupObject;
  struct Sys : SimpleSystem<CharacterGroupCountToInt> {
    void OnUpdateInstance(CharacterGroupCountToInt& source) override;
  };
};

// Sibling IntValue := the number of children of groupObject whose BoundsState is not out (a
// child without a BoundsState is not known to be on screen and is not counted).
class CharacterGroupCountOnScreenToInt : public AutoSystemData<CharacterGroupCountOnScreenToInt> {
  KESTRUNE_COMPONENT(CharacterGroupCountOnScreenToInt, AutoSystemData<CharacterGroupCountOnScreenToInt>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterGroupCountOnScreenToInt>& f);
  engine::Handle<engine::GameObject> groupObject;
  struct Sys : UpdateSystem {  // paired with IntValue
    void OnUpdate() override;
  };
};

// Own IntValue := how many circles of radius fit, hexagonally packed, into the WorldRectangle of
// the object the own RectangleReference names (or of the own object), rounded halves to even.
class RectanglePackingCountToInt : public AutoSystemData<RectanglePackingCountToInt> {
  KESTRUNE_COMPONENT(RectanglePackingCountToInt, AutoSystemData<RectanglePackingCountToInt>)

 public:
  static void DescribeFields(engine::FieldSet<RectanglePackingCountToInt>& f);
  float radius = 1;
  struct Sys : SimpleSystem<RectanglePackingCountToInt> {
    void OnUpdateInstance(RectanglePackingCountToInt& source) override;
  };
};

// Own IntValue := the number of entries of the Position2DList on positionsObject (unset: own).
class PositionCountToInt : public AutoSystemData<PositionCountToInt> {
  KESTRUNE_COMPONENT(PositionCountToInt, AutoSystemData<PositionCountToInt>)

 public:
  static void DescribeFields(engine::FieldSet<PositionCountToInt>& f);
  engine::Handle<engine::GameObject> positionsObject;
  struct Sys : SimpleSystem<PositionCountToInt> {
    void OnUpdateInstance(PositionCountToInt& source) override;
  };
};

// Adds the number of the group's characters marked for destruction to the sibling IntValue.
class DestroyedCharactersToInt : public AutoSystemData<DestroyedCharactersToInt> {
  KESTRUNE_COMPONENT(DestroyedCharactersToInt, AutoSystemData<DestroyedCharactersToInt>)

 public:
  static void DescribeFields(engine::FieldSet<DestroyedCharactersToInt>& f);
  engine::Handle<engine::GameObject> groupObject;  // carries a CharacterGroup
  struct Sys : UpdateSystem {  // paired with IntValue
    void OnUpdate() override;
  };
};

}  // namespace kestrune

