// One physics tick of 2,000 particles in a vortex: the vortex force on every particle (read,
// stir, write back) and the particle system's own step, with the time per tick in ms; and the
// vortex force alone against a plain loop over packed particles doing the same arithmetic.
#include <benchmark/benchmark.h>

#include <chrono>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/render/particle_system.h"
#include "framework/frame_tick/physics_time.h"
#include "physics/effectors/particle_vortex.h"

using namespace kestrune;

namespace {

// 2,000 live particles filling a column above the vortex on `o`, which gets the vortex.
engine::ParticleSystem& VortexWith2000Particles(engine::GameObject& o) {
  auto& system = o.AddComponent<engine::ParticleSystem>();
  system.maxParticles = 2000;
  system.rateOverTime = 1e6f;
  system.startLifetime = 1e6f;
  system.shape.position = {0, 37, 0};
  system.shape.scale = {6, 20, 6};
  system.Simulate(1);
  o.AddComponent<ParticleVortex>().lerp = 1;
  PhysicsTime::dt = 0.02f;
  return system;
}

void ParticleVortex2000(benchmark::State& state) {
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject& o = engine::GameObject::Create("Vortex", scene);
  engine::ParticleSystem& system = VortexWith2000Particles(o);
  ParticleVortexForceSystem sys;
  for (auto _ : state) {
    sys.OnUpdate();
    system.Simulate(0.02f);
    benchmark::DoNotOptimize(system.particleCount());
  }
  state.counters["particles"] = system.particleCount();
  engine::SceneManager::UnloadAll();
}
BENCHMARK(ParticleVortex2000)->Unit(benchmark::kMillisecond);

// The peer: the vortex's forces on packed particles, its frame taken once, in a plain loop.
void PlainVortexLoop(std::vector<engine::Particle>& particles, const glm::mat4& localToWorld, const glm::quat& rotation,
                     const ParticleVortex& v, float scale) {
  const glm::mat4 toLocal = glm::inverse(localToWorld);
  const glm::mat3 turn = glm::mat3_cast(rotation);
  for (engine::Particle& p : particles) {
    const glm::vec3 l = glm::vec3(toLocal * glm::vec4(p.position, 1.0f));
    const float t = glm::clamp((l.y - v.startPos) / (v.endPos - v.startPos), 0.0f, 1.0f);
    const float tangent = v.startTangentForce + (v.endTangentForce - v.startTangentForce) * t;
    const float down = v.startDownForce + (v.endDownForce - v.startDownForce) * t;
    const float centre = v.startCenterForce + (v.endCenterForce - v.startCenterForce) * t;
    const glm::vec3 force(-l.z * tangent - l.x * centre, -down, l.x * tangent - l.z * centre);
    p.velocity += turn * force * scale;
  }
}

// The vortex force of one tick on 2,000 particles (range 0: the vortex upright at the origin;
// 1: turned a quarter about x and moved, so its axis points into the screen), against the plain
// loop on a copy of the same particles. Counters: vortex_us, loop_us, vortex_over_loop.
void ParticleVortexForceVsPlainLoop2000(benchmark::State& state) {
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject& o = engine::GameObject::Create("Vortex", scene);
  if (state.range(0) == 1) {
    o.transform().SetLocalPosition({3, -2, 0});
    o.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  }
  engine::ParticleSystem& system = VortexWith2000Particles(o);
  const ParticleVortex& vortex = *o.GetComponent<ParticleVortex>();
  ParticleVortexForceSystem sys;
  std::vector<engine::Particle> packed(static_cast<std::size_t>(system.particleCount()));
  system.GetParticles(packed);
  double vortexSeconds = 0, loopSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    sys.OnUpdate();
    const auto t1 = std::chrono::steady_clock::now();
    PlainVortexLoop(packed, o.transform().localToWorldMatrix(), o.transform().rotation(), vortex, PhysicsTime::dt);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(packed.data());
    vortexSeconds += std::chrono::duration<double>(t1 - t0).count();
    loopSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["vortex_us"] = vortexSeconds / n * 1e6;
  state.counters["loop_us"] = loopSeconds / n * 1e6;
  state.counters["vortex_over_loop"] = loopSeconds > 0 ? vortexSeconds / loopSeconds : 0;
  engine::SceneManager::UnloadAll();
}
BENCHMARK(ParticleVortexForceVsPlainLoop2000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
