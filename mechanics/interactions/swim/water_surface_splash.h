#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

// One-frame triggers of a swimmer's disturbances of the water. Splash, plunge and appear push or
// pull the bodies nearby; every set trigger spawns its effect; then they are cleared.
class WaterSurfaceSplashState : public AutoSystemData<WaterSurfaceSplashState>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(WaterSurfaceSplashState, AutoSystemData<WaterSurfaceSplashState>)

 public:
  static void DescribeFields(engine::FieldSet<WaterSurfaceSplashState>&) {}
  bool triggerWave = false;
  bool triggerSplash = false;
  bool triggerPlunge = false;
  bool triggerAppear = false;
  bool triggerSoundWave = false;
  void ResetForPooling() override { triggerWave = triggerSplash = triggerPlunge = triggerAppear = triggerSoundWave = false; }
};

// The scene's effect makers (the first one is used): each effect object is made under container.
class SplashManager : public AutoSystemData<SplashManager> {
  KESTRUNE_COMPONENT(SplashManager, AutoSystemData<SplashManager>)

 public:
  static void DescribeFields(engine::FieldSet<SplashManager>& f);
  engine::Handle<engine::GameObject> container;
  engine::Handle<InstantiatorComponent> waveInstantiator;
  engine::Handle<InstantiatorComponent> splashInstantiator;
  engine::Handle<InstantiatorComponent> plungeInstantiator;
  engine::Handle<InstantiatorComponent> soundWaveInstantiator;
  engine::Handle<InstantiatorComponent> surfaceInstantiator;
};

// A swimming swimmer makes a ripple after gliding 2 units or bobbing 1.
class SwimSplashFromMovement : public AutoSystemData<SwimSplashFromMovement>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(SwimSplashFromMovement, AutoSystemData<SwimSplashFromMovement>)

 public:
  static void DescribeFields(engine::FieldSet<SwimSplashFromMovement>&) {}
  float planeMovementSum = 0;   // distance moved in the plane since the last wave
  float springMovementSum = 0;  // height change since the last wave
  void ResetForPooling() override { planeMovementSum = springMovementSum = 0; }
};

// A singing swimmer's sound waves: game time of the last one.
class SwimSplashFromSing : public AutoSystemData<SwimSplashFromSing> {
  KESTRUNE_COMPONENT(SwimSplashFromSing, AutoSystemData<SwimSplashFromSing>)

 public:
  static void DescribeFields(engine::FieldSet<SwimSplashFromSing>&) {}
  float lastSplashTime = 0;
};

// UpdateSystems 211.
class SwimSplashFromMovementSystem_Update : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 212: a swimming swimmer whose singer sings sends a sound wave every 0.6 s at most.
class SwimSplashFromSingSystem_Update : public UpdateSystem {
 public:
  void OnUpdate() override;
  static constexpr float kInterval = 0.6f;  // s of game time between two sound waves
};

// UpdateSystems 214: the trigger of a state change (Falling to FallDive splashes, StartDivingDown
// to Diving plunges, FallDive or AppearFromDiving to Swimming appears).
class SwimCharacterChangeStateSplashSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// UpdateSystems 218: the radial push (splash, appear) or pull (plunge) on the bodies around.
class WaterSurfaceSplashForceSystem : public SimpleSystem<WaterSurfaceSplashState> {
 public:
  void OnUpdateInstance(WaterSurfaceSplashState& state) override;
};

struct WaterSurfaceSplashUtils {
  // The force on a body at offset d from the trigger point; none for a body right on it, which
  // has no direction to be pushed in.
  static glm::vec2 RadialForce(glm::vec2 d, float strength);
};

// UpdateSystems 219: an effect object per set trigger, then the triggers are cleared.
class WaterSurfaceSplashSystem_Update : public SimpleSystem<WaterSurfaceSplashState> {
 public:
  void OnUpdateInstance(WaterSurfaceSplashState& state) override;
};

}  // namespace kestrune
