#include "physics/effectors/particle_vortex.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <vector>

#include "engine/render/particle_system.h"
#include "framework/frame_tick/physics_time.h"
#include "geometry/math/float_math.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using engine::Particle;
using engine::ParticleSystem;

class ParticleVortexTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsTime::dt = 0.1f;
  }
  void TearDown() override {
    PhysicsTime::dt = 0;
    EngineFixture::TearDown();
  }
  // A system holding particles at rest at these world positions.
  static ParticleSystem& Fill(engine::GameObject& o, const std::vector<glm::vec3>& at) {
    auto& system = o.AddComponent<ParticleSystem>();
    system.maxParticles = static_cast<int>(at.size());
    system.rateOverTime = 1e5f;
    system.startLifetime = 100;
    system.shape.scale = glm::vec3(0.0f);
    system.Simulate(1);
    system.Stop();
    std::vector<Particle> particles(at.size());
    system.GetParticles(particles);
    for (std::size_t i = 0; i < at.size(); ++i) particles[i].position = at[i];
    system.SetParticles(particles);
    return system;
  }
  static std::vector<glm::vec3> Velocities(const ParticleSystem& system) {
    std::vector<Particle> particles(static_cast<std::size_t>(system.particleCount()));
    system.GetParticles(particles);
    std::vector<glm::vec3> out;
    for (const Particle& p : particles) out.push_back(p.velocity);
    return out;
  }
  static void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << " axis " << k;
  }
};

TEST_F(ParticleVortexTest, ForcesGrowFromStartToEndHeightOverThePhysicsStep) {
  // Defaults: heights 30..45; down 1..10, tangent 10..30, centre 10..50. The vortex stands at
  // (10, 0, 0), so local positions are the world ones shifted by -10 in x.
  engine::GameObject& o = Make("Vortex");
  o.transform().SetLocalPosition({10, 0, 0});
  auto& vortex = o.AddComponent<ParticleVortex>();
  ParticleSystem& system = Fill(o, {{11, 0, 0}, {10, 50, 2}, {11, 37.5f, 0}, {10, 30, 0}});
  ParticleVortexForceSystem sys;
  sys.OnUpdate();
  const std::vector<glm::vec3> v = Velocities(system);
  // Below the start: q = (1, 0, 0); tangent q x up = (0, 0, 1) x 10, down 1, centre -q x 10.
  ExpectNear(v[0], glm::vec3(-10, -1, 10) * 0.1f, "below the start height");
  // Above the end: q = (0, 0, 2); tangent (-2, 0, 0) x 30, down 10, centre (0, 0, -2) x 50.
  ExpectNear(v[1], glm::vec3(-60, -10, -100) * 0.1f, "above the end height");
  ExpectNear(v[2], glm::vec3(-30, -5.5f, 20) * 0.1f, "half way");
  ExpectNear(v[3], glm::vec3(0, -1, 0) * 0.1f, "on the axis");

  // lerp is kept within 0..1 and scales every force.
  vortex.lerp = 3;
  sys.OnUpdate();
  EXPECT_EQ(vortex.lerp, 1);
  vortex.lerp = 0.5f;
  sys.OnUpdate();
  ExpectNear(Velocities(system)[0], glm::vec3(-10, -1, 10) * 0.25f, "after steps of lerp 1, 1 and 0.5");
}

TEST_F(ParticleVortexTest, StirsTargetSystemsSkippingObjectsWithoutOne) {
  engine::GameObject& o = Make("Vortex");
  o.AddComponent<ParticleVortex>();
  engine::GameObject& a = Make("A");
  ParticleSystem& first = Fill(a, {{1, 0, 0}});
  engine::GameObject& plain = Make("Plain");
  auto& target = o.AddComponent<ParticleSystemTarget>();
  target.targetParticleSystems = {&plain, nullptr, &a};
  ParticleVortexForceSystem sys;
  sys.OnUpdate();
  ExpectNear(Velocities(first)[0], glm::vec3(-1, -0.1f, 1), "target system");

  // Without an own system or targets nothing happens (and nothing fails).
  engine::GameObject& lone = Make("Lone");
  lone.AddComponent<ParticleVortex>();
  target.targetParticleSystems.clear();
  EXPECT_NO_THROW(sys.OnUpdate());
  ExpectNear(Velocities(first)[0], glm::vec3(-1, -0.1f, 1), "no longer a target");
}

