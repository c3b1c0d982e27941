/*
 * Drives particles through the force block of the physics group and checks the velocities and
 * positions that come out. Fill makes a particle system with an exact number of particles at a
 * known velocity, Sparks adds the state, the buffer and one direction force, and Tick runs a
 * single fixed step on the pool that SetUp filled. The last test calls the read and write systems
 * by hand instead, because an object with a missing component is its subject.
 */
#include "physics/forces/particle_system_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/render/particle_system.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_force_direction.h"
#include "physics/physics_systems.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using engine::Particle;
using engine::ParticleSystem;

// The physics group of a test's own pool, so the force block runs in its table order.
class ParticleForces : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) { RegisterPhysicsSystems(registry); });
    RegisterPhysicsComponents();
  }
  // One fixed step of 0.02 s: its physics time, then the physics group.
  void Tick() {
    // The step's time has to be in place before the forces run: the integrator scales by it, and
    // 100 x 0.02 s is the speed of 2 that the tests expect.
    Run("PrepareFixedUpdateSystem");
    Run("PhysicsSystems");
  }
  // The cast is to a reference, so a system that cannot be updated throws std::bad_cast instead of
  // being skipped.
  void Run(std::string_view name) { dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem(name)).OnUpdate(); }

  // count particles at rest at the origin, each moving (0, 0, 3) sideways out of the plane.
  static ParticleSystem& Fill(engine::GameObject& o, int count) {
    auto& system = o.AddComponent<ParticleSystem>();
    system.maxParticles = count;
    // One simulated second at this rate would emit far more than count, so maxParticles alone
    // decides how many exist. The lifetime of 100 s keeps them alive through every later step.
    system.rateOverTime = 1e6f;
    system.startLifetime = 100;
    system.shape.scale = glm::vec3(0.0f);
    system.Simulate(1);
    system.Stop();
    std::vector<Particle> particles(static_cast<std::size_t>(count));
    system.GetParticles(particles);
    for (Particle& p : particles) p.velocity = {0, 0, 3};
    system.SetParticles(particles);
    return system;
  }
  // Within float rounding of cos 90 degrees.
  static ::testing::AssertionResult Near(glm::vec3 got, glm::vec3 want) {
    // The negated comparison also fails for NaN, which "difference >= 1e-5" would let through.
    for (int k = 0; k < 3; ++k)
      if (!(std::abs(got[k] - want[k]) < 1e-5f))
        return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ")";
    return ::testing::AssertionSuccess();
  }
  static std::vector<Particle> Particles(const ParticleSystem& system) {
    std::vector<Particle> out(static_cast<std::size_t>(system.particleCount()));
    system.GetParticles(out);
    return out;
  }
  // Particles with a buffer and a direction force of 100 straight up.
  ParticleSystem& Sparks(int count, bool integrate) {
    engine::GameObject& o = Make("Sparks");
    ParticleSystem& system = Fill(o, count);
    o.AddComponent<ParticleSystemState>();
    o.AddComponent<ForceBuffer>();
    // Without this component the force stays in the buffer and the velocity is written back as it
    // was read, with z at 0.
    if (integrate) o.AddComponent<ForceBuffer_Integrate>();
    auto& force = o.AddComponent<ForceBufferForce_Direction>();
    force.angle = 90;
    force.force = 100;
    return system;
  }
};

TEST_F(ParticleForces, ADirectionForceMovesParticlesThroughTheIntegrator) {
  struct Case {
    const char* name;
    bool integrate;
    glm::vec3 velocity;  // after one tick; the written velocity has z 0
  };
  for (const Case& c : {Case{"integrated: force x 0.02 s", true, {0, 2, 0}}, Case{"not integrated", false, {0, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    ParticleSystem& system = Sparks(3, c.integrate);
    engine::LogCapture log;
    Tick();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    for (const Particle& p : Particles(system)) EXPECT_TRUE(Near(p.velocity, c.velocity));
    EXPECT_EQ(system.GetComponent<ForceBuffer>()->length(), 0) << "the write frees the arrays";
    // Half a second turns the speed into a height: 2 x 0.5 = 1 with the integrator, 0 without.
    system.Simulate(0.5f);
    for (const Particle& p : Particles(system)) EXPECT_FLOAT_EQ(p.position.y, c.velocity.y * 0.5f);
    // Removed so that the next case's tick works on its own particles only.
    engine::DestroyImmediate(system.gameObject());
  }
}

TEST_F(ParticleForces, OnlyTheFirst2048ParticlesAreMoved) {
  ParticleSystem& system = Sparks(2100, true);
  Tick();
  const std::vector<Particle> particles = Particles(system);
  ASSERT_EQ(particles.size(), 2100u);
  EXPECT_EQ(system.GetComponent<ParticleSystemState>()->count, 2048);
  // Index 2047 is the last particle the state holds. Its neighbour keeps z 3, which shows it was
  // not written back at all, since a written particle loses its z.
  EXPECT_TRUE(Near(particles[2047].velocity, {0, 2, 0}));
  EXPECT_EQ(particles[2048].velocity, glm::vec3(0, 0, 3));
}

TEST_F(ParticleForces, AStateWithoutParticleSystemIsNamedAndMovesNothing) {
  engine::GameObject& o = Make("Bare");
  o.AddComponent<ParticleSystemState>();
  ForceBuffer& buffer = o.AddComponent<ForceBuffer>();
  ParticleSystemReadStateSystem read;
  try {
    read.OnUpdate();
    ADD_FAILURE() << "a state without a particle system must fail";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "ParticleSystemState on 'Bare' needs a ParticleSystem on the same object");
  }
  // After the failed read the rest of the chain still has to run through with nothing to move.
  ForceBuffer_ReadFromParticleSystem().OnUpdate();
  EXPECT_EQ(buffer.length(), 0);
  ForceBuffer_WriteToParticleSystem().OnUpdate();
  ParticleSystemWriteStateSystem().OnUpdate();
  EXPECT_EQ(buffer.length(), 0);
}

}  // namespace
}  // namespace kestrune
