/*
 * Checks what SpriteAnimation derives from its frames and its name, how it reads animation files,
 * and that the kid art is complete. The in-memory tests build frames with small made-up sprites,
 * call Load with a name and read the derived offsets, lengths and event ids. The file tests go
 * through engine::Resources or LoadAsset, which depend on a resource root and cache shared by the
 * whole process. A test that moves the root therefore clears the cache and puts KESTRUNE_ASSET_DIR
 * back when it ends.
 */
#include "animation_sound/animation/sprite_animation.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "animation_sound/animation/animation_event_manager.h"
#include "animation_sound/animation/parsed_sprite_name.h"
#include "engine/core/files/resources.h"
#include "engine/platform/log.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

// The 2 by 2 texture takes 16 bytes, four per pixel, and all of them get the alpha value, so alpha
// 0 makes a fully transparent sprite.
engine::SpriteRef MakeSprite(float pixelsPerUnit, std::uint8_t alpha = 255) {
  auto texture = engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, alpha));
  return {engine::Sprite::Create(texture, {0, 0, 0, 0}, {0.5f, 0.5f}, pixelsPerUnit), ""};
}

// The set needs its one sprite because the pixel-to-unit scale is read from it: at 100 pixels per
// unit, an offset of 10 pixels becomes 0.1 units.
SpriteAnimationFrame Frame(glm::vec2 pixelOffset, float pixelsPerUnit = 100) {
  SpriteAnimationFrame f;
  auto set = std::make_shared<SpriteData>();
  set->sprites.push_back(MakeSprite(pixelsPerUnit));
  f.spriteData.push_back(set);
  f.pixelOffset = pixelOffset;
  return f;
}

TEST(SpriteAnimation, DerivesRootMotionAndLengths) {
  SpriteAnimation a;
  a.frames.push_back(Frame({10, 0}));
  // A frame lasts one tick plus the skipped ones, here 1 + 2 = 3, so the 0.1 units of motion are
  // spread over three ticks.
  a.skipFrames = 2;
  EXPECT_EQ(a.Load("walk"), "");
  ASSERT_EQ(a.worldOffsetsUntilEnd().size(), 1u);
  EXPECT_FLOAT_EQ(a.worldOffsetsUntilEnd()[0].x, 0.1f);
  EXPECT_FLOAT_EQ(a.fullOffsetDistance(), 0.1f);
  EXPECT_EQ(a.frameLengthInTicks(), 3);
  EXPECT_EQ(a.fullLengthInTicks(), 3);
  EXPECT_FLOAT_EQ(a.movementPerTick(), 0.1f / 3);

  // Sums run from each frame to the last; every frame uses frame 0's scale.
  SpriteAnimation b;
  // The scales 50 and 1 must have no effect: x is (10 + 0 + 30) / 100 = 0.4 and y is 20 / 100 =
  // 0.2. With its own scale the last frame alone would move 30 units.
  b.frames = {Frame({10, 0}), Frame({0, 20}, 50), Frame({30, 0}, 1)};
  // This offset is scaled like the others, -5 / 100 = -0.05, but stays out of the sums; otherwise
  // until[0].x would be 0.35.
  b.pixelOffsetToFirstFrame = {-5, 5};
  b.Load("run#big.045");
  EXPECT_EQ(b.baseName(), "run");
  const auto& until = b.worldOffsetsUntilEnd();
  EXPECT_FLOAT_EQ(until[0].x, 0.4f);
  EXPECT_FLOAT_EQ(until[0].y, 0.2f);
  EXPECT_FLOAT_EQ(until[1].x, 0.3f);
  EXPECT_FLOAT_EQ(until[2].x, 0.3f);
  EXPECT_FLOAT_EQ(until[2].y, 0.0f);
  EXPECT_FLOAT_EQ(b.frames[1].worldOffset().y, 0.2f);
  EXPECT_FLOAT_EQ(b.firstFrameWorldOffset().x, -0.05f);
  // The distance is the straight line of the summed offset, about 0.447, not the 0.6 that the
  // three separate moves add up to.
  EXPECT_FLOAT_EQ(b.fullOffsetDistance(), std::sqrt(0.4f * 0.4f + 0.2f * 0.2f));
  EXPECT_EQ(b.fullLengthInTicks(), 3);
}

