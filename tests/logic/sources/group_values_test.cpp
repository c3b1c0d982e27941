#include <gtest/gtest.h>

#include <vector>

#include "characters/bounds/directional_character_group_end_reached.h"
#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/bounds_state.h"
#include "geometry/components/direction_2d.h"
#include "geometry/components/radius.h"
#include "logic/sources/count_sources.h"
#include "logic/sources/float_value_consumers.h"
#include "logic/sources/reset_int_if_end_reached.h"
#include "logic/sources/sources_systems.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// Characters of the walk/run pool in a group, with the value nodes running in the frame.
class GroupValues : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    testing::RegisterTypesOnce({&RegisterSourcesSystems, &RegisterSourcesComponents});
    CharacterFixture::SetUp();
    groupObject = &Make("Group");
    group = &groupObject->AddComponent<CharacterGroup>();
    for (int i = 0; i < 3; ++i) {
      Character& character = Spawn({i * 2.0f, 0});
      CharacterGroupUtils::ChangeGroupObject(character, groupObject);
      members.push_back(&character);
    }
  }
  IntValue& MakeInt(const char* name) { return Make(name).AddComponent<IntValue>(); }

  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
  std::vector<Character*> members;
};

// All children count; on screen only those whose bounds state is not out.
TEST_F(GroupValues, CountsOfTheGroupsChildren) {
  IntValue& all = MakeInt("All");
  all.gameObject().AddComponent<CharacterGroupCountToInt>().groupObject = groupObject;
  IntValue& onScreen = MakeInt("OnScreen");
  onScreen.gameObject().AddComponent<CharacterGroupCountOnScreenToInt>().groupObject = groupObject;
  RunFrames(1);
  EXPECT_EQ(all.value, 3);
  const int withBounds = [&] {
    int n = 0;
    for (Character* c : members) n += c->GetComponent<BoundsState>() && !c->GetComponent<BoundsState>()->state.isOut;
    return n;
  }();
  EXPECT_EQ(onScreen.value, withBounds);

  engine::GameObject& empty = Make("Empty");
  all.gameObject().GetComponent<CharacterGroupCountToInt>()->groupObject = &empty;
  onScreen.gameObject().GetComponent<CharacterGroupCountOnScreenToInt>()->groupObject = &empty;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& child = engine::GameObject::Create("Child", empty);
    child.AddComponent<BoundsState>().state.isOut = i == 1;
  }
  engine::GameObject::Create("Bare", empty);
  RunFrames(1);
  EXPECT_EQ(all.value, 3);
  EXPECT_EQ(onScreen.value, 1);
}

// Each frame adds the members marked for destruction; they leave at the end of the frame, so
// every character counts once.
TEST_F(GroupValues, DestroyedCharactersAreCountedOnce) {
  IntValue& destroyed = MakeInt("Destroyed");
  destroyed.value = 10;
  destroyed.gameObject().AddComponent<DestroyedCharactersToInt>().groupObject = groupObject;
  RunFrames(1);
  EXPECT_EQ(destroyed.value, 10);
  DestroyStateUtils::MarkForDestroy(members[0]->gameObject());
  DestroyStateUtils::MarkForDestroy(members[2]->gameObject());
  RunFrames(1);
  EXPECT_EQ(destroyed.value, 12);
  RunFrames(2);
  EXPECT_EQ(destroyed.value, 12);
  EXPECT_EQ(group->groupObjects.size(), 1u);
}

// The own value becomes every member's radius; a negative one gives 0 and an undefined one is
// refused, leaving the radii.
TEST_F(GroupValues, FloatValueBecomesTheMembersRadius) {
  engine::GameObject& node = Make("Radius");
  auto& value = node.AddComponent<FloatValue>();
  node.AddComponent<FloatValueToGroupCharacterRadius>().groupObject = groupObject;
  const std::vector<std::pair<float, float>> rows = {{0.5f, 0.5f}, {1.25f, 1.25f}, {-1, 0}};
  for (const auto& [given, expected] : rows) {
    value.value = given;
    RunFrames(1);
    for (Character* c : members) EXPECT_EQ(c->radiusComponent->value, expected) << given;
  }
  value.value = 0.75f;
  RunFrames(1);
  value.value = NAN;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FloatValueToGroupCharacterRadius on Radius"));
  for (Character* c : members) EXPECT_EQ(c->radiusComponent->value, 0.75f);
}

// The count restarts in a frame in which a member passed the stream's end, and only then.
TEST_F(GroupValues, ResetIntIfEndReachedZeroesTheCountWhenAMemberPassedTheEnd) {
  engine::GameObject& end = Make("StreamEnd");
  end.AddComponent<Direction2D>().direction = {1, 0};
  FloatRange& range = end.AddComponent<FloatRangeComponent>().range;
  auto& endReached = end.AddComponent<DirectionalCharacterGroupEndReached>();
  endReached.directionObject = &end;
  endReached.groupObject = groupObject;
  IntValue& count = MakeInt("Count");
  count.gameObject().AddComponent<ResetIntIfEndReached>().streamEndObject = &end;
  struct Case {
    float end;
    int expected;
  };
  for (const Case& test : {Case{10, 5}, Case{3, 0}}) {  // members at x 0, 2 and 4
    SCOPED_TRACE(test.end);
    range = {0, test.end};
    count.value = 5;
    RunFrames(1);
    EXPECT_EQ(count.value, test.expected);
    EXPECT_TRUE(endReached.characters().empty());  // cleared late in the frame
  }
}

TEST_F(GroupValues, ResetIntIfEndReachedNamesAStreamEndWithoutDetector) {
  IntValue& count = MakeInt("Count");
  count.gameObject().AddComponent<ResetIntIfEndReached>().streamEndObject = &Make("Plain");
  count.value = 4;
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(count.value, 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DirectionalCharacterGroupEndReached")) << log.Count(engine::LogLevel::Error);
}

}  // namespace
}  // namespace kestrune
