#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Appliers that turn a simple hole's openness (SimpleHoleOpenState.holeOpenLerp: 0.8 at rest,
// 1.0 with a character in) into what the child sees and feels. Each but SimpleHoleTransform names
// the hole object it reads; all read the openness of the last frame.

// The hole's own scale: LerpUnclamped(minScale, maxScale, |openness|) on every axis.
class SimpleHoleTransform : public AutoSystemData<SimpleHoleTransform> {
  KESTRUNE_COMPONENT(SimpleHoleTransform, AutoSystemData<SimpleHoleTransform>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleTransform>& f);
  float minScale = 0.1f;
  float maxScale = 1;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The particle system's emission rate on the same object: Lerp(minEmission, maxEmission, openness).
class SimpleHoleOpenToParticleSystemEmission : public AutoSystemData<SimpleHoleOpenToParticleSystemEmission> {
  KESTRUNE_COMPONENT(SimpleHoleOpenToParticleSystemEmission, AutoSystemData<SimpleHoleOpenToParticleSystemEmission>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleOpenToParticleSystemEmission>& f);
  engine::Handle<engine::GameObject> holeObject;
  float minEmission = 0;   // particles per second
  float maxEmission = 50;

  struct Sys : SimpleSystem<SimpleHoleOpenToParticleSystemEmission> {
    void OnUpdateInstance(SimpleHoleOpenToParticleSystemEmission& applier) override;
  };
};

// The ParticleVortex lerp on the same object = openness.
class SimpleHoleOpenToVortexStrength : public AutoSystemData<SimpleHoleOpenToVortexStrength> {
  KESTRUNE_COMPONENT(SimpleHoleOpenToVortexStrength, AutoSystemData<SimpleHoleOpenToVortexStrength>)

 public:
  static void DescribeFields(engine::FieldSet<SimpleHoleOpenToVortexStrength>& f);
  engine::Handle<engine::GameObject> holeObject;

  struct Sys : SimpleSystem<SimpleHoleOpenToVortexStrength> {
    void OnUpdateInstance(SimpleHoleOpenToVortexStrength& applier) override;
  };
};

// The point effector's magnitude on the same object: Lerp(minForce, maxForce, openness); negative
// pulls toward the effector.
class HoleOpenToPointEffectorForce : public AutoSystemData<HoleOpenToPointEffectorForce> {
  KESTRUNE_COMPONENT(HoleOpenToPointEffectorForce, AutoSystemData<HoleOpenToPointEffectorForce>)

 public:
  static void DescribeFields(engine::FieldSet<HoleOpenToPointEffectorForce>& f);
  engine::Handle<engine::GameObject> holeObject;
  float minForce = 0;
  float maxForce = -10;

  struct Sys : SimpleSystem<HoleOpenToPointEffectorForce> {
    void OnUpdateInstance(HoleOpenToPointEffectorForce& applier) override;
  };
};

// The HoleEffector2D's opening on the same object: maxWidth x InverseLerpUnclamped(minHoleLerp,
// 1, openness); none (negative) below minHoleLerp.
class HoleOpenToHoleEffector : public AutoSystemData<HoleOpenToHoleEffector> {
  KESTRUNE_COMPONENT(HoleOpenToHoleEffector, AutoSystemData<HoleOpenToHoleEffector>)

 public:
  static void DescribeFields(engine::FieldSet<HoleOpenToHoleEffector>& f);
  engine::Handle<engine::GameObject> holeObject;
  float minHoleLerp = 0.6f;
  float maxWidth = 3;

  struct Sys : SimpleSystem<HoleOpenToHoleEffector> {
    void OnUpdateInstance(HoleOpenToHoleEffector& applier) override;
  };
};

}  // namespace kestrune
