#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/objects/game_object.h"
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

// A NaN or infinity never reaches a transform: the setters refuse it and keep the old value,
// so nothing below is poisoned.
TEST_F(TransformTest, SettersRefuseNonFiniteValues) {
  GameObject& parent = Make("P");
  GameObject& child = GameObject::Create("C", parent);
  child.transform().SetLocalPosition({1, 2, 3});
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Transform& t = parent.transform();
  EXPECT_THROW(t.SetLocalPosition({nan, 0, 0}), std::invalid_argument);
  EXPECT_THROW(t.SetPosition({0, inf, 0}), std::invalid_argument);
  EXPECT_THROW(t.SetLocalScale({1, 1, nan}), std::invalid_argument);
  EXPECT_THROW(t.SetLocalRotation(glm::quat(nan, 0, 0, 0)), std::invalid_argument);
  EXPECT_THROW(t.SetLocalRotationZ(inf), std::invalid_argument);
  EXPECT_THROW(t.SetLocalEulerAngles({0, nan, 0}), std::invalid_argument);
  try {
    t.SetLocalPosition({nan, 0, 0});
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'P'"), std::string::npos) << e.what();
  }
  ExpectNear(child.transform().position(), {1, 2, 3});
  ExpectNear(t.lossyScale(), {1, 1, 1});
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

// World values are cached: each case reads the leaf first (so its cache is clean), writes
// somewhere above it, and expects the leaf to see the write.
TEST_F(TransformTest, CachedWorldValuesFollowEveryWriteAboveThem) {
  GameObject& a = Make("A");
  GameObject& b = GameObject::Create("B", a);
  GameObject& c = GameObject::Create("C", b);
  c.transform().SetLocalPosition({1, 0, 0});
  Transform& leaf = c.transform();
  ExpectNear(leaf.position(), {1, 0, 0});

  a.transform().SetLocalPosition({0, 5, 0});
  ExpectNear(leaf.position(), {1, 5, 0});
  b.transform().SetLocalRotationZ(90);
  ExpectNear(leaf.position(), {0, 6, 0});
  EXPECT_NEAR(leaf.rotationZ(), 90, 1e-4);
  a.transform().SetLocalScale({2, 2, 2});
  ExpectNear(leaf.lossyScale(), {2, 2, 2});
  ExpectNear(leaf.position(), {0, 7, 0});
  ExpectNear(glm::vec3(leaf.localToWorldMatrix()[3]), {0, 7, 0});
  ExpectNear(leaf.InverseTransformPoint({0, 7, 0}), {0, 0, 0});

  // A new parent without keeping the world placement: the leaf now sits where the parent says.
  GameObject& other = Make("Other");
  other.transform().SetLocalPosition({-3, 0, 0});
  ExpectNear(leaf.position(), {0, 7, 0});
  b.SetParent(&other, false);
  ExpectNear(leaf.position(), {-3, 1, 0});
  b.SetParent(&a, true);  // keeping position and rotation; A's scale of 2 now doubles the leaf's offset
  ExpectNear(leaf.position(), {-3, 2, 0});
  a.transform().SetPosition({1, 0, 0});
  ExpectNear(leaf.position(), {-2, -3, 0});
}

// The inverse under each kind of parent: a plain translation takes a short cut, which must give
// what the general inverse gives, and nothing with a turn or a scale may take it.
TEST_F(TransformTest, InverseTransformPointUndoesEveryKindOfParent) {
  struct Case {
    const char* name;
    glm::vec3 position, eulerDegrees, scale;
  };
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"translated", {4, -2.5f, 7}, {0, 0, 0}, {1, 1, 1}},
      {"turned about z", {1, 2, 0}, {0, 0, 30}, {1, 1, 1}},
      {"tilted", {0, 0, 0}, {45, 0, 0}, {1, 1, 1}},
      {"scaled in x only", {3, 0, 0}, {0, 0, 0}, {2, 1, 1}},
      {"mirrored in z", {0, 1, 0}, {0, 0, 0}, {1, 1, -1}},
  };
  const glm::vec3 world(1.5f, -3.25f, 0.75f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = Make(c.name);
    parent.transform().SetLocalPosition(c.position);
    parent.transform().SetLocalEulerAngles(c.eulerDegrees);
    parent.transform().SetLocalScale(c.scale);
    const Transform& t = parent.transform();
    const glm::vec3 general(glm::inverse(t.localToWorldMatrix()) * glm::vec4(world, 1.0f));
    ExpectNear(t.InverseTransformPoint(world), general);
    ExpectNear(t.TransformPoint(t.InverseTransformPoint(world)), world);
    // A child placed at that world point keeps it.
    GameObject& child = GameObject::Create("C", parent);
    child.transform().SetPosition(world);
    ExpectNear(child.transform().position(), world);
  }
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  for (glm::vec3 e :
       {glm::vec3(0, 0, 45), glm::vec3(30, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 0, 270)}) {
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
