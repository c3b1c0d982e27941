#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "framework/system/update_system.h"
#include "physics/collectors/on_collision_enter_collector.h"
#include "physics/collectors/on_collision_stay_collector.h"
#include "physics/physics_systems.h"
#include "tests/support/systems_fixture.h"

namespace kestrune::testing {

// What the readers at the start of the late physics group found in the collectors, one entry
// per physics step: a copy of every enabled collector's list, in registry order.
struct CollectorReads {
  static inline std::vector<std::vector<CollisionRecord2D>> enter;
  static inline std::vector<std::vector<CollisionRecord2D>> stay;
  // Runs once the enter list was read and before the stay list is (between the two readers).
  static inline std::function<void()> betweenReads;

  static void Clear() {
    enter.clear();
    stay.clear();
    betweenReads = nullptr;
  }
};

// Stands in for the impact sound (1st of the late physics group): reads the enter collectors.
struct EnterReader : UpdateSystem {
  void OnUpdate() override {
    std::vector<CollisionRecord2D> step;
    ForEach<OnCollisionEnterCollector>([&](OnCollisionEnterCollector& c) {
      step.insert(step.end(), c.collisions.begin(), c.collisions.end());
    });
    CollectorReads::enter.push_back(step);
    if (CollectorReads::betweenReads) CollectorReads::betweenReads();
  }
};

// Stands in for the contact sound (2nd of the late physics group): reads the stay collectors.
struct StayReader : UpdateSystem {
  void OnUpdate() override {
    std::vector<CollisionRecord2D> step;
    ForEach<OnCollisionStayCollector>([&](OnCollisionStayCollector& c) {
      step.insert(step.end(), c.collisions.begin(), c.collisions.end());
    });
    CollectorReads::stay.push_back(step);
  }
};

// The physics groups of a test's own pool with the collectors' cleanup systems and the two
// readers in the sound systems' places, on a clean physics world without gravity.
class CollectorFixture : public SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    CollectorReads::Clear();
    StartSystems([](SystemRegistry& registry) {
      RegisterPhysicsSystems(registry);
      registry.Register<EnterReader>("SoundOnCollisionEnter.OnCollisionSys");
      registry.Register<StayReader>("SoundOnCollisionStay.OnCollisionSys");
    });
    engine::Physics2D::SetGravity({0, 0});
  }
  void TearDown() override {
    CollectorReads::Clear();
    SystemsFixture::TearDown();
  }

  // One fixed physics step as the game runs it: prepare, the physics group, the late group.
  void Step() {
    Run("PrepareFixedUpdateSystem");
    Run("PhysicsSystems");
    Run("LatePhysicsSystems");
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Run(std::string_view name) { dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem(name)).OnUpdate(); }

  engine::Rigidbody2D& Ball(const std::string& name, glm::vec2 p, glm::vec2 velocity = {0, 0}) {
    engine::GameObject& o = Make(name);
    o.transform().SetPosition({p, 0.0f});
    o.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    engine::Rigidbody2D& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity(velocity);
    return body;
  }
  // A static box without a body of its own.
  engine::BoxCollider2D& Wall(const std::string& name, glm::vec2 p, glm::vec2 size) {
    engine::GameObject& o = Make(name);
    o.transform().SetPosition({p, 0.0f});
    engine::BoxCollider2D& box = o.AddComponent<engine::BoxCollider2D>();
    box.size = size;
    return box;
  }

  // The steps whose reads found records, by step index.
  static std::vector<int> StepsWithRecords(const std::vector<std::vector<CollisionRecord2D>>& reads) {
    std::vector<int> out;
    for (std::size_t i = 0; i < reads.size(); ++i)
      if (!reads[i].empty()) out.push_back(static_cast<int>(i));
    return out;
  }
};

}  // namespace kestrune::testing