TEST(SpriteAnimation, AnimationsWithoutScaleOrFramesHaveDefinedValues) {
  SpriteAnimation empty;
  // The length of one frame depends on skipFrames alone, 1 + 1 = 2 ticks, while the full length
  // multiplies it by the number of frames and so is 0.
  empty.skipFrames = 1;
  EXPECT_EQ(empty.Load("idle"), "");
  EXPECT_TRUE(empty.worldOffsetsUntilEnd().empty());
  EXPECT_EQ(empty.fullOffsetDistance(), 0);
  EXPECT_EQ(empty.frameLengthInTicks(), 2);
  EXPECT_EQ(empty.fullLengthInTicks(), 0);
  EXPECT_EQ(empty.movementPerTick(), 0);  // not 0 / 0

  SpriteAnimation noSprite;
  SpriteAnimationFrame f;
  f.pixelOffset = {10, 0};
  f.spriteData.push_back(std::make_shared<SpriteData>());  // a set without sprites
  noSprite.frames.push_back(f);
  noSprite.pixelOffsetToFirstFrame = {3, 0};
  noSprite.Load("idle");
  // With no sprite to give a scale, the offsets of 10 and 3 pixels become zero instead of a
  // division by zero. The frame still has its entry in the list.
  EXPECT_EQ(noSprite.worldOffsetsUntilEnd()[0], glm::vec2(0));
  EXPECT_EQ(noSprite.firstFrameWorldOffset(), glm::vec2(0));
  EXPECT_EQ(noSprite.movementPerTick(), 0);
}

// A bad angle or index stops the derivation: the values derived before stay as they were.
TEST(SpriteAnimation, ABadNameIsAnErrorAndKeepsTheOldDerivedValues) {
  SpriteAnimation a;
  a.frames.push_back(Frame({10, 0}));
  ASSERT_EQ(a.Load("walk"), "");
  // These changes make an unwanted recalculation visible: it would give a distance of 0.4, two
  // offsets and 5 ticks per frame.
  a.frames.push_back(Frame({30, 0}));
  a.skipFrames = 4;
  std::string error;
  // Load reports a bad name through the string it returns and does not throw, so callers have to
  // look at the result.
  EXPECT_NO_THROW(error = a.Load("run.east"));
  EXPECT_EQ(error, "Can't parse angle: east");
  EXPECT_EQ(a.baseName(), "walk");
  EXPECT_FLOAT_EQ(a.fullOffsetDistance(), 0.1f);
  EXPECT_EQ(a.worldOffsetsUntilEnd().size(), 1u);
  EXPECT_EQ(a.frameLengthInTicks(), 1);
  // Here the angle 090 parses and the index after it fails. The full length is still 1 tick, not
  // the 2 * 5 = 10 of the changed frames.
  EXPECT_EQ(a.Load("run.090.x"), "Can't parse index: x");
  EXPECT_EQ(a.fullLengthInTicks(), 1);

  SpriteAnimation fresh;
  fresh.frames.push_back(Frame({10, 0}));
  // Nothing between two dots counts as a bad angle, not as a missing one. As no load has succeeded
  // on this object, its derived values are still the initial ones, although it has a frame.
  EXPECT_EQ(fresh.Load("walk..3"), "Can't parse angle: ");
  EXPECT_EQ(fresh.baseName(), "");
  EXPECT_TRUE(fresh.worldOffsetsUntilEnd().empty());
  EXPECT_EQ(fresh.fullOffsetDistance(), 0);
}

TEST(SpriteAnimation, EventsGetProcessWideIdsInOrderOfFirstSight) {
  // Ids are positions in one list for the whole process, and other tests may have added to it, so
  // the expected ids count from its present size. The event names must be new to the process for
  // this to hold.
  const int before = static_cast<int>(AnimationEventManager::generatedEventIds().size());
  SpriteAnimation a, b;
  a.frames.push_back(Frame({0, 0}));
  a.frames[0].events = {"test-first", "test-second", "test-first"};
  b.frames.push_back(Frame({0, 0}));
  b.frames[0].events = {"test-second"};
  a.Load("a");
  b.Load("b");
  // A repeated name keeps its place in the frame but reuses its id: with 7 names known before, a
  // gets 7, 8, 7 and b gets 8.
  EXPECT_EQ(a.frames[0].generatedEventIds, (std::vector<int>{before, before + 1, before}));
  EXPECT_EQ(b.frames[0].generatedEventIds, (std::vector<int>{before + 1}));
  a.Load("a");  // loading again rebuilds, not appends
  EXPECT_EQ(a.frames[0].generatedEventIds.size(), 3u);
  EXPECT_EQ(AnimationEventManager::generatedEventIds()[static_cast<std::size_t>(before)], "test-first");
}

TEST(SpriteData, KnowsWhichSpritesShowAndOrdersByAngle) {
  SpriteData d;
  // An opaque sprite, a transparent one and an empty reference: only the first has something to
  // draw. The result keeps one entry per sprite, so positions in both lists match.
  d.sprites = {MakeSprite(100), MakeSprite(100, 0), {}};
  d.Load();
  EXPECT_EQ(d.spriteHasVertices(), (std::vector<bool>{true, false, false}));

  SpriteData right, up;
  up.lookDirectionAngle = 90;
  EXPECT_TRUE(SpriteData::Less(&right, &up));
  EXPECT_FALSE(SpriteData::Less(&up, &right));
  // Null comes before a set, and two nulls are equivalent. Sorting needs this strict order, in
  // which nothing is less than itself.
  EXPECT_TRUE(SpriteData::Less(nullptr, &right));
  EXPECT_FALSE(SpriteData::Less(&right, nullptr));
  EXPECT_FALSE(SpriteData::Less(nullptr, nullptr));
}

