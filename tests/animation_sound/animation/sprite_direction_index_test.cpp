#include "animation_sound/animation/sprite_direction_index.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation.h"

namespace kestrune {
namespace {

using Sets = SpriteDirectionIndex::Sets;

// The rule as first written: measure every present set, keep the first of the smallest arcs.
const SpriteData* NearestByArc(const Sets& sets, float angle) {
  const SpriteData* best = nullptr;
  float bestGap = 0;
  for (const auto& set : sets) {
    if (!set) continue;
    float d = std::abs(set->lookDirectionAngle - angle);
    if (d >= 360.0f) d = std::fmod(d, 360.0f);
    if (d > 180.0f) d = 360.0f - d;
    if (!best || d < bestGap) best = set.get(), bestGap = d;
  }
  return best;
}

// nullopt stands for a missing set.
Sets MakeSets(const std::vector<std::optional<float>>& angles) {
  Sets sets;
  for (const auto& angle : angles) {
    if (!angle) {
      sets.emplace_back();
      continue;
    }
    auto set = std::make_shared<SpriteData>();
    set->lookDirectionAngle = *angle;
    sets.push_back(set);
  }
  return sets;
}

// Every quarter degree over a few turns both ways (the ties between neighbours of the usual
// spacings fall on these), and the angles on either side of each tie, the wrap and the limits.
std::vector<float> Angles() {
  std::vector<float> out;
  for (int q = -4 * 800; q <= 4 * 800; ++q) {
    const float a = static_cast<float>(q) / 4.0f;
    out.push_back(a);
    out.push_back(std::nextafter(a, -1e9f));
    out.push_back(std::nextafter(a, 1e9f));
  }
  const float inf = std::numeric_limits<float>::infinity();
  for (float a : {-0.0f, 359.99997f, 360.00003f, -359.99997f, 9999.9f, 1e4f, 10000.001f, -1e4f, -10000.001f,
                  12345.67f, 1e6f, -3e7f, 3e38f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                  std::numeric_limits<float>::denorm_min()})
    out.push_back(a);
  return out;
}

struct Layout {
  std::string name;
  std::vector<std::optional<float>> angles;
  bool indexed;  // whether Build finds them evenly spaced
};

TEST(SpriteDirectionIndex, ChoosesTheSetTheArcRuleChoosesAtEveryAngle) {
  const std::vector<Layout> layouts = {
      {"eight in order", {0, 45, 90, 135, 180, 225, 270, 315}, true},
      {"eight shuffled", {180, 45, 315, 0, 270, 90, 225, 135}, true},
      {"eight from -180", {-180, -135, -90, -45, 0, 45, 90, 135}, true},
      {"eight, 360 for 0", {360, 45, 90, 135, 180, 225, 270, 315}, true},
      {"eight, one past a turn", {0, 405, 90, 135, -180, 225, -90, 315}, true},
      {"four from 10", {10, 100, 190, 280}, true},
      {"six with gaps in the list", {std::nullopt, 0, 60, std::nullopt, 120, 180, 240, 300}, true},
      {"twelve", {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}, true},
      {"five (72 degrees)", {0, 72, 144, 216, 288}, true},
      {"three", {0, 120, 240}, false},
      {"two", {90, 270}, false},
      {"one", {33}, false},
      {"none present", {std::nullopt, std::nullopt}, false},
      {"uneven", {0, 30, 90, 200, 300}, false},
      {"a repeated angle", {0, 90, 90, 180, 270}, false},
      {"0 and 360 both", {0, 90, 180, 270, 360}, false},
      {"nearly even", {0, 45, 90, 135, 180, 225, 270, 315.01f}, false},
  };
  const std::vector<float> angles = Angles();
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const Sets sets = MakeSets(layout.angles);
    SpriteDirectionIndex index;
    index.Build(sets);
    EXPECT_EQ(index.indexed(), layout.indexed);
    int wrong = 0;
    // A kept place carried over every angle, each asked twice (the second answered from it).
    SpriteDirectionIndex::KeptPlace kept;
    for (float angle : angles) {
      const SpriteData* expected = NearestByArc(sets, angle);
      for (const SpriteData* found : {index.Find(sets, angle), index.Find(sets, angle, kept), index.Find(sets, angle, kept)})
        if (found != expected && ++wrong <= 5)
          ADD_FAILURE() << "angle " << angle << ": set at "
                        << (found ? std::to_string(found->lookDirectionAngle) : "none") << ", expected "
                        << (expected ? std::to_string(expected->lookDirectionAngle) : "none");
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SpriteDirectionIndex, TiesGoToTheEarlierSetInTheList) {
  // 22.5 is as near 0 as 45: the set listed first wins, whichever angle it has.
  const Sets inOrder = MakeSets({0, 45, 90, 135, 180, 225, 270, 315});
  const Sets reversed = MakeSets({315, 270, 225, 180, 135, 90, 45, 0});
  SpriteDirectionIndex a, b;
  a.Build(inOrder);
  b.Build(reversed);
  struct Case {
    float angle, inOrder, reversed;
  };
  for (const Case& c : {Case{22.5f, 0, 45}, Case{-22.5f, 0, 315}, Case{337.5f, 0, 315}, Case{180 + 22.5f, 180, 225},
                        Case{-157.5f, 180, 225}, Case{382.5f, 0, 45}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(a.Find(inOrder, c.angle)->lookDirectionAngle, c.inOrder);
    EXPECT_EQ(b.Find(reversed, c.angle)->lookDirectionAngle, c.reversed);
  }
}

TEST(SpriteDirectionIndex, AListChangedAfterBuildIsStillMeasuredRight) {
  Sets sets = MakeSets({0, 45, 90, 135, 180, 225, 270, 315});
  SpriteDirectionIndex index;
  index.Build(sets);
  ASSERT_TRUE(index.indexed());
  sets[1] = nullptr;  // the set nearest 40 is gone
  EXPECT_EQ(index.Find(sets, 40)->lookDirectionAngle, 0);
  sets.push_back(MakeSets({40})[0]);  // and one is added
  EXPECT_EQ(index.Find(sets, 40)->lookDirectionAngle, 40);
}

TEST(SpriteDirectionIndex, LoadedFramesOfOneLayoutShareATable) {
  SpriteAnimation anim;
  for (const auto& angles : std::vector<std::vector<std::optional<float>>>{
           {0, 45, 90, 135, 180, 225, 270, 315}, {0, 45, 90, 135, 180, 225, 270, 315}, {10, 100, 190, 280}}) {
    SpriteAnimationFrame frame;
    frame.spriteData = MakeSets(angles);
    anim.frames.push_back(frame);
  }
  EXPECT_FALSE(anim.frames[0].directions().indexed());
  ASSERT_EQ(anim.Load("walk"), "");
  const auto& frames = anim.frames;
  EXPECT_TRUE(frames[0].directions().SharesTableWith(frames[1].directions()));
  EXPECT_FALSE(frames[1].directions().SharesTableWith(frames[2].directions()));
  EXPECT_EQ(frames[1].directions().Find(frames[1].spriteData, 100)->lookDirectionAngle, 90);
  EXPECT_EQ(frames[2].directions().Find(frames[2].spriteData, 150)->lookDirectionAngle, 190);
}

TEST(SpriteDirectionIndex, AKeptPlaceAnswersOnlyForItsTableItsAngleAndTheListAsBuilt) {
  SpriteAnimation anim;
  for (const auto& angles : std::vector<std::vector<std::optional<float>>>{
           {0, 45, 90, 135, 180, 225, 270, 315}, {315, 0, 45, 90, 135, 180, 225, 270}, {10, 100, 190, 280}}) {
    SpriteAnimationFrame frame;
    frame.spriteData = MakeSets(angles);
    anim.frames.push_back(frame);
  }
  ASSERT_EQ(anim.Load("walk"), "");
  auto& frames = anim.frames;
  auto find = [&](std::size_t f, float angle, SpriteDirectionIndex::KeptPlace& kept) {
    const SpriteData* set = frames[f].directions().Find(frames[f].spriteData, angle, kept);
    return set ? set->lookDirectionAngle : -1.0f;
  };
  struct Step {
    std::size_t frame;
    float angle, expected;
  };
  // Each step asks with the place the steps before kept: the same table at the same angle reads
  // the kept place; another angle, another table (the same sets in another order, or another
  // layout) or a list changed since it loaded reads its own.
  SpriteDirectionIndex::KeptPlace kept;
  for (const Step& step : {Step{0, 100, 90}, Step{0, 100, 90}, Step{1, 100, 90}, Step{1, 100, 90},
                           Step{0, 100, 90}, Step{0, 140, 135}, Step{2, 140, 100}, Step{2, 140, 100},
                           Step{0, 140, 135}}) {
    SCOPED_TRACE(testing::Message() << "frame " << step.frame << " at " << step.angle);
    EXPECT_EQ(find(step.frame, step.angle, kept), step.expected);
  }
  kept = {};
  EXPECT_EQ(find(0, 80, kept), 90);
  frames[0].spriteData[2] = nullptr;  // the set kept for 80 is gone
  EXPECT_EQ(find(0, 80, kept), 45);
  frames[0].spriteData.push_back(MakeSets({80})[0]);
  EXPECT_EQ(find(0, 80, kept), 80);
}

}  // namespace
}  // namespace kestrune
