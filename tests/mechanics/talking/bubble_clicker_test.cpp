/*
 * Feeds pointer events straight to a BubbleClicker and watches the clicked flag on the bubble's
 * button. The waitForRelease flag links the events: a press sets it, and further presses click
 * nothing until the pointer goes up or out.
 */
#include "mechanics/talking/bubble_clicker.h"

#include <gtest/gtest.h>

#include "mechanics/talking/talking_object_utils.h"
#include "tests/mechanics/talking/talking_test_scene.h"

namespace kestrune {
namespace {

class BubbleClickerTest : public testing::EngineFixture {};

TEST_F(BubbleClickerTest, APressClicksTheShownBubbleOncePerPress) {
  testing::TalkingScene parts(*scene);
  engine::GameObject& kid = Make("Kid");
  auto& talking = kid.AddComponent<TalkingObject>();
  auto& clicker = kid.AddComponent<BubbleClicker>();
  clicker.OnPointerPressed(&kid);  // no bubble: nothing to click, but the press is held
  EXPECT_TRUE(clicker.waitForRelease);
  clicker.OnPointerUp(&kid);
  TalkingObjectUtils::CreateBubbleIfNeeded(talking);
  auto* click = talking.bubble->buttonObject->GetComponent<ButtonClickState>();
  clicker.OnPointerPressed(&kid);
  EXPECT_TRUE(click->clicked);
  // Cleared by hand, or a second click could not be told from the first.
  click->clicked = false;
  clicker.OnPointerPressed(&kid);  // still held
  EXPECT_FALSE(click->clicked);
  clicker.OnPointerOut(&kid);
  clicker.OnPointerPressed(&kid);
  EXPECT_TRUE(click->clicked);
}

}  // namespace
}  // namespace kestrune
