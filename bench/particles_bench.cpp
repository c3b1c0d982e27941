// One physics tick of 2,000 particles in a vortex: the vortex force on every particle (read,
// stir, write back) and the particle system's own step, with the time per tick in ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/render/particle_system.h"
#include "framework/frame_tick/physics_time.h"
#include "physics/effectors/particle_vortex.h"

using namespace kestrune;

namespace {

void ParticleVortex2000(benchmark::State& state) {
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject& o = engine::GameObject::Create("Vortex", scene);
  auto& system = o.AddComponent<engine::ParticleSystem>();
  system.maxParticles = 2000;
  system.rateOverTime = 1e6f;
  system.startLifetime = 1e6f;
  system.shape.position = {0, 37, 0};
  system.shape.scale = {6, 20, 6};
  system.Simulate(1);
  auto& vortex = o.AddComponent<ParticleVortex>();
  vortex.lerp = 1;
  ParticleVortexForceSystem sys;
  PhysicsTime::dt = 0.02f;
  for (auto _ : state) {
    sys.OnUpdate();
    system.Simulate(0.02f);
    benchmark::DoNotOptimize(system.particleCount());
  }
  state.counters["particles"] = system.particleCount();
  engine::SceneManager::UnloadAll();
}
BENCHMARK(ParticleVortex2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
