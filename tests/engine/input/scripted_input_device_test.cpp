#include "engine/input/scripted_input_device.h"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/random.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/refusals.h"

namespace kestrune::engine {
namespace {

using ScriptedInputDeviceTest = testing::EngineFixture;

std::unique_ptr<ScriptedInputDevice> Parse(const char* text) {
  return ScriptedInputDevice::FromJson(nlohmann::json::parse(text), "script.json");
}

std::string Phases(InputDevice& device) {
  std::string out;
  for (const Touch& t : device.touches())
    out += fmt::format("{}{}:{}@{},{}", out.empty() ? "" : " ", t.fingerId, EnumName(t.phase), t.position.x, t.position.y);
  return out;
}

TEST_F(ScriptedInputDeviceTest, FingersGoDownMoveAndAreListedOnceMoreAsEnded) {
  auto device = Parse(R"({"frames": [
      {"frame": 2, "touches": [{"id": 3, "position": [10, 20]}]},
      {"frame": 3, "touches": [{"id": 3, "position": [10, 20]}, {"id": 1, "position": [5, 5]}]},
      {"frame": 4, "touches": [{"id": 1, "position": [6, 5]}, {"id": 3, "position": [11, 20]}]},
      {"frame": 5, "touches": [{"id": 1, "position": [6, 5]}]},
      {"frame": 7, "touches": []}]})");
  const std::vector<std::string> expected{
      "",                                      // frame 1: before the first entry
      "3:Began@10,20",                         // 2
      "3:Stationary@10,20 1:Began@5,5",        // 3: a new finger comes last
      "3:Moved@11,20 1:Moved@6,5",             // 4: the order of going down holds
      "3:Ended@11,20 1:Stationary@6,5",        // 5: finger 3 lifted
      "1:Stationary@6,5",                      // 6: the entry of frame 5 still holds
      "1:Ended@6,5",                           // 7
      "",                                      // 8
  };
  for (std::size_t frame = 1; frame <= expected.size(); ++frame) {
    RunFrames(1);
    ASSERT_EQ(Clock::frameCount(), static_cast<std::int64_t>(frame));
    EXPECT_EQ(Phases(*device), expected[frame - 1]) << "frame " << frame;
  }
}

TEST_F(ScriptedInputDeviceTest, MouseAndButtonsHoldUntilTheNextEntryAndKeysGoDownOnce) {
  auto device = Parse(R"({"touchSupported": false, "mousePresent": true, "frames": [
      {"frame": 2, "mouse": [100, 50], "buttons": [0, 2], "keys": ["Space", "F12"]},
      {"frame": 4, "mouse": [7, 8]}]})");
  EXPECT_FALSE(device->touchSupported());
  EXPECT_TRUE(device->mousePresent());
  RunFrames(2);
  EXPECT_EQ(device->mousePosition(), glm::vec2(100, 50));
  EXPECT_TRUE(device->GetMouseButton(0));
  EXPECT_FALSE(device->GetMouseButton(1));
  EXPECT_TRUE(device->GetMouseButton(2));
  EXPECT_TRUE(device->GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(device->anyKeyDown());
  EXPECT_FALSE(device->GetKeyDown(KeyCode::A));
  RunFrames(1);
  EXPECT_TRUE(device->GetMouseButton(0));
  EXPECT_FALSE(device->GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(device->anyKeyDown());
  RunFrames(1);
  EXPECT_EQ(device->mousePosition(), glm::vec2(7, 8));
  EXPECT_FALSE(device->GetMouseButton(0));
}

// The reload of build index 0 (an automatic reset) restarts the clock's frame count; the script
// goes on from where it was. A test's Clock::Reset starts it over.
TEST_F(ScriptedInputDeviceTest, TheBootSceneReloadGoesOnWhereTheScriptWasAndAClockResetStartsItOver) {
  auto device = Parse(R"({"frames": [
      {"frame": 3, "touches": [{"id": 0, "position": [1, 2]}], "keys": ["Space"]},
      {"frame": 5, "touches": []}]})");
  RunFrames(6);
  EXPECT_EQ(Phases(*device), "");
  ClearSceneState();  // what the reload does before loading the bootstrap scene
  ASSERT_EQ(Clock::frameCount(), 0);
  RunFrames(3);
  EXPECT_EQ(Clock::framesSinceLaunch(), 9);
  EXPECT_EQ(Phases(*device), "") << "the script started over with the game";
  EXPECT_FALSE(device->anyKeyDown());

  Clock::Reset();
  RunFrames(3);
  EXPECT_EQ(Phases(*device), "0:Began@1,2");
  EXPECT_TRUE(device->GetKeyDown(KeyCode::Space));
}