class SpriteAnimationFile : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetRoot(KESTRUNE_TEST_DATA_DIR); }
  void TearDown() override {
    // Without this, assets cached from the test data could answer loads made under the next root.
    engine::Resources::ClearCache();
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  }
};

TEST_F(SpriteAnimationFile, LoadsFramesSetsAndSprites) {
  // The name handed to the parser comes from the path, without folder and extension: step#left.090
  // has the base name step.
  auto a = engine::Resources::Load<SpriteAnimation>("animation/step#left.090.json");
  EXPECT_EQ(a->baseName(), "step");
  ASSERT_EQ(a->frames.size(), 2u);
  EXPECT_EQ(a->skipFrames, 1);
  EXPECT_FALSE(a->allowMirror);
  ASSERT_EQ(a->frames[0].spriteData.size(), 2u);
  // A slot in spriteData may be null and still counts in the size, so code that walks the list
  // must check each entry.
  EXPECT_EQ(a->frames[0].spriteData[1], nullptr);
  EXPECT_FLOAT_EQ(a->frames[0].spriteData[0]->lookDirectionAngle, 90);
  EXPECT_EQ(a->frames[1].events, (std::vector<std::string>{"walkstep"}));
  // The sheet's 10 pixels per unit: 4 + 6 pixels are 1 unit.
  EXPECT_FLOAT_EQ(a->fullOffsetDistance(), 1.0f);
}

TEST_F(SpriteAnimationFile, ABadNameLoadsWithoutDerivedValuesAndAWrongFieldNamesItself) {
  std::shared_ptr<SpriteAnimation> a;
  engine::LogCapture log;
  // Unlike a bad field, a bad name does not fail the load: LoadAsset logs it and returns the
  // animation with its frames but without derived values. The capture has to exist before this
  // call to see the message.
  EXPECT_NO_THROW(a = SpriteAnimation::LoadAsset("animation/step.left.json"));
  EXPECT_EQ(a->baseName(), "");
  EXPECT_EQ(a->fullOffsetDistance(), 0);
  EXPECT_TRUE(a->frames[1].generatedEventIds.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "animation/step.left.json: the name is not a valid animation name: "
                                                    "Can't parse angle: left"));
  try {
    SpriteAnimation::LoadAsset("animation/negative_skip.json");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("animation/negative_skip.json: field 'skipFrames'"), std::string::npos)
        << e.what();
  }
}

