#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/log.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

using engine::Particle;
using engine::ParticleSystem;

class ParticleSystemTest : public EngineFixture {
 protected:
  ParticleSystem& AddSystem(glm::vec3 at = glm::vec3(0.0f)) {
    engine::GameObject& o = Make("Particles");
    o.transform().SetLocalPosition(at);
    return o.AddComponent<ParticleSystem>();
  }
  static std::vector<Particle> Read(const ParticleSystem& system) {
    std::vector<Particle> out(static_cast<std::size_t>(system.particleCount()));
    system.GetParticles(out);
    return out;
  }
};

TEST_F(ParticleSystemTest, EmitsByRateCarryingFractionsOfAParticle) {
  struct Case {
    float rate, step;
    int steps, expected;
  };
  for (const Case c : {Case{10, 0.05f, 20, 10}, Case{3, 0.1f, 10, 3}, Case{50, 0.02f, 1, 1}, Case{0, 0.1f, 10, 0}}) {
    auto& system = AddSystem();
    system.rateOverTime = c.rate;
    for (int i = 0; i < c.steps; ++i) system.Simulate(c.step);
    EXPECT_EQ(system.particleCount(), c.expected) << "rate " << c.rate << " step " << c.step;
  }
}

TEST_F(ParticleSystemTest, ParticlesEndWithTheirLifetimeAndKeepTheirOrder) {
  auto& system = AddSystem();
  system.rateOverTime = 100;
  system.startLifetime = 0.5f;
  system.Simulate(0.1f);  // 10 born together at the end of the step
  system.rateOverTime = 10;
  system.Simulate(0.1f);  // one more, 0.1 s younger
  ASSERT_EQ(system.particleCount(), 11);
  system.Stop();
  system.Simulate(0.25f);
  system.Simulate(0.1f);  // the first ten are 0.45 s old
  EXPECT_EQ(system.particleCount(), 11);
  system.Simulate(0.1f);  // and now past their 0.5 s
  ASSERT_EQ(system.particleCount(), 1);
  EXPECT_NEAR(Read(system)[0].remainingLifetime, 0.05f, 1e-5f);
  system.Simulate(0.1f);
  EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, LiveParticlesStayWithinTheCapAndAHugeCapIsCutWithAnError) {
  auto& small = AddSystem();
  small.maxParticles = 5;
  small.rateOverTime = 1000;
  small.Simulate(1);
  EXPECT_EQ(small.particleCount(), 5);

  engine::LogCapture log;
  auto& huge = AddSystem();
  huge.maxParticles = 10'000'000;
  huge.rateOverTime = 1e6;
  huge.startLifetime = 100;
  huge.Simulate(1);
  huge.Simulate(1);
  EXPECT_EQ(huge.particleCount(), ParticleSystem::kMaxParticles);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "maxParticles"));
}

TEST_F(ParticleSystemTest, TheGameReadsAndWritesPositionsAndVelocities) {
  auto& system = AddSystem();
  system.rateOverTime = 30;
  system.startSpeed = 0;
  system.Simulate(0.1f);
  std::vector<Particle> particles = Read(system);
  ASSERT_EQ(particles.size(), 3u);
  particles[0].position = {1, 2, 0};
  particles[0].velocity = {10, 0, 0};
  particles[1].velocity = {0, -5, 0};
  // A short write changes only the first particles; the rest keep theirs.
  system.SetParticles(std::span<const Particle>(particles.data(), 2));
  const glm::vec3 third = particles[2].position;
  system.Stop();
  system.Simulate(0.5f);
  const std::vector<Particle> moved = Read(system);
  EXPECT_NEAR(moved[0].position.x, 6, 1e-5f);
  EXPECT_NEAR(moved[0].position.y, 2, 1e-5f);
  EXPECT_NEAR(moved[1].position.y, particles[1].position.y - 2.5f, 1e-5f);
  EXPECT_EQ(moved[2].position, third);
  // A longer write than the live count is cut to it.
  std::vector<Particle> more(10, moved[0]);
  system.SetParticles(more);
  EXPECT_EQ(system.particleCount(), 3);
  // Reading into a smaller buffer fills only that.
  std::vector<Particle> two(2);
  EXPECT_EQ(system.GetParticles(two), 2);
  // Changed in place: at most the live count, and the change is the system's own.
  EXPECT_EQ(system.LiveParticles(10).size(), 3u);
  ASSERT_EQ(system.LiveParticles(2).size(), 2u);
  system.LiveParticles(2)[1].velocity = {0, 7, 0};
  EXPECT_EQ(Read(system)[1].velocity, glm::vec3(0, 7, 0));
  EXPECT_TRUE(system.LiveParticles(0).empty());
}