// Segments count their frames from their scene's start: a scene that starts later moves its
// input with it; a scene without a segment of its name gets none; a name that comes again takes
// the next segment of that name; the segment of a scene goes on after the scene until another
// scene starts.
TEST_F(ScriptedInputDeviceTest, ASegmentPlaysFromItsScenesStartAndEndsWithTheNextScene) {
  auto device = Parse(R"({"scenes": [
      {"scene": "Walk", "frames": [{"frame": 2, "touches": [{"id": 0, "position": [1, 1]}], "keys": ["Space"]},
                                   {"frame": 3, "touches": []}]},
      {"scene": "Nap", "frames": [{"frame": 1, "touches": [{"id": 0, "position": [2, 2]}]}]},
      {"scene": "Walk", "frames": [{"frame": 1, "touches": [{"id": 0, "position": [3, 3]}]}]}]})");
  struct Step {
    const char* scene;  // started before the frame; null: none
    std::string touches;
    bool space;
  };
  const std::vector<Step> steps{
      {nullptr, "", false},                // frame 1: before any scene
      {"Walk", "", false},                 // 2: Walk started after frame 1, its frame 1
      {nullptr, "0:Began@1,1", false},     // 3: its frame 2, with its key
      {nullptr, "0:Ended@1,1", false},     // 4
      {"Other", "", false},                // 5: no segment named Other
      {"Walk", "0:Began@3,3", false},      // 6: the second Walk (Nap was skipped over)
      {"Nap", "0:Ended@3,3", false},       // 7: no Nap segment after the one taken
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].scene) device->SceneStarted(steps[i].scene);
    RunFrames(1);
    const std::string phases = Phases(*device);
    EXPECT_EQ(phases, steps[i].touches) << "frame " << i + 1;
    if (i == 2) {
      EXPECT_TRUE(device->GetKeyDown(KeyCode::Space)) << "keys go down in their entry's own frame";
      continue;
    }
    EXPECT_FALSE(device->anyKeyDown()) << "frame " << i + 1;
  }
}

// A segment's scene draws the same random numbers however many were drawn before it started
// (a scene before it that took longer), its own for each name; the sounds draw apart from them.
TEST_F(ScriptedInputDeviceTest, ASegmentsSceneDrawsTheSameNumbersWhateverWasDrawnBefore) {
  auto device = Parse(R"({"scenes": [{"scene": "Walk", "frames": []}, {"scene": "Nap", "frames": []},
                                     {"scene": "Walk", "frames": []}]})");
  const auto draws = [] {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(Random::Range(0, 1000000));
      Random::Sounds().NextUInt();  // a sound played between the scene's own draws
    }
    return out;
  };
  Random::InitState(0);
  for (int i = 0; i < 3; ++i) Random::value();
  device->SceneStarted("Walk");
  const std::vector<int> walk = draws();
  device->SceneStarted("Nap");
  const std::vector<int> nap = draws();
  for (int i = 0; i < 17; ++i) Random::value();
  device->SceneStarted("Walk");
  EXPECT_EQ(draws(), walk) << "the second Walk drew other numbers";
  EXPECT_NE(nap, walk);
  device->SceneStarted("Other");  // no segment: the numbers go on as they were
  const std::vector<int> other = draws();
  EXPECT_NE(other, walk);
}

