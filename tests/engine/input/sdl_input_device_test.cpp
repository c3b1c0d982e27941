#include "engine/input/sdl_input_device.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace kestrune::engine {
namespace {

// SDL's event queue without a window: the device hears events as they are queued.
class SdlInputDeviceTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Device::info().screenWidth = 200;
    Device::info().screenHeight = 100;
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EngineFixture::TearDown();
  }
  static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static std::string Fingers(SdlInputDevice& device) {
    std::string out;
    for (const Touch& t : device.touches())
      out += fmt::format("{}{}:{}@{},{}", out.empty() ? "" : " ", t.fingerId, EnumName(t.phase), t.position.x, t.position.y);
    return out;
  }
};

TEST_F(SdlInputDeviceTest, FingersGetSmallIdsAndALiftedOneIsListedOnceAsEnded) {
  SdlInputDevice device;
  RunFrames(1);
  EXPECT_EQ(Fingers(device), "");
  Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);  // SDL's y runs down: 75 pixels up from the bottom
  Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
  RunFrames(1);
  EXPECT_EQ(Fingers(device), "0:Began@50,75 1:Began@100,50");
  Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f);
  RunFrames(1);
  EXPECT_EQ(Fingers(device), "0:Stationary@50,75 1:Moved@150,50");
  // Down and up within one frame: the finger is still seen once.
  Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 7, 0.1f, 0.1f);
  RunFrames(1);
  EXPECT_EQ(Fingers(device), "0:Ended@50,75 1:Stationary@150,50 2:Ended@20,90");
  RunFrames(1);
  EXPECT_EQ(Fingers(device), "1:Stationary@150,50");
  Finger(SDL_FINGERDOWN, 5, 0, 0);  // takes the lowest free id
  RunFrames(1);
  EXPECT_EQ(Fingers(device), "1:Stationary@150,50 0:Began@0,100");
}

}  // namespace
}  // namespace kestrune::engine
