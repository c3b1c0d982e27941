#include "framework/platform/analytics_start.h"

#include "tests/framework/game_test_fixture.h"

namespace kestrune {
namespace {

using AnalyticsStartTest = testing::GameTestFixture;

TEST_F(AnalyticsStartTest, StartsTheServiceWithLimitedTracking) {
  Make("Analytics").AddComponent<AnalyticsStart>();
  EXPECT_FALSE(engine::Analytics::started());
  RunFrames(1);
  EXPECT_TRUE(engine::Analytics::started());
  ASSERT_EQ(engine::Analytics::recorded().size(), 1u);
  EXPECT_EQ(engine::Analytics::recorded()[0]["limitUserTracking"], true);
}

}  // namespace
}  // namespace kestrune
