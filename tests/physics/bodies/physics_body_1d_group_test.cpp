/*
 * Checks how 1D bodies are gathered into groups and colliders onto their bodies. A group is filled
 * either from the line its bodies stand on or from the children of its object, and the lists are
 * built anew on each update, so nothing stale remains. A faulty entry does not stop the pass: the
 * good entries are handled first and the error is thrown at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/log.h"
#include "lines/base/object_on_line.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "physics/bodies/physics_collider_1d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class Body1DGroups : public testing::EngineFixture {
 protected:
  engine::GameObject& LineWithGroup(const std::string& name) {
    engine::GameObject& line = Make(name);
    line.AddComponent<PhysicsBody1DGroup>();
    return line;
  }
  // The line may be null, which makes a body that stands on no line.
  PhysicsBody1D& BodyOn(engine::GameObject* line, const std::string& name) {
    engine::GameObject& object = Make(name);
    object.AddComponent<ObjectOnLine>().lineObject = line;
    return object.AddComponent<PhysicsBody1D>();
  }
  // Copies the group's references to plain pointers so that membership and order compare in one
  // step. The line must have a group, as the result of the lookup is used directly.
  static std::vector<PhysicsBody1D*> Members(const engine::GameObject& line) {
    std::vector<PhysicsBody1D*> out;
    for (const auto& body : line.GetComponent<PhysicsBody1DGroup>()->objects) out.push_back(body.get());
    return out;
  }
  PhysicsBody1DGroup::UpdateGroupsSys groups;
};

TEST_F(Body1DGroups, EachBodyJoinsTheGroupOfItsLineAndABadLineIsReportedAfterTheOthers) {
  engine::GameObject& first = LineWithGroup("First");
  engine::GameObject& second = LineWithGroup("Second");
  engine::GameObject& bare = Make("Bare");  // a line without a group
  PhysicsBody1D& a = BodyOn(&first, "A");
  // Created between A and B, so B and C are grouped only if the pass goes on after the bad line.
  BodyOn(&bare, "Lost");
  PhysicsBody1D& b = BodyOn(&second, "B");
  PhysicsBody1D& c = BodyOn(&first, "C");
  BodyOn(nullptr, "Nowhere");
  first.GetComponent<PhysicsBody1DGroup>()->objects.emplace_back(&b);  // last tick's, cleared
  // Caught by hand because the text has to name both the line and the body.
  try {
    groups.OnUpdate();
    ADD_FAILURE() << "the line without a group was not reported";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("'Bare' of 'Lost' needs a PhysicsBody1DGroup"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Members(first), (std::vector<PhysicsBody1D*>{&a, &c}));
  EXPECT_EQ(Members(second), (std::vector<PhysicsBody1D*>{&b}));
}

TEST_F(Body1DGroups, AGroupIsCappedWithOneWarning) {
  engine::GameObject& line = LineWithGroup("Crowded");
  // Three more than fit. The surplus is dropped, and the second update must not repeat the
  // warning.
  for (int i = 0; i < PhysicsBody1DGroup::kMaxBodies + 3; ++i) BodyOn(&line, "Body");
  engine::LogCapture log;
  groups.OnUpdate();
  groups.OnUpdate();
  EXPECT_EQ(Members(line).size(), static_cast<std::size_t>(PhysicsBody1DGroup::kMaxBodies));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(Body1DGroups, AGroupFromChildrenHoldsTheActiveBodiesInHierarchyOrder) {
  engine::GameObject& root = Make("Root");
  root.AddComponent<PhysicsBody1DGroup>();
  root.AddComponent<PhysicsBody1DGroupFromChildren>();
  auto& own = root.AddComponent<PhysicsBody1D>();
  engine::GameObject& child = Make("Child");
  child.SetParent(&root);
  engine::GameObject& grandchild = Make("Grandchild");
  grandchild.SetParent(&child);
  auto& deep = grandchild.AddComponent<PhysicsBody1D>();
  engine::GameObject& hidden = Make("Hidden");
  hidden.SetParent(&root);
  hidden.AddComponent<PhysicsBody1D>();
  // An inactive object's body is left out of the group.
  hidden.SetActive(false);
  // Added last but expected before the grandchild's body, which shows that the order follows the
  // hierarchy and not the order of creation.
  auto& late = child.AddComponent<PhysicsBody1D>();
  PhysicsBody1DGroupFromChildren::Sys().OnUpdate();
  EXPECT_EQ(Members(root), (std::vector<PhysicsBody1D*>{&own, &late, &deep}));
}

TEST_F(Body1DGroups, CollidersAreListedOnTheirBodyEveryTickAndAColliderWithoutABodyIsReported) {
  engine::GameObject& body = Make("Body");
  auto& b = body.AddComponent<PhysicsBody1D>();
  engine::GameObject& notABody = Make("NotABody");
  engine::GameObject& front = Make("Front");
  front.AddComponent<PhysicsCollider1D>().physicsBodyObject = &body;
  // Placed between the two good colliders, so Back is listed only if the pass continues after the
  // error.
  engine::GameObject& stray = Make("Stray");
  stray.AddComponent<PhysicsCollider1D>().physicsBodyObject = &notABody;
  engine::GameObject& back = Make("Back");
  back.AddComponent<PhysicsCollider1D>().physicsBodyObject = &body;
  PhysicsCollider1D::Sys colliders;
  for (int tick = 0; tick < 2; ++tick) {
    // The fault is reported on each tick, and the lists are complete by the time it is thrown.
    EXPECT_THROW(colliders.OnUpdate(), std::runtime_error);
    ASSERT_EQ(b.colliderObjects.size(), 2u);  // not doubled by the second tick
    EXPECT_EQ(b.colliderObjects[0].get(), &front);
    EXPECT_EQ(b.colliderObjects[1].get(), &back);
  }
}

}  // namespace
}  // namespace kestrune