TEST_F(ParticleVortexTest, AVortexTurnedIntoTheScreenSwirlsAnotherObjectsParticlesInThePlane) {
  // Turned about x, the vortex's axis is the world z axis; the particles' own object is not
  // turned, and the forces still act about the vortex's axis: within the x-y plane.
  engine::GameObject& o = Make("Vortex");
  o.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  auto& vortex = o.AddComponent<ParticleVortex>();
  vortex.startDownForce = vortex.endDownForce = 0;
  engine::GameObject& cloud = Make("Cloud");
  ParticleSystem& system = Fill(cloud, {{1, 0, 0}, {0, 2, 0}});
  o.AddComponent<ParticleSystemTarget>().targetParticleSystems = {&cloud};
  ParticleVortexForceSystem sys;
  sys.OnUpdate();
  const std::vector<glm::vec3> v = Velocities(system);
  // At distance 1 and 2 from the axis: centre pull 10 x distance, spin 10 x distance at right
  // angles, both times the 0.1 s step.
  ExpectNear(v[0], {-1, -1, 0}, "on the x axis");
  ExpectNear(v[1], {2, -2, 0}, "on the y axis");
}

TEST_F(ParticleVortexTest, ATurnedScaledAndMovedVortexStirsAsItsTransformMapsEachParticle) {
  // The vortex reads its transform once per tick; every particle must get what the transform's
  // own point and direction mappings give it, to the bit, on a general matrix and a plain shift.
  for (const bool turned : {true, false}) {
    SCOPED_TRACE(turned ? "turned, scaled and moved" : "moved only");
    engine::GameObject& o = Make("Vortex");
    o.transform().SetLocalPosition({2, -3, 1});
    if (turned) {
      o.transform().SetLocalRotation(glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 0.5f, 0.2f))));
      o.transform().SetLocalScale({2, 0.5f, 1.5f});
    }
    auto& vortex = o.AddComponent<ParticleVortex>();
    const std::vector<glm::vec3> at = {{1, 30, 2}, {-4, 40, 0.5f}, {0.3f, 44, -7}, {9, -2, 3}};
    ParticleSystem& system = Fill(o, at);
    ParticleVortexForceSystem sys;
    sys.OnUpdate();
    const std::vector<glm::vec3> v = Velocities(system);
    const engine::Transform& axis = o.transform();
    for (std::size_t i = 0; i < at.size(); ++i) {
      const glm::vec3 l = axis.InverseTransformPoint(at[i]);
      const glm::vec3 q(l.x, 0, l.z);
      const float t = InverseLerp(vortex.startPos, vortex.endPos, l.y);
      const glm::vec3 force = glm::cross(q, glm::vec3(0, 1, 0)) * Lerp(vortex.startTangentForce, vortex.endTangentForce, t) +
                              glm::vec3(0, -1, 0) * Lerp(vortex.startDownForce, vortex.endDownForce, t) +
                              -q * Lerp(vortex.startCenterForce, vortex.endCenterForce, t);
      EXPECT_EQ(v[i], axis.TransformDirection(force) * PhysicsTime::dt) << "particle " << i;
    }
    engine::DestroyImmediate(o);
  }
}

TEST_F(ParticleVortexTest, OnlyTheFirst2048ParticlesAreStirred) {
  engine::GameObject& o = Make("Vortex");
  o.AddComponent<ParticleVortex>();
  ParticleSystem& system = Fill(o, std::vector<glm::vec3>(2100, glm::vec3(1, 0, 0)));
  ParticleVortexForceSystem sys;
  sys.OnUpdate();
  const std::vector<glm::vec3> v = Velocities(system);
  ASSERT_EQ(v.size(), 2100u);
  ExpectNear(v[2047], glm::vec3(-1, -0.1f, 1), "the last stirred");
  ExpectNear(v[2048], glm::vec3(0), "the first beyond");
}

}  // namespace
}  // namespace kestrune
