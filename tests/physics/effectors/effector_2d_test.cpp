/*
 * Checks how Effector2DSystem fills the Rigidbody2DGroup on an effector's object with the bodies
 * that overlap its areas. Each test builds the areas and bodies, calls OnUpdate directly and reads
 * the group, so bodies are found where they were placed. A body appears once per overlapping pair
 * of area and collider, and each update replaces the list.
 */
#include "physics/effectors/effector_2d.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class Effector2DGathering : public testing::EngineFixture {
 protected:
  // A body at p with one circle collider per radius.
  engine::Rigidbody2D& Body(const std::string& name, glm::vec2 p, std::initializer_list<float> radii = {0.25f}) {
    engine::GameObject& o = Make(name);
    o.transform().SetLocalPosition({p, 0});
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.gravityScale = 0;
    for (float r : radii) o.AddComponent<engine::CircleCollider2D>().radius = r;
    return body;
  }
  // Hits per body name.
  static std::map<std::string, int> Hits(const Rigidbody2DGroup& group) {
    // Bodies that were not listed have no key, so comparing whole maps also catches unexpected
    // ones.
    std::map<std::string, int> hits;
    for (const auto& body : group.bodies) ++hits[body->gameObject().name()];
    return hits;
  }
  template <class C>
  static C& Area(engine::GameObject& o, bool trigger, bool usedByEffector) {
    auto& c = o.AddComponent<C>();
    c.isTrigger = trigger;
    c.usedByEffector = usedByEffector;
    return c;
  }
};

TEST_F(Effector2DGathering, ListsBodiesInsideEffectorTriggersOncePerHit) {
  engine::GameObject& effector = Make("Effector");
  auto& group = effector.AddComponent<Rigidbody2DGroup>();
  effector.AddComponent<Effector2D>();
  Area<engine::CircleCollider2D>(effector, true, true).radius = 2;
  // A second effector area over the left half: a body there is listed twice.
  auto& left = Area<engine::BoxCollider2D>(effector, true, true);
  // Shifted by -1, the box spans x -2..0 and y -2..2. It holds "left" at x = -1 but misses
  // "right", whose circle starts at x = 0.75.
  left.size = glm::vec2(2, 4);
  left.offset = glm::vec2(-1, 0);
  // A trigger no effector uses, and an effector flag on a solid collider: neither gathers.
  Area<engine::BoxCollider2D>(effector, true, false).size = glm::vec2(12, 12);
  // This circle covers "right", "left" and "twoColliders", so their counts would rise if solid
  // colliders gathered.
  Area<engine::CircleCollider2D>(effector, false, true).radius = 5;

  Body("right", {1, 0});
  Body("left", {-1, 0});
  Body("twoColliders", {1, 1}, {0.2f, 0.3f});
  // Inside the 12 by 12 box, which reaches 6 each way, but about 6.4 from the centre and so beyond
  // both circles.
  Body("onlyInTheOtherTrigger", {4.5f, 4.5f});
  engine::GameObject& still = Make("staticCollider");
  still.transform().SetLocalPosition({0, -1, 0});
  still.AddComponent<engine::CircleCollider2D>();  // no body: nothing to list

  group.bodies.emplace_back(&Body("stale", {20, 20}));  // earlier content is replaced
  Effector2DSystem sys;
  sys.OnUpdate();
  // "left" counts one collider in two areas, "twoColliders" two colliders in one area.
  EXPECT_EQ(Hits(group), (std::map<std::string, int>{{"right", 1}, {"left", 2}, {"twoColliders", 2}}));

  sys.OnUpdate();  // rebuilt, not appended
  // 1 + 2 + 2 hits; appending would give 10.
  EXPECT_EQ(group.bodies.size(), 5u);
}

TEST_F(Effector2DGathering, AZeroRadiusAreaIsHarmlessAndAMissingGroupIsNamed) {
  engine::GameObject& effector = Make("Tiny");
  auto& group = effector.AddComponent<Rigidbody2DGroup>();
  effector.AddComponent<Effector2D>();
  Area<engine::CircleCollider2D>(effector, true, true).radius = 0;
  Body("far", {3, 0});
  Effector2DSystem sys;
  sys.OnUpdate();
  EXPECT_TRUE(group.bodies.empty());

  engine::GameObject& bare = Make("NoGroup");
  bare.AddComponent<Effector2D>();
  Area<engine::CircleCollider2D>(bare, true, true);
  try {
    sys.OnUpdate();
    ADD_FAILURE() << "an effector without a group must fail";
  } catch (const std::exception& e) {
    // The message must carry the object's name, so that the faulty effector can be found among
    // several.
    EXPECT_NE(std::string(e.what()).find("NoGroup"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune
