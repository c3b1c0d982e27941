#include "animation_sound/sound/saturated_sound_distance_filter.h"

#include <gmock/gmock.h>

#include <limits>
#include <set>

#include "tests/animation_sound/sound/saturated_sound_fixture.h"

namespace kestrune::testing {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class SaturatedSoundDistanceFilterTest : public SaturatedSoundFixture {};

// Walking the sorted requests, everything from the first one beyond the radius is cut: one
// exactly at the radius stays and an infinite radius keeps all.
TEST_F(SaturatedSoundDistanceFilterTest, CutsFromTheFirstRequestBeyondTheRadius) {
  struct Case {
    float radius;
    std::vector<float> sqrDist;
    std::size_t kept;
  } cases[] = {
      {5, {4, 9, 16, 36}, 3},
      {5, {25, 25, 25.01f}, 2},
      {kInfinity, {1, 1e30f, kInfinity}, 3},
      {0, {0, 0, 1e-6f}, 2},
      {5, {36, 4}, 0},  // unsorted: the cut is at the first far one
      {3, {}, 0},
  };
  engine::GameObject& kid = Make("Kid");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "radius " << c.radius << ", " << c.sqrDist.size() << " requests");
    filter->maxDistanceFromCenter = c.radius;
    player->requests.clear();
    for (float d : c.sqrDist) player->requests.push_back({1, &kid, d});
    SaturatedSoundDistanceFilter::Sys{}.OnUpdate();
    ASSERT_EQ(player->requests.size(), c.kept);
    for (std::size_t i = 0; i < c.kept; ++i) EXPECT_EQ(player->requests[i].sqrDist, c.sqrDist[i]);
  }
}

// In a running frame with a radius of 5, requests at 3, 4, 6 and 2 from the camera play only
// those at 2, 3 and 4; one at 3 across and 4 up lies exactly on the radius and plays too.
TEST_F(SaturatedSoundDistanceFilterTest, FramePlaysOnlyTheRequestsWithinTheRadius) {
  filter->maxDistanceFromCenter = 5;
  engine::GameObject& at3 = Request(3);
  engine::GameObject& at4 = Request(4);
  Request(6);
  engine::GameObject& at2 = Request(2);
  engine::GameObject& onEdge = Make("Edge");
  onEdge.transform().SetPosition(cameraAt + glm::vec3(3, 4, 0));
  player->requests.push_back({1, &onEdge, 0});
  Frames(1);
  std::set<const engine::GameObject*> played;
  for (SoundInstance* s : Live()) played.insert(s->owner.get());
  EXPECT_EQ(played, (std::set<const engine::GameObject*>{&at2, &at3, &at4, &onEdge}));
  EXPECT_TRUE(player->requests.empty());
}

// A filter acts only on the player of its own object.
TEST_F(SaturatedSoundDistanceFilterTest, FilterWithoutAPlayerOnItsObjectTouchesNothing) {
  engine::DestroyImmediate(*filter);
  auto& stray = Make("Stray").AddComponent<SaturatedSoundDistanceFilter>();
  stray.maxDistanceFromCenter = 1;
  Request(3);
  Request(4);
  player->requests[0].sqrDist = 9;
  player->requests[1].sqrDist = 16;
  SaturatedSoundDistanceFilter::Sys{}.OnUpdate();
  EXPECT_EQ(player->requests.size(), 2u);
}

}  // namespace
}  // namespace kestrune::testing
