#include "framework/system/enable_disable_check.h"

#include "engine/loop/behaviour.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using EnableDisableCheckTest = testing::GameFixture;

// Reads the flags in the frame phase before UpdateSystems runs (the bootstrap object comes later).
struct FlagReader : engine::Behaviour {
  KESTRUNE_COMPONENT(FlagReader, engine::Behaviour)
 public:
  EnableDisableCheck* check = nullptr;
  std::vector<std::pair<bool, bool>> seen;
  void Update() override { seen.emplace_back(check->wasEnabled, check->wasDisabled); }
};

TEST_F(EnableDisableCheckTest, FlagsLastUntilTheLateResetOfTheFrame) {
  auto& reader = Make("Reader").AddComponent<FlagReader>();
  StartGame();
  engine::GameObject& object = Make("Checked");
  object.SetActive(false);
  auto& check = object.AddComponent<EnableDisableCheck>();
  reader.check = &check;

  object.SetActive(true);  // between frames: seen in the next frame, then reset
  EXPECT_TRUE(check.wasEnabled);
  RunFrames(2);
  object.SetActive(false);
  EXPECT_TRUE(check.wasDisabled);
  RunFrames(1);  // a disabled component is not reset
  EXPECT_TRUE(check.wasDisabled);
  object.SetActive(true);
  RunFrames(1);
  ASSERT_EQ(reader.seen.size(), 4u);
  EXPECT_EQ(reader.seen[0], std::make_pair(true, false));
  EXPECT_EQ(reader.seen[1], std::make_pair(false, false));
  EXPECT_EQ(reader.seen[2], std::make_pair(false, true));
  EXPECT_EQ(reader.seen[3], std::make_pair(true, true));
  EXPECT_FALSE(check.wasEnabled);
  EXPECT_FALSE(check.wasDisabled);
}

}  // namespace
}  // namespace kestrune
