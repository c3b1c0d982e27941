#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "mechanics/squeeze/squeeze_source.h"

// While the child pulls one kid of a wall, the others are pressed the other way, as if the
// wall were soft. Run in the physics step, before the world is stepped.

namespace kestrune {

class SqueezeCharacter;

// On the squeeze representation, with a SqueezeInput.
class SqueezePressure : public AutoSystemData<SqueezePressure> {
  KESTRUNE_COMPONENT(SqueezePressure, AutoSystemData<SqueezePressure>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezePressure>& f);
  float defaultPos = 0.2f;          // rest of the spring's wall anchor along the hole's up
  float offsetMultiplier = 5;       // anchor shift per unit of target pressure
  float targetPressure = 0;         // runtime: written by the wall
  float pressureFromSpring = 0;     // runtime: the slider's translation past its rest, read while grabbed
  float maxJointTranslation = 1.6f;
  // Runtime, kept by the read for the wall's spread in the same step: where the physics source's
  // body is and whether it is grabbed (hasBody false: no body). Valid while readStep is the
  // read's current step, so the spread skips the source's lookups.
  std::uint64_t readStep = 0;
  glm::vec2 sourceAt{0.0f};
  bool sourceGrabbed = false, hasBody = false;
  KeptBeside<SqueezeInput> keptInput;  // runtime

  // pressureFromSpring := min(maxJointTranslation, slider translation) - defaultPos, for a kid
  // whose source is grabbed.
  struct SysReadFromJoint : SimpleSystem<SqueezePressure> {
    void OnUpdate() override;
    void OnUpdateInstance(SqueezePressure& pressure) override;
    static std::uint64_t step;  // counts the reads; a new component's 0 is never current
  };
  // The spring's connected anchor := up x (defaultPos + targetPressure x offsetMultiplier).
  struct SysWriteToJoint : SimpleSystem<SqueezePressure> {
    void OnUpdateInstance(SqueezePressure& pressure) override;
  };
};

// On the wall, beside its SqueezeHoleGroup: spreads the grabbed kids' pull over the others.
class SqueezeHoleGroupPressure : public AutoSystemData<SqueezeHoleGroupPressure> {
  KESTRUNE_COMPONENT(SqueezeHoleGroupPressure, AutoSystemData<SqueezeHoleGroupPressure>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezeHoleGroupPressure>& f);
  float fullForceDist = 10;  // within this distance a grabbed kid presses at full strength
  float distanceScale = 10;  // how fast the strength falls beyond it

  struct Member {
    SqueezePressure* pressure;
    float x, y;  // the physics source's position
  };
  std::vector<Member> grabbedScratch, freeScratch;  // runtime, reused every step

  struct Sys : SimpleSystem<SqueezeHoleGroupPressure> {
    void OnUpdateInstance(SqueezeHoleGroupPressure& wall) override;
  };
};

}  // namespace kestrune
