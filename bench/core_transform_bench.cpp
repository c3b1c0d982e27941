// World-position reads of a transform five levels deep: clean (the cached value) and after a
// write to the root (the chain recomputed), against a peer that composes the five local
// matrices on every read, as an uncached transform must.
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"

using namespace kestrune;

namespace {

constexpr int kDepth = 5;

struct Chain {
  engine::Scene& scene = engine::SceneManager::CreateScene("chain");
  engine::GameObject* root = nullptr;
  engine::GameObject* leaf = nullptr;
  Chain() {
    root = leaf = &engine::GameObject::Create("0", scene);
    for (int i = 1; i < kDepth; ++i) {
      leaf = &engine::GameObject::Create(std::to_string(i), *leaf);
      leaf->transform().SetLocalPosition({1, 0, 0});
      leaf->transform().SetLocalRotationZ(15);
    }
  }
  ~Chain() { engine::SceneManager::UnloadAll(); }
};

void WorldPositionFiveDeepClean(benchmark::State& state) {
  Chain chain;
  const engine::Transform& t = chain.leaf->transform();
  for (auto _ : state) benchmark::DoNotOptimize(t.position());
}
BENCHMARK(WorldPositionFiveDeepClean);

void WorldPositionFiveDeepAfterRootWrite(benchmark::State& state) {
  Chain chain;
  engine::Transform& root = chain.root->transform();
  const engine::Transform& t = chain.leaf->transform();
  float x = 0;
  for (auto _ : state) {
    root.SetLocalPosition({x += 0.001f, 0, 0});
    benchmark::DoNotOptimize(t.position());
  }
}
BENCHMARK(WorldPositionFiveDeepAfterRootWrite);

// The peer: five translate-rotate-scale matrices composed per read.
void ComposeFiveMatricesPeer(benchmark::State& state) {
  glm::vec3 position[kDepth];
  glm::quat rotation[kDepth];
  for (int i = 0; i < kDepth; ++i) {
    position[i] = {i ? 1.0f : 0.0f, 0, 0};
    rotation[i] = glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 0, 1));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(position);
    glm::mat4 m(1.0f);
    for (int i = 0; i < kDepth; ++i)
      m = m * glm::translate(glm::mat4(1.0f), position[i]) * glm::mat4_cast(rotation[i]) *
          glm::scale(glm::mat4(1.0f), glm::vec3(1.0f));
    benchmark::DoNotOptimize(m[3]);
  }
}
BENCHMARK(ComposeFiveMatricesPeer);

}  // namespace

BENCHMARK_MAIN();
