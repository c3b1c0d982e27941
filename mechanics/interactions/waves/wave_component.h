#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// One pending reaction of a wave.
struct WaveData {
  float time = 0;  // s of game time at which the target reacts
  glm::vec2 sourcePosition{0.0f};
  engine::Handle<engine::GameObject> targetObject;
  int totalCountInWave = 0;  // entries the same wave made
  int idInWave = 0;          // rank of this entry in its wave by time, from 0
  float sourceAngle = 0;     // degrees
};

// The pending reactions of the waves run from this object; its reaction components apply them.
class WaveComponent : public AutoSystemData<WaveComponent> {
  KESTRUNE_COMPONENT(WaveComponent, AutoSystemData<WaveComponent>)

 public:
  static void DescribeFields(engine::FieldSet<WaveComponent>&) {}
  std::vector<WaveData> actionWaveData;  // each wave's entries appended in time order

  // Scratch of WaveUtils.CreateWave, kept for reuse so a wave allocates nothing once warm.
  std::vector<engine::GameObject*> scratchTargets;
  std::vector<float> scratchDelays;
  std::vector<int> scratchOrder;
  bool warnedTooManyTargets = false;
};

// The targets of a wave made on this object.
class WaveObjectList : public AutoSystemData<WaveObjectList> {
  KESTRUNE_COMPONENT(WaveObjectList, AutoSystemData<WaveObjectList>)

 public:
  static void DescribeFields(engine::FieldSet<WaveObjectList>& f);
  std::vector<engine::Handle<engine::GameObject>> targetObjects;
};

// Delay settings on the wave object, each optional. Speeds are world units a second.
class WaveDelayFromPoint : public AutoSystemData<WaveDelayFromPoint> {
  KESTRUNE_COMPONENT(WaveDelayFromPoint, AutoSystemData<WaveDelayFromPoint>)
 public:
  static void DescribeFields(engine::FieldSet<WaveDelayFromPoint>& f);
  float speed = 50;
};
class WaveDelayChainReaction : public AutoSystemData<WaveDelayChainReaction> {
  KESTRUNE_COMPONENT(WaveDelayChainReaction, AutoSystemData<WaveDelayChainReaction>)
 public:
  static void DescribeFields(engine::FieldSet<WaveDelayChainReaction>& f);
  float speed = 10;
};
class WaveDelayLinear : public AutoSystemData<WaveDelayLinear> {
  KESTRUNE_COMPONENT(WaveDelayLinear, AutoSystemData<WaveDelayLinear>)
 public:
  static void DescribeFields(engine::FieldSet<WaveDelayLinear>& f);
  float speed = 10;
};
class WaveDelayImmediateInteractionDistance : public AutoSystemData<WaveDelayImmediateInteractionDistance> {
  KESTRUNE_COMPONENT(WaveDelayImmediateInteractionDistance, AutoSystemData<WaveDelayImmediateInteractionDistance>)
 public:
  static void DescribeFields(engine::FieldSet<WaveDelayImmediateInteractionDistance>& f);
  float distance = 2;  // world units around the source that react at once
};
class WaveDelayRandomize : public AutoSystemData<WaveDelayRandomize> {
  KESTRUNE_COMPONENT(WaveDelayRandomize, AutoSystemData<WaveDelayRandomize>)
 public:
  static void DescribeFields(engine::FieldSet<WaveDelayRandomize>& f);
  float randomDelay = 0.3f;  // s at most added to each delay
};
class WaveDelayInverter : public AutoSystemData<WaveDelayInverter> {
  KESTRUNE_COMPONENT(WaveDelayInverter, AutoSystemData<WaveDelayInverter>)
 public:
  static void DescribeFields(engine::FieldSet<WaveDelayInverter>&) {}
};

struct WaveUtils {
  // Targets a single wave takes at most; more are left out with one warning per wave object.
  static constexpr int kMaxTargets = 10000;

  // Appends one entry per target (the WaveObjectList of targetObject, else its direct children)
  // at game time + its delay, sorted by time and ranked.
  static void CreateWave(WaveComponent& wave, engine::GameObject& targetObject, glm::vec2 sourcePos, float sourceAngle);
  // The delay of each target (s, never negative nor NaN) from the settings on the wave's object.
  static void GetDelays(const WaveComponent& wave, const std::vector<engine::GameObject*>& targets,
                        std::vector<float>& delays, glm::vec2 sourcePos, float sourceAngle);
};

}  // namespace kestrune
