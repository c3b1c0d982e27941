#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <vector>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace kestrune::engine {
namespace {

class PhysicsWorldRenewal : public testing::PhysicsFixture {
 protected:
  // A pile of balls dropped into a box, crowded enough that they press on each other for the
  // whole run; where each ball ends up, after the given steps.
  std::vector<glm::vec2> Pile(int count, int steps = 150) {
    Ground({0, -0.5f}, {8, 1});
    Ground({-4.5f, 4}, {1, 10});
    Ground({4.5f, 4}, {1, 10});
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < count; ++i)
      balls.push_back(&Ball({-2.8f + 0.7f * static_cast<float>(i % 9), 0.6f + 0.7f * static_cast<float>(i / 9)},
                            0.36f + 0.02f * static_cast<float>(i % 3)));
    Steps(steps);
    std::vector<glm::vec2> ends;
    for (const Rigidbody2D* ball : balls) ends.push_back(ball->position());
    return ends;
  }
  // A new running scene on a cleaned engine, as the fixture starts each test.
  void Restart() {
    ResetAll();
    scene = &SceneManager::CreateScene("test");
    scene->SetRunning(true);
  }
};

// Box2D's broad phase gives out proxy ids from what earlier bodies left and orders new pairs by
// them, so a pile in a world that held other bodies would settle differently, bit for bit.
TEST_F(PhysicsWorldRenewal, SceneStepsAfterAResetAsInAFreshWorld) {
  const std::vector<glm::vec2> first = Pile(45);
  for (const int churn : {20, 70}) {
    Restart();
    Pile(churn, 30);  // another scene, whose bodies come and go while it plays
    std::vector<GameObject*> balls;
    for (GameObject* root : scene->roots())
      if (root->name() == "Ball") balls.push_back(root);
    for (std::size_t i = 0; i < balls.size(); i += 2) balls[i]->SetActive(false);
    Steps(10);
    for (std::size_t i = balls.size(); i-- > 0;) balls[i]->SetActive(true);
    Steps(10);
    Restart();
    const std::vector<glm::vec2> again = Pile(45);
    ASSERT_EQ(again.size(), first.size());
    int elsewhere = 0;  // balls not where they ended in the fresh world, bit for bit
    for (std::size_t i = 0; i < first.size(); ++i) elsewhere += again[i] != first[i];
    EXPECT_EQ(elsewhere, 0) << "after a scene of " << churn << " balls";
  }
}

TEST_F(PhysicsWorldRenewal, ResetWithBodiesInTheWorldKeepsThem) {
  Rigidbody2D& ball = Ball({0, 2});
  Ground();
  Steps(5);
  const b2World* before = &PhysicsWorld::Get().world();
  Physics2D::Reset();
  EXPECT_EQ(&PhysicsWorld::Get().world(), before);
  ASSERT_NE(ball.body(), nullptr);
  Steps(120);
  EXPECT_NEAR(ball.position().y, 1.0f, 0.02f);  // still falls onto the ground and rests there
}

}  // namespace
}  // namespace kestrune::engine
