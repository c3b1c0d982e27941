/*
 * Checks that the AnalyticsStart component starts the service in its first frame, not when it is
 * added, and that the single recorded entry limits user tracking.
 */
#include "framework/platform/analytics_start.h"

#include "engine/platform/analytics.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using AnalyticsStartTest = testing::GameFixture;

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
