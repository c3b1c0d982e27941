/*
 * Checks how level markers share their addresses and how the level list is built from them. An
 * address pairs a localId with a sceneId. The fixture boots the flow, then each of its tests loads
 * a scene additively and either runs a frame so that the systems act, or calls
 * EntryPointManagerUtils directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/platform/log.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/entry_point_marker.h"
#include "scenes/flow/entry_point_marker_reference.h"
#include "scenes/values/entry_point_address.h"
#include "tests/scenes/flow/flow_fixture.h"

namespace kestrune {
namespace {

using engine::LogLevel;

class EntryPointsTest : public testing::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
  static EntryPointAddress AddressOf(const std::string& name) { return On<EntryPointAddressComponent>(name).address; }
  // Only switches the object on; the marker's copying is seen after the next frame, so callers run
  // one before they check addresses.
  static void Activate(const std::string& name) { On<GameScene>(name).gameObject().SetActive(true); }
};

TEST(EntryPointAddress, ComparesBothFieldsHashesThemAndReadsAsText) {
  EXPECT_EQ(EntryPointAddress::NoAddress, (EntryPointAddress{-1, -1}));
  EXPECT_NE((EntryPointAddress{0, -1}), EntryPointAddress::NoAddress);
  EXPECT_FALSE((EntryPointAddress{3, 5}).Equals({5, 3}));
  // The repeated {3, 5} collapses only if equal addresses also hash alike, while {5, 3} stays a
  // separate entry, which leaves two.
  const std::unordered_set<EntryPointAddress> set{{3, 5}, {5, 3}, {3, 5}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ((EntryPointAddress{3, 5}).ToString(), "localId: 3, sceneId: 5");
  EXPECT_EQ((EntryPoint{{3, 5}, "Forest", {}}).ToString(), "address: localId: 3, sceneId: 5, name: Forest");
}

TEST_F(EntryPointsTest, EachMarkerHandsItsAddressToTheScenesUpToTheNextMarker) {
  LoadAdditive("scenes/flow/level2.json");
  On<EntryPointAddressComponent>("A2").address = {7, 7};  // stands for an earlier level's scene
  RunFrames(1);
  EXPECT_EQ(AddressOf("A2"), (EntryPointAddress{7, 7})) << "inactive markers copy nothing";

  Activate("A");
  RunFrames(1);
  EXPECT_EQ(AddressOf("A2"), (EntryPointAddress{0, 2}));
  EXPECT_EQ(AddressOf("B"), (EntryPointAddress{1, 2})) << "the next marker keeps its own";
  // A hands {0, 2} to A2 and stops at B, so B2 stays without an address until B itself is
  // activated and passes on {1, 2}.
  EXPECT_EQ(AddressOf("B2"), EntryPointAddress::NoAddress) << "the copy stops at the next marker";
  EXPECT_TRUE(On<EntryPointMarker>("A").siblingAddressesSet);

  Activate("B");
  RunFrames(1);
  EXPECT_EQ(AddressOf("B2"), (EntryPointAddress{1, 2}));
}

TEST_F(EntryPointsTest, AMarkerReferenceFindsTheNearestEarlierMarker) {
  LoadAdditive("scenes/flow/level2.json");
  engine::GameObject& b2 = On<GameScene>("B2").gameObject();
  auto& reference = b2.AddComponent<EntryPointMarkerReference>();
  b2.AddComponent<EntryPointMarkerReferenceFindInPreviousSiblings>();
  b2.SetActive(true);
  RunFrames(1);
  // A is an earlier marker too, but B is nearer to B2, so the search has to run backwards from the
  // reference.
  EXPECT_EQ(reference.entryPointMarkerObject.get(), &On<GameScene>("B").gameObject());
}

TEST_F(EntryPointsTest, ALevelWhosePictureIsMissingLoadsWithoutOne) {
  // Capturing must begin before the load, as the error is logged while the scene is read. The
  // marker itself still loads, with a null sprite.
  engine::LogCapture log;
  LoadAdditive("scenes/flow/missing_picture.json");
  EXPECT_EQ(On<EntryPointMarker>("Lost").sprite.get(), nullptr);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_THAT(log.Texts(LogLevel::Error)[0],
              ::testing::AllOf(::testing::HasSubstr("scenes/flow/missing_picture.json"), ::testing::HasSubstr("'sprite'"),
                               ::testing::HasSubstr("sprites/no_such_level.sprite.json"),
                               ::testing::HasSubstr("listed without a picture")));
}

TEST_F(EntryPointsTest, TheLevelListNamesEachLevelInSiblingOrder) {
  LoadAdditive("scenes/flow/level2.json");
  EntryPointManager& manager = First<EntryPointManager>();
  EntryPointManagerUtils::FindEntryPointsInOpenScenes(manager);
  EXPECT_EQ(EntryPointManagerUtils::GetLevelList(manager),
            "Level List:\naddress: localId: 0, sceneId: 2, name: A\naddress: localId: 1, sceneId: 2, name: B\n");
  EXPECT_EQ(EntryPointManagerUtils::FindEntryPointMarkerObject({1, 2}), &On<GameScene>("B").gameObject());
  // Both fields have to match: localId 1 exists, but not in scene 3, and an unknown address gives
  // null.
  EXPECT_EQ(EntryPointManagerUtils::FindEntryPointMarkerObject({1, 3}), nullptr);
}

TEST_F(EntryPointsTest, MarkersThatCantBeTheNextLevelAreLeftOutWithAnError) {
  engine::Scene& scene = LoadAdditive("scenes/flow/duplicate_levels.json");
  // Starts after the load, so the final count covers the search alone.
  engine::LogCapture log;
  EntryPointManager& manager = First<EntryPointManager>();
  EntryPointManagerUtils::FindEntryPointsInScene(manager, scene);
  ASSERT_EQ(manager.entryPoints.size(), 2u);
  EXPECT_EQ(manager.entryPoints[0].name, "First");
  EXPECT_EQ(manager.entryPoints[1].name, "Second");
  const std::string file = "(scenes/flow/duplicate_levels.json)";
  // A marker's level number must equal the number of entries accepted before it. With First
  // accepted as 0, Again repeats 0 and Skipping offers 5 where 1 is due; Second can still take
  // place 1, since rejected markers use up no place. Nowhere fails on its scene instead: four
  // build scenes allow indices 0 to 3, not 40.
  for (const std::string& expected :
       {"Entry point 'Again' " + file + ": level number 0 is already the one of 'First'",
        "Entry point 'Skipping' " + file + ": level number 5 is not its place 1 in the level list",
        "Entry point 'Nowhere' " + file + ": sceneId 40 is no build index (the build list has 4 scenes)"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << expected;
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
}  // namespace kestrune
