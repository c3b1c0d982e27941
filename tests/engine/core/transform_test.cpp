#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

class TransformTest : public kestrune::testing::EngineFixture {};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  GameObject& parent = Make("P");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotationZ(90);
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = GameObject::Create("C", parent);
  child.transform().SetLocalPosition({1, 0, 0});
  ExpectNear(child.transform().position(), {10, 2, 0});
  EXPECT_NEAR(child.transform().rotationZ(), 90, 1e-4);
  child.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().localPosition(), {0, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
  GameObject& a = Make("A");
  a.transform().SetLocalPosition({3, 4, 0});
  GameObject& b = Make("B");
  b.transform().SetLocalRotationZ(-30);
  b.transform().SetLocalPosition({-1, 1, 0});
  a.SetParent(&b);
  ExpectNear(a.transform().position(), {3, 4, 0});
  EXPECT_NEAR(a.transform().rotationZ(), 0, 1e-3);
  EXPECT_EQ(a.parent(), &b);
  EXPECT_EQ(scene->rootCount(), 1);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 0, 45), glm::vec3(30, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 0, 270)}) {
    ExpectNear(EulerDegreesFromQuat(QuatFromEulerDegrees(e)), e);
  }
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject& p = Make("P");
  GameObject& a = GameObject::Create("a", p);
  GameObject& b = GameObject::Create("b", p);
  GameObject& c = GameObject::Create("c", p);
  c.SetAsFirstSibling();
  EXPECT_EQ(&p.GetChild(0), &c);
  a.SetSiblingIndex(2);
  EXPECT_EQ(&p.GetChild(1), &b);
  EXPECT_EQ(&p.GetChild(2), &a);
  EXPECT_THROW(p.GetChild(3), std::out_of_range);
}

}  // namespace
}  // namespace kestrune::engine