TEST(ScriptedInputDevice, BadScriptsAreRefusedNamingTheField) {
  const kestrune::testing::Refusal<> cases[] = {
      {R"([])", "Input script script.json: top level: must be an object"},
      {R"({})", "top level: 'frames' is missing"},
      {R"({"frames": {}})", "frames: must be a list"},
      {R"({"frames": [{}]})", "frames[0]: 'frame' is missing"},
      {R"({"frames": [{"frame": 0}]})", "frames[0].frame: 0 is not within 1..1000000000"},
      {R"({"frames": [{"frame": 1.5}]})", "frames[0].frame: 1.5 is not a whole number"},
      {R"({"frames": [{"frame": 2}, {"frame": 2}]})", "frames[1].frame: frame 2 does not come after frame 2"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": -1, "position": [0, 0]}]}]})", "frames[0].touches[0].id: -1 is not within"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 1}]}]})", "frames[0].touches[0]: 'position' is missing"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 1, "position": [0]}]}]})", "frames[0].touches[0].position: must be [x, y]"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 1, "position": [0, 1e9]}]}]})", "position[1]: 1000000000 is not within"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 1, "position": [0, 0]}, {"id": 1, "position": [1, 1]}]}]})",
       "frames[0].touches[1].id: finger 1 is listed twice"},
      {R"({"frames": [{"frame": 1, "mouse": "here"}]})", "frames[0].mouse: must be [x, y]"},
      {R"({"frames": [{"frame": 1, "buttons": [3]}]})", "frames[0].buttons[0]: 3 is not within 0..2"},
      {R"({"frames": [{"frame": 1, "keys": ["Hyper"]}]})", "frames[0].keys[0]: 'Hyper' is no key"},
      {R"({"frames": [{"frame": 1, "keys": [4]}]})", "frames[0].keys[0]: must be a key name"},
      {R"({"mousePresent": 1, "frames": []})", "mousePresent: must be true or false"},
      {R"({"frames": [{"frame": 1, "touchs": []}]})", "script.json: field 'frames[0].touchs': unknown key"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 1, "pos": [0, 0]}]}]})", "field 'frames[0].touches[0].pos': unknown key"},
      {R"({"touchSuported": true, "frames": []})", "script.json: field 'touchSuported': unknown key"},
      {R"({"frames": [], "scenes": []})", "top level: give either 'frames' or 'scenes', not both"},
      {R"({"scenes": {}})", "scenes: must be a list"},
      {R"({"scenes": [3]})", "scenes[0]: must be an object"},
      {R"({"scenes": [{"frames": []}]})", "scenes[0]: 'scene' is missing"},
      {R"({"scenes": [{"scene": "", "frames": []}]})", "scenes[0].scene: must be a game scene's name"},
      {R"({"scenes": [{"scene": 7, "frames": []}]})", "scenes[0].scene: must be a game scene's name"},
      {R"({"scenes": [{"scene": "A"}]})", "scenes[0]: 'frames' is missing"},
      {R"({"scenes": [{"scene": "A", "frames": []}, {"scene": "B", "frames": [{"frame": 0}]}]})",
       "scenes[1].frames[0].frame: 0 is not within"},
      {R"({"scenes": [{"scene": "A", "frames": [], "keys": []}]})", "field 'scenes[0].keys': unknown key"},
  };
  kestrune::testing::ExpectRefusals<std::runtime_error>(cases, [](const std::string& script) { Parse(script.c_str()); });
  std::string many = R"({"frames": [{"frame": 1, "touches": [)";
  for (int i = 0; i <= static_cast<int>(ScriptedInputDevice::kMaxTouches); ++i)
    many += fmt::format("{}{{\"id\": {}, \"position\": [0, 0]}}", i ? "," : "", i);
  EXPECT_THROW(Parse((many + "]}]}").c_str()), std::runtime_error);

  // Within the limits of one entry, a script may still not list more touches than a cap in all.
  std::string entry;
  for (int i = 0; i < static_cast<int>(ScriptedInputDevice::kMaxTouches); ++i)
    entry += fmt::format("{}{{\"id\": {}, \"position\": [0, 0]}}", i ? "," : "", i);
  std::string all = R"({"frames": [)";
  const int entries = static_cast<int>(ScriptedInputDevice::kMaxTotalTouches / ScriptedInputDevice::kMaxTouches) + 1;
  for (int f = 1; f <= entries; ++f) all += fmt::format("{}{{\"frame\": {}, \"touches\": [{}]}}", f > 1 ? "," : "", f, entry);
  try {
    Parse((all + "]}").c_str());
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(fmt::format("frames[{}].touches: the script lists more than", entries - 1)),
              std::string::npos)
        << e.what();
  }
}

TEST(ScriptedInputDevice, UnreadableAndMalformedFilesAreRefused) {
  EXPECT_THROW(ScriptedInputDevice::Load("/nonexistent/script.json"), std::runtime_error);
  const std::string path = ::testing::TempDir() + "malformed_input.json";
  std::ofstream(path) << "{\"frames\": [";
  try {
    ScriptedInputDevice::Load(path);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string("{\"frames\": []}\0", 15);
  try {
    ScriptedInputDevice::Load(path);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("holds a NUL byte"), std::string::npos) << e.what();
  }
  // A directory (or a FIFO) is no file: refused at once, never waited on.
  EXPECT_THROW(ScriptedInputDevice::Load(::testing::TempDir()), std::runtime_error);
}

}  // namespace
}  // namespace kestrune::engine