// Animation and sprite set files as a hostile author writes them: each is refused naming the
// file and the place.
TEST(SpriteAnimationFiles, BadFilesAreRefusedNamingFileAndField) {
  testing::TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  std::filesystem::create_directories(folder.path() / "animation");
  // The rows refer to sprites in this sheet, so sheet and image must be present in the temporary
  // root; otherwise a row could fail on the missing sheet instead of its own mistake.
  for (const char* f : {"dots.png", "dots.sheet.json"})
    std::filesystem::copy_file(std::filesystem::path(KESTRUNE_TEST_DATA_DIR) / "animation" / f,
                               folder.path() / "animation" / f);
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name, std::ios::binary | std::ios::trunc) << text;
  };
  // A well-formed animation, used by the rows that name it where a sprite set or a sprite belongs.
  write("other.json", R"({"frames": []})");
  write("set.json", R"({"sprites": ["animation/dots.sheet.json:a"], "lookDirection": 90})");
  const std::string sprite = R"({"sprites": ["animation/dots.sheet.json:a"]})";
  // The error is a part that the message must contain, not the whole text. The NUL row passes the
  // length 15, 14 characters and the NUL, because a plain literal would end before it. The huge
  // offset row includes a sprite so that its offset has a scale.
  const struct {
    const char* name;
    std::string file;
    std::string error;
  } rows[] = {
      {"typo at the top", R"({"skipFrame": 2, "frames": []})", "a.json: field 'skipFrame': unknown key"},
      {"typo in a frame", R"({"frames": [{"pixelOfset": [1, 0]}]})", "a.json: field 'frames[0].pixelOfset': unknown key"},
      {"typo in a set", R"({"frames": [{"spriteData": [{"sprite": []}]}]})",
       "field 'frames[0].spriteData[0].sprite': unknown key"},
      {"typo in a set file", R"({"frames": [{"spriteData": ["set.json"]}]})", "set.json: field 'lookDirection'"},
      {"NUL byte", std::string("{\"frames\": []}\0", 15), "a.json: holds a NUL byte"},
      {"names itself as a set", R"({"frames": [{"spriteData": ["a.json"]}]})",
       "field 'frames[0].spriteData[0]': 'a.json' is this animation itself"},
      {"an animation as a set", R"({"frames": [{"spriteData": ["other.json"]}]})", "other.json: is an animation, not a sprite set"},
      {"an animation as a sprite", R"({"frames": [{"spriteData": [{"sprites": ["other.json"]}]}]})",
       "is an animation, not a sprite"},
      {"a sheet without a name", R"({"frames": [{"spriteData": [{"sprites": ["animation/dots.sheet.json"]}]}]})",
       "is a sheet"},
      {"huge root motion", R"({"frames": [{"spriteData": [)" + sprite + R"(], "pixelOffset": [1e30, 0]}]})",
       "field 'frames[0].pixelOffset'"},
      {"negative skip", R"({"skipFrames": -1})", "field 'skipFrames'"},
      {"angle out of range", R"({"frames": [{"spriteData": [{"lookDirectionAngle": 1e9}]}]})",
       "field 'frames[0].spriteData[0].lookDirectionAngle'"},
      {"event that is no name", R"({"frames": [{"events": [3]}]})", "field 'frames[0].events'"},
  };
  for (const auto& row : rows) {
    // All rows reuse the name a.json, so nothing cached from the row before may answer for the new
    // text.
    engine::Resources::ClearCache();
    write("a.json", row.file);
    // This text stays if the load succeeds, so the check below fails and shows that nothing was
    // refused.
    std::string error = "no error";
    try {
      engine::Resources::Load<SpriteAnimation>("a.json");
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(row.error), std::string::npos) << row.name << ": " << error;
  }
  engine::Resources::ClearCache();
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// The committed character art: every animation loads, names parse, every frame has all eight
// directions with a visible sprite, and steps carry their step events and root motion.
TEST(KidAnimations, EveryAnimationHasEightVisibleDirections) {
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(engine::Resources::Resolve("animations/kid"))) {
    // LoadAsset takes a path relative to the root, while the directory iterator yields resolved
    // ones.
    const std::string path = "animations/kid/" + entry.path().filename().string();
    SCOPED_TRACE(path);
    const std::string name = entry.path().stem().string();
    std::string error;
    // Checked before loading because LoadAsset only logs a bad name, which would show up later as
    // an empty base name.
    ASSERT_TRUE(ParsedSpriteName::TryParse(name, &error)) << error;
    auto a = SpriteAnimation::LoadAsset(path);
    EXPECT_EQ(a->baseName(), ParsedSpriteName(name).baseName);
    ASSERT_FALSE(a->frames.empty());
    for (const auto& frame : a->frames) {
      ASSERT_EQ(frame.spriteData.size(), 8u);
      for (std::size_t d = 0; d < 8; ++d) {
        ASSERT_TRUE(frame.spriteData[d]);
        // The position in the list fixes the direction: slot 0 looks at 0 degrees, slot 3 at 135
        // and slot 7 at 315.
        EXPECT_EQ(frame.spriteData[d]->lookDirectionAngle, 45.0f * static_cast<float>(d));
        // Comparing with a one-element list demands exactly one sprite per direction, and that it
        // is visible.
        EXPECT_EQ(frame.spriteData[d]->spriteHasVertices(), std::vector<bool>{true});
      }
    }
    // The run steps are named for the steps they go between.
    const std::string& base = a->baseName();
    const bool run = base == "runleftstep-to-runrightstep" || base == "runrightstep-to-runleftstep";
    if (base == "walk" || run) {
      // The first frame must carry this one event and no other.
      EXPECT_EQ(a->frames[0].events, std::vector<std::string>{run ? "runstep" : "walkstep"});
      EXPECT_GT(a->movementPerTick(), 0);
    }
    ++count;
  }
  // Guards against a folder that is empty or has lost files, where the loop would pass without
  // checking them. More animations may be added freely.
  EXPECT_GE(count, 28);
  engine::Resources::ClearCache();
}

TEST(KidAnimations, KnockOverAndHitSendImpact) {
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  for (const char* path : {"animations/kid/hit.json", "animations/kid/knockover.json"}) {
    auto a = SpriteAnimation::LoadAsset(path);
    // The event may sit on any frame, as its timing belongs to the art; one occurrence is enough.
    bool impact = false;
    for (const auto& f : a->frames)
      impact = impact || std::find(f.events.begin(), f.events.end(), "impact") != f.events.end();
    EXPECT_TRUE(impact) << path;
  }
  engine::Resources::ClearCache();
}

}  // namespace
}  // namespace kestrune
