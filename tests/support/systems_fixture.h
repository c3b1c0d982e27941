#pragma once

#include <functional>
#include <memory>

#include "engine/core/objects/game_object.h"
#include "engine/loop/behaviour.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// Runs the frame group of a test's own system pool once per engine frame.
class UpdateSystemsDriver : public engine::Behaviour {
  KESTRUNE_COMPONENT(UpdateSystemsDriver, engine::Behaviour)

 public:
  SystemsPool* pool = nullptr;
  void Update() override {
    if (pool) dynamic_cast<IUpdatableSystem&>(pool->GetOrCreateSystem("UpdateSystems")).OnUpdate();
  }
};

// A running scene whose frames run UpdateSystems with the framework's systems, plus whatever a
// test registers under frame-order names of its own (probes at chosen positions).
class SystemsFixture : public EngineFixture {
 protected:
  void StartSystems(const std::function<void(SystemRegistry&)>& extra = {}) {
    registry_ = std::make_unique<SystemRegistry>();
    RegisterFrameworkSystems(*registry_);
    RegisterFrameworkComponents();
    if (extra) extra(*registry_);
    pool_ = std::make_unique<SystemsPool>(*registry_);
    SystemsPool::active = pool_.get();
    pool_->GetOrCreateSystem("UpdateSystems");
    Make("UpdateSystemsDriver").AddComponent<UpdateSystemsDriver>().pool = pool_.get();
  }

  void TearDown() override {
    EngineFixture::TearDown();
    if (pool_) pool_->DestroyAllSystems();
    pool_.reset();
  }

  std::unique_ptr<SystemRegistry> registry_;
  std::unique_ptr<SystemsPool> pool_;
};

}  // namespace kestrune::testing
