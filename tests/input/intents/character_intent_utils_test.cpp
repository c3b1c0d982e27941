/*
 * Checks the point at which a character has a wanted distance to its target, and how that distance
 * is put together from two radii, an offset and an additional distance. Two tables cover the plain
 * calculations; a fixture test covers the overload that reads the target's radius from an object.
 */
#include "input/intents/character_intent_utils.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "geometry/components/shapes/radius.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using CharacterIntentUtils::GetPos;
using CharacterIntentUtils::GetReachDistance;
using enum TargetReachDirection;

// Towards only brings the source nearer and Away only takes it farther; a source that already
// satisfies the distance comes back unchanged. For source {3, 4} the target is 5 away, so a
// distance of 2.5 lies halfway along the line, at {1.5, 2}. On the target itself there is no line
// to back off along, and the source stays.
TEST(CharacterIntentUtils, GetPosCases) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    glm::vec2 source, target;
    float dist;
    TargetReachDirection direction;
    glm::vec2 expected;
  } cases[] = {
      {"towards from afar stops short of the target", {5, 0}, {0, 0}, 2, Towards, {2, 0}},
      {"towards off-axis keeps the line to the source", {3, 4}, {0, 0}, 2.5f, Towards, {1.5f, 2}},
      {"towards already close enough stays", {1, 0}, {0, 0}, 2, Towards, {1, 0}},
      {"towards exactly at the distance is the same point", {2, 0}, {0, 0}, 2, Towards, {2, 0}},
      {"away from too near backs off", {1, 0}, {0, 0}, 3, Away, {3, 0}},
      {"away already far enough stays", {5, 0}, {0, 0}, 3, Away, {5, 0}},
      {"on the target stays", {1, 1}, {1, 1}, 2, Away, {1, 1}},
      {"target not at the origin", {0, 7}, {0, 2}, 1, Towards, {0, 3}},
      {"an unusable distance asks nothing", {5, 0}, {0, 0}, nan, Towards, {5, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec2 got = GetPos(c.source, c.target, c.dist, c.direction);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.what;
  }
}

// The radii and the offset are summed and held at 0 before the additional distance is added: 0.5 +
// 1 - 4 gives -2.5, held at 0, which leaves 0.2.
TEST(CharacterIntentUtils, GetReachDistanceCases) {
  const std::optional<float> none;
  struct Case {
    const char* what;
    std::optional<float> from, target;
    float offset, additional, expected;
  } cases[] = {
      {"both radii add up", 0.5f, 1.0f, 0.25f, 0.1f, 1.85f},
      {"no source radius counts as 0", none, 1.0f, 0.0f, 0.5f, 1.5f},
      {"a target of radius 0 leaves the radii out", 0.5f, 0.0f, 0.3f, 0.2f, 0.5f},
      {"a target below the size threshold is a point", 0.5f, 0.00005f, 0.0f, 0.2f, 0.2f},
      {"a negative sum is held at 0", 0.5f, 1.0f, -4.0f, 0.2f, 0.2f},
      {"a negative offset on a point target is held at 0", 0.5f, 0.0f, -1.0f, 0.3f, 0.3f},
      {"without a target radius only the additional distance counts", 0.5f, none, 100.0f, 0.7f, 0.7f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GetReachDistance(c.from, c.target, c.offset, c.additional), c.expected, 1e-6f) << c.what;
}

class ReachDistanceOfObjects : public testing::EngineFixture {};

TEST_F(ReachDistanceOfObjects, ReadsTheTargetRadiusWhenThereIsOne) {
  engine::GameObject& sized = Make("Sized");
  sized.AddComponent<Radius>().value = 1.5f;
  engine::GameObject& bare = Make("Bare");
  EXPECT_NEAR(GetReachDistance(0.5f, &sized, 0.0f, 0.25f), 2.25f, 1e-6f);
  // The offset of 10 tells a missing radius from a radius of 0, which would give 10.25 here.
  EXPECT_NEAR(GetReachDistance(0.5f, &bare, 10.0f, 0.25f), 0.25f, 1e-6f);
  // The typed null selects the overload that takes an object, and counts like an object without a
  // Radius.
  EXPECT_NEAR(GetReachDistance(0.5f, static_cast<const engine::GameObject*>(nullptr), 10.0f, 0.25f), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace kestrune