TEST_F(ParticleSystemTest, EmitsFromCreationAndStopsAfterItsDurationUnlessLooping) {
  auto& once = AddSystem();
  EXPECT_TRUE(once.isEmitting());
  once.looping = false;
  once.duration = 0.5f;
  once.rateOverTime = 10;
  for (int i = 0; i < 3; ++i) once.Simulate(0.3f);
  EXPECT_FALSE(once.isEmitting());
  EXPECT_EQ(once.particleCount(), 5);  // only the half second of emission counts
  once.Play();
  EXPECT_TRUE(once.isEmitting());
  for (int i = 0; i < 3; ++i) once.Simulate(0.3f);
  once.SetEnabled(false);  // a pooled effect put away after its play and shown again
  once.SetEnabled(true);
  EXPECT_TRUE(once.isEmitting());

  auto& loop = AddSystem();
  for (int i = 0; i < 10; ++i) loop.Simulate(1);
  EXPECT_TRUE(loop.isEmitting());
}

TEST_F(ParticleSystemTest, NewParticlesAppearInTheShapeBoxAroundTheEmitter) {
  auto& system = AddSystem({10, 0, 0});
  system.shape.position = {2, 0, 0};
  system.shape.scale = {1, 0.5f, 0};
  system.rateOverTime = 200;
  system.Simulate(0.5f);
  ASSERT_EQ(system.particleCount(), 100);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const Particle& p : Read(system)) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  EXPECT_GE(lo.x, 11.5f);
  EXPECT_LE(hi.x, 12.5f);
  EXPECT_GE(lo.y, -0.25f);
  EXPECT_LE(hi.y, 0.25f);
  EXPECT_EQ(lo.z, 0);
  EXPECT_EQ(hi.z, 0);
  EXPECT_GT(hi.x - lo.x, 0.5f);  // spread over the box, not at one point
}

TEST_F(ParticleSystemTest, ThePlayerLoopMovesEnabledSystemsOnly) {
  auto& on = AddSystem();
  on.rateOverTime = 60;
  auto& off = AddSystem();
  off.rateOverTime = 60;
  off.SetEnabled(false);
  RunFrames(30);
  EXPECT_NEAR(on.particleCount(), 30, 1);
  EXPECT_EQ(off.particleCount(), 0);
}

class ParticleDrawing : public RenderFixture {};

TEST_F(ParticleDrawing, ParticlesAreSquaresDrawnInTheSpritesBatch) {
  auto dot = BlockTexture(1, 4, {0xffffffff});
  // The sprite and the particles share texture and material: one call draws them all.
  AddSprite("sprite", dot, {-3, 2}, {0.5f, 0.5f}, 4).color = {0, 0, 1, 1};
  engine::GameObject& o = Make("Particles");
  auto& system = o.AddComponent<ParticleSystem>();
  system.sprite = {engine::Sprite::Create(dot), ""};
  system.startColor = {1, 0.5f, 0, 1};
  system.startSize = 1;
  system.shape.scale = glm::vec3(0.0f);
  system.rateOverTime = 30;
  system.Simulate(0.1f);
  std::vector<Particle> particles(3);
  ASSERT_EQ(system.GetParticles(particles), 3);
  particles[0].position = {-2, -1, 0};
  particles[1].position = {0, 0, 0};
  particles[2].position = {2.5f, 1.5f, 0};
  particles[2].size = 2;
  system.SetParticles(particles);
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "particles"), "");
  EXPECT_EQ(list.drawCalls(), 1);
  // World (x, y) to pixel: ((x + 4) * 8, (3 - y) * 8).
  const std::uint8_t* centre = p.at(32, 24);
  EXPECT_EQ(centre[0], 255);
  EXPECT_NEAR(centre[1], 128, 2);
  EXPECT_EQ(p.at(52, 12)[0], 255);  // inside the larger particle at (2.5, 1.5)
  EXPECT_EQ(p.at(36, 12)[0], 0);    // nothing beside it
}

}  // namespace
}  // namespace kestrune::testing
