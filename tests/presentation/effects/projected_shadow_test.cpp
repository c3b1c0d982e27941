#include "presentation/effects/projected_shadow.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "animation_sound/animation/sprite_animation.h"
#include "engine/core/files/resources.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

TEST(ProjectedShadowUtils, SizeFadeAndShiftFromHeight) {
  struct Case {
    float h, size, fade, shift;
    bool shown;
  };
  const Case cases[] = {
      {0.5f, 1, 1, -0.25f, true},  // full size and fade, shifted down
      {5.5f, 0.5f, 1, -2, true},   // half size; the shift at its clamp
      {10, 0, 1, -2, true},        {20, 0, 1, -2, true},
      {-1, 1, 0.5f, 0.5f, true},   // below the surface: fading, still on
      {-2, 1, 0, 1, false},        // at the threshold: off
      {-8, 1, 0, 2, false},        // the upward shift clamped too
  };
  const ProjectedShadow defaults;
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    const ProjectedShadowUtils::Placement p = ProjectedShadowUtils::AtHeight(defaults, c.h);
    EXPECT_FLOAT_EQ(p.size, c.size);
    EXPECT_FLOAT_EQ(p.fade, c.fade);
    EXPECT_FLOAT_EQ(p.shift, c.shift);
    EXPECT_EQ(p.shown, c.shown);
  }
}

TEST(ProjectedShadowUtils, FrameFollowsTheRotationEitherWay) {
  struct Case {
    float degrees;
    int frames, frame;
  };
  const Case cases[] = {{0, 9, 0},   {90, 9, 4},  {-90, 9, 4}, {270, 9, 4}, {180, 9, 8},
                        {360, 9, 0}, {45, 9, 2},  {22.5f, 9, 1}, {10, 1, 0}, {90, 0, 0}};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    EXPECT_EQ(ProjectedShadowUtils::FrameForRotation(c.degrees, c.frames), c.frame);
  }
}

class ProjectedShadowTest : public testing::EngineFixture {};

TEST_F(ProjectedShadowTest, LiesOnTheSurfaceUnderItsSourceScaledByHeight) {
  engine::GameObject& surface = Make("Floor");
  surface.transform().SetLocalPosition({0, -3, 0});
  engine::GameObject& source = Make("Kid");
  engine::GameObject& shadowObject = Make("Shadow");
  auto& renderer = shadowObject.AddComponent<engine::SpriteRenderer>();
  auto& shadow = shadowObject.AddComponent<ProjectedShadow>();
  shadow.sourceObject = &source;
  ProjectedShadow::Sys sys;
  sys.OnUpdate();  // no surface: left where it is
  EXPECT_EQ(shadowObject.transform().position(), glm::vec3(0));
  shadow.targetSurface = &surface;
  source.transform().SetLocalPosition({2, 2.5f, 0});  // 5.5 above the floor
  sys.OnUpdate();
  EXPECT_NEAR(shadowObject.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(shadowObject.transform().position().y, -5, 1e-5);  // the floor and the clamped shift
  EXPECT_NEAR(shadowObject.transform().localScale().x, 0.5f, 1e-5);
  EXPECT_TRUE(renderer.enabled());
  source.transform().SetLocalPosition({2, -6, 0});  // under the floor
  sys.OnUpdate();
  EXPECT_FALSE(renderer.enabled());
  EXPECT_FLOAT_EQ(shadowObject.transform().localScale().x, 0);
}

TEST_F(ProjectedShadowTest, MissingSourceOrRendererIsAnAuthoringError) {
  engine::GameObject& surface = Make("Floor");
  engine::GameObject& shadowObject = Make("Shadow");
  auto& shadow = shadowObject.AddComponent<ProjectedShadow>();
  shadow.targetSurface = &surface;
  ProjectedShadow::Sys sys;
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);  // no renderer
  shadowObject.AddComponent<engine::SpriteRenderer>();
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);  // no source
}

// A template's shadow names its surface: the first active object of that name in its scene,
// found once; a name found nowhere is warned about once and leaves the shadow where it is.
TEST_F(ProjectedShadowTest, NamedSurfaceIsTheActiveObjectOfThatName) {
  engine::GameObject& hidden = Make("ShadowFloor");
  hidden.transform().SetLocalPosition({0, 7, 0});
  hidden.SetActive(false);
  engine::GameObject& level = Make("Level");
  engine::GameObject& floor = engine::GameObject::Create("ShadowFloor", level);
  floor.transform().SetLocalPosition({0, -3, 0});
  engine::GameObject& source = Make("Kid");
  source.transform().SetLocalPosition({1, 0, 0});
  engine::GameObject& shadowObject = Make("Shadow");
  shadowObject.AddComponent<engine::SpriteRenderer>();
  auto& shadow = shadowObject.AddComponent<ProjectedShadow>();
  shadow.sourceObject = &source;
  shadow.targetSurfaceName = "ShadowFloor";
  shadow.depthOffset = 0;
  ProjectedShadow::Sys sys;
  sys.OnUpdate();
  EXPECT_EQ(shadow.targetSurface.get(), &floor);
  EXPECT_NEAR(shadowObject.transform().position().y, -3, 1e-5);

  engine::GameObject& other = Make("Shadow2");
  other.AddComponent<engine::SpriteRenderer>();
  auto& lost = other.AddComponent<ProjectedShadow>();
  lost.sourceObject = &source;
  lost.targetSurfaceName = "NoSuchFloor";
  engine::LogCapture log;
  sys.OnUpdate();
  sys.OnUpdate();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(lost.targetSurface.get(), nullptr);
  EXPECT_EQ(other.transform().position(), glm::vec3(0));
}

// The shipped nine frames: the source's turn picks the frame and the player stops stepping.
TEST_F(ProjectedShadowTest, AnimationShowsTheFrameOfTheSourcesTurn) {
  engine::GameObject& source = Make("Ball");
  engine::GameObject& shadowObject = Make("Shadow");
  shadowObject.AddComponent<engine::SpriteRenderer>();
  shadowObject.AddComponent<ProjectedShadow>().sourceObject = &source;
  auto& player = shadowObject.AddComponent<SpriteAnimationPlayer>();
  auto& animation = shadowObject.AddComponent<ProjectedShadowAnimation>();
  animation.anim = engine::Resources::Load<SpriteAnimation>("animations/shadow/projected_shadow.json");
  ASSERT_EQ(animation.anim->frames.size(), 9u);
  ProjectedShadowAnimation::Sys sys;
  for (const auto& [degrees, frame] : {std::pair{90.0f, 4}, {270.0f, 4}, {180.0f, 8}, {0.0f, 0}}) {
    source.transform().SetRotationZ(degrees);
    sys.OnUpdate();
    EXPECT_EQ(player.currentFrameId, frame) << degrees;
    EXPECT_FALSE(player.isPlaying);
  }
  // An animation without frames is warned about once; the picture stays.
  animation.anim = {std::make_shared<SpriteAnimation>(), "empty"};
  engine::LogCapture log;
  sys.OnUpdate();
  sys.OnUpdate();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(player.currentFrameId, 0);
}

}  // namespace
}  // namespace kestrune
