/*
 * Loads the demo scene from its file and runs whole game frames, so scene data, animations and
 * root motion are tested together. One test follows the walker until its path closes, then checks
 * that the scene's other animated objects have a sprite and a filled queue, and that no error was
 * logged.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/animation_sound/animation_sound_test_types.h"

namespace kestrune {
namespace {

class AnimationPlayerScene : public testing::GameFixture {
 protected:
  AnimationPlayerScene() : GameFixture(testing::AnimationSoundTestTypes()) {}
};

// Searches the root objects only, not their children, and throws with the name when there is no
// match.
engine::GameObject& Find(engine::Scene& scene, const std::string& name) {
  for (const auto& root : scene.roots())
    if (root->name() == name) return *root;
  throw std::runtime_error("no " + name);
}

// The demo's walker goes round its square by root motion alone, facing each of the eight
// directions on the way, and is back where it started when it faces right again.
TEST_F(AnimationPlayerScene, WalkerClosesItsSquareThroughEightDirections) {
  // Opened before the load, so errors logged while loading count too.
  engine::LogCapture log;
  engine::Scene& demo = engine::SceneFile::Load("scenes/animation_player.json");
  engine::GameObject& walker = Find(demo, "Walker");
  const auto& direction = *walker.GetComponent<SpriteAnimationDirection>();
  RunFrames(1);
  const glm::vec3 start = walker.transform().position();
  std::set<int> seen;
  bool closed = false;
  float farthest = 0;
  // The cap ends the loop if the walker never closes its path; the assertion below then fails.
  for (int frame = 0; frame < 3000 && !closed; ++frame) {
    RunFrames(1);
    seen.insert(static_cast<int>(direction.lookDirectionAngle));
    farthest = std::max(farthest, glm::length(walker.transform().position() - start));
    // Facing right is not enough by itself, as that can hold before the round is complete.
    closed = seen.size() == 8 && direction.lookDirectionAngle == 0;
  }
  ASSERT_TRUE(closed);
  // Without this, a walker that never moved would pass the distance check below.
  EXPECT_GT(farthest, 1.0f);
  EXPECT_LT(glm::length(walker.transform().position() - start), 1e-3f);
  EXPECT_TRUE(walker.GetComponent<engine::SpriteRenderer>()->sprite);
  for (const auto& kid : Find(demo, "EveryAnimation").children()) {
    EXPECT_TRUE(kid->GetComponent<engine::SpriteRenderer>()->sprite) << kid->name();
    EXPECT_GT(kid->GetComponent<SpriteAnimationPlayer>()->animQueue.size(), 20u);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kestrune
