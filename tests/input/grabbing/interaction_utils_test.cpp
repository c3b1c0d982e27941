#include "input/grabbing/interaction_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/circle_collider_2d.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// What the query looks for, and a companion to convert it to.
class Marker : public engine::Component {
  KESTRUNE_COMPONENT(Marker, engine::Component)
};
class Label : public engine::Component {
  KESTRUNE_COMPONENT(Label, engine::Component)
};

using InteractionUtils::GetClosestObjectsSortedByDistance;

class InteractionUtilsTest : public testing::EngineFixture {
 protected:
  // An object with a small static disc at (x, y), marked unless told otherwise.
  engine::GameObject& Thing(const std::string& name, float x, float y, bool marked = true) {
    engine::GameObject& o = Make(name);
    o.transform().SetLocalPosition({x, y, 0});
    o.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
    if (marked) o.AddComponent<Marker>();
    return o;
  }
  std::vector<std::string> Names(float radius, int maxCount = -1, std::function<bool(Marker*)> filter = {}) {
    GetClosestObjectsSortedByDistance<Marker, Marker>({0, 0}, source, radius, {}, found, std::move(filter), maxCount);
    std::vector<std::string> names;
    for (const Marker* m : found) names.push_back(m->name());
    return names;
  }

  engine::GameObject* source = nullptr;
  std::vector<Marker*> found;
};

TEST_F(InteractionUtilsTest, NearestFirstWithoutTheSourceAndCapped) {
  source = &Thing("Self", 0, 0);
  Thing("Three", 0, -3);
  Thing("One", 1, 0);
  Thing("Two", 1.2f, 1.6f);
  Thing("Far", 10, 0);
  Thing("Unmarked", 0.5f, 0, false);

  struct Case {
    int maxCount;
    std::vector<std::string> expected;
  } cases[] = {
      {-1, {"One", "Two", "Three"}},
      {0, {}},
      {1, {"One"}},
      {2, {"One", "Two"}},
      {5, {"One", "Two", "Three"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(4, c.maxCount), c.expected) << "maxObjectCount " << c.maxCount;
}

TEST_F(InteractionUtilsTest, NoRadiusFindsNothingAndEmptiesTheResults) {
  Thing("One", 0.1f, 0);
  ASSERT_EQ(Names(1).size(), 1u);
  for (const float radius : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_TRUE(Names(radius).empty()) << radius;
}

// A collider on a child reaches the marker of its parent; the filter and a conversion that gives
// nothing leave entries out.
TEST_F(InteractionUtilsTest, LooksUpParentsThenConvertsAndFilters) {
  engine::GameObject& parent = Make("Parent");
  parent.transform().SetLocalPosition({2, 0, 0});
  parent.AddComponent<Marker>();
  parent.AddComponent<Label>();
  engine::GameObject& child = Make("Child");
  child.SetParent(&parent, false);
  child.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
  Thing("Near", 1, 0);  // a marker without a label
  Thing("Refused", 0.5f, 0);

  std::vector<Label*> labels;
  GetClosestObjectsSortedByDistance<Marker, Label>(
      {0, 0}, nullptr, 3, [](Marker* m) { return m->GetComponent<Label>(); }, labels);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(&labels[0]->gameObject(), &parent);

  EXPECT_EQ(Names(3, -1, [](Marker* m) { return m->name() != "Refused"; }),
            (std::vector<std::string>{"Near", "Parent"}));
}

// A filter that runs a query of its own leaves the outer query's colliders untouched.
TEST_F(InteractionUtilsTest, NestedQueryFromAFilterKeepsTheOuterResults) {
  Thing("One", 1, 0);
  Thing("Two", 2, 0);
  Thing("Three", 3, 0);
  std::vector<Marker*> inner;
  const auto filter = [&](Marker* m) {
    GetClosestObjectsSortedByDistance<Marker, Marker>({-20, 0}, nullptr, 1, {}, inner);
    return m != nullptr;
  };
  // As many as the outer query finds, so a shared buffer would be overwritten in full.
  Thing("Elsewhere1", -20, 0);
  Thing("Elsewhere2", -20.1f, 0);
  Thing("Elsewhere3", -19.9f, 0);
  EXPECT_EQ(Names(4, -1, filter), (std::vector<std::string>{"One", "Two", "Three"}));
  EXPECT_EQ(inner.size(), 3u);
}

}  // namespace
}  // namespace kestrune
