#include "animation_sound/sound/set_sound_distance.h"

#include <gtest/gtest.h>

#include <limits>

#include "presentation/camera/camera_viewport.h"
#include "tests/animation_sound/sound/saturated_sound_fixture.h"

namespace kestrune::testing {
namespace {

class SetSoundDistanceTest : public SaturatedSoundFixture {
 protected:
  void SetUp() override {
    SaturatedSoundFixture::SetUp();
    auto& view = camera->AddComponent<CameraViewport>();
    view.viewRect.rectangle = {-8, -4.5f, 16, 9};
    group->viewport = &view;
  }
};

// The first filter's radius is normalizedHeight half view heights of the camera group, set late
// in the frame, so the next frame's steps are filtered with it.
TEST_F(SetSoundDistanceTest, FirstFilterRadiusFollowsTheGroupViewHeight) {
  auto& other = Make("Other").AddComponent<SaturatedSoundDistanceFilter>();
  Make("Setter").AddComponent<SetSoundDistance>().normalizedHeight = 1.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(filter->maxDistanceFromCenter, 6.75f);
  EXPECT_EQ(other.maxDistanceFromCenter, std::numeric_limits<float>::infinity());

  engine::GameObject& near = Request(6.75f);
  Request(6.8f);
  Frames(1);
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0]->owner.get(), &near);
}

TEST_F(SetSoundDistanceTest, WithoutAGroupViewportTheRadiusStays) {
  Make("Setter").AddComponent<SetSoundDistance>().normalizedHeight = 1;
  group->viewport = nullptr;
  Frames(1);
  EXPECT_EQ(filter->maxDistanceFromCenter, std::numeric_limits<float>::infinity());
  group->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(filter->maxDistanceFromCenter, std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace kestrune::testing
