#include "engine/loop/engine_reset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/objects/reset_hooks.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/loop/debug_lines.h"
#include "engine/loop/sequence.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/layers.h"
#include "engine/platform/local_time.h"
#include "engine/platform/random.h"
#include "engine/platform/tween.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

using namespace engine;

Sequence Forever() {
  for (;;) co_await NextFrame{};
}

// The engine's own statics: each is dirtied through its public calls, and `clean` says whether
// it is at its start value. `scene` marks those that a reload of the bootstrap scene clears too;
// the others belong to the process (device facts, layer names, analytics, the local time).
struct StaticCase {
  const char* name;
  bool scene;
  std::function<void()> dirty;
  std::function<bool()> clean;
};

std::vector<StaticCase> EngineStatics() {
  return {
      {"Clock", true,
       [] {
         Clock::SetTimeScale(0.25f);
         PlayerLoop::RunFrame(0.1);
       },
       [] { return Clock::timeScale() == 1 && Clock::frameCount() == 0 && Clock::time() == 0; }},
      {"Tweens", true, [] { Tweens::Float(1, 0, 1, 10, [](float) {}); },
       [] { return Tweens::runningCount() == 0; }},
      {"Sequences", true, [] { SequenceRunner::Start(Forever()); },
       [] { return SequenceRunner::runningCount() == 0; }},
      {"DebugLines", true,
       [] {
         DebugLines::Draw({0, 0, 0}, {1, 1, 0}, {1, 0, 0, 1}, 5, false);
       },
       [] { return DebugLines::lines().empty(); }},
      {"Random", true, [] { Random::value(); }, [] { return Rng(0).Value() == Random::Shared().Value(); }},
      {"Scenes", true, [] { SceneManager::CreateScene("left over"); },
       [] { return SceneManager::sceneCount() == 0; }},
      {"Device", false, [] { Device::info().screenWidth = 17; },
       [] { return Device::info().screenWidth == 1280; }},
      {"Layers", false, [] { Layers::SetName(20, "Left over"); },
       [] { return Layers::LayerToName(20).empty(); }},
      {"Analytics", false, [] { Analytics::ResumeInitialization(); }, [] { return !Analytics::started(); }},
      {"LocalTime", false,
       [] {
         LocalTime::SetFixed(LocalDateTime{2001, 2, 3, 4, 5, 6});
       },
       [] { return LocalTime::Now().year != 2001; }},
  };
}

class EngineReset : public EngineFixture {};

TEST_F(EngineReset, ResetEngineBringsEveryEngineStaticBack) {
  Analytics::SetFilePath({});  // nothing written
  for (const StaticCase& c : EngineStatics()) {
    ResetAll();
    c.dirty();
    EXPECT_FALSE(c.clean()) << c.name << " is not dirtied by its case";
    ResetEngine();
    EXPECT_TRUE(c.clean()) << c.name;
  }
}

TEST_F(EngineReset, ClearSceneStateKeepsWhatBelongsToTheProcess) {
  Analytics::SetFilePath({});
  for (const StaticCase& c : EngineStatics()) {
    ResetAll();
    c.dirty();
    ClearSceneState();
    EXPECT_EQ(c.clean(), c.scene) << c.name;
  }
}

// What a hook sees when it runs: the scenes are gone, and the engine's own state not reset yet.
struct HookView {
  bool ran = false;
  int scenes = -1;
  std::int64_t frameCount = -1;
};
HookView& Seen() {
  static HookView view;
  return view;
}

TEST_F(EngineReset, HooksRunOnceTheScenesAreGoneAndBeforeTheEnginesOwnReset) {
  ResetHooks::Add("test.engine_reset.Observer", ResetLevel::App, [] {
    Seen() = {true, SceneManager::sceneCount(), Clock::frameCount()};
  });
  Seen() = {};
  RunFrames(3);
  ResetEngine();
  ResetHooks::Add("test.engine_reset.Observer", ResetLevel::App, nullptr);
  EXPECT_TRUE(Seen().ran);
  EXPECT_EQ(Seen().scenes, 0);
  EXPECT_EQ(Seen().frameCount, 3);
  EXPECT_EQ(Clock::frameCount(), 0);
}

class BootScene : public EngineFixture {
 protected:
  void TearDown() override {
    SceneManager::SetBuildList({});
    EngineFixture::TearDown();
  }
  TempFolder folder;
};

TEST_F(BootScene, LoadBootSceneLoadsBuildIndexZeroAlone) {
  std::filesystem::create_directories(folder.path() / "scenes");
  std::ofstream(folder.path() / "scenes/first.json")
      << R"({ "scene": "first", "objects": [ { "id": 1, "name": "A" } ] })";
  Resources::SetRoot(folder.path().string());
  SceneManager::SetBuildList({"scenes/first.json", "scenes/second.json"});
  RunFrames(5);
  Scene& boot = LoadBootScene();
  EXPECT_EQ(boot.name(), "first");
  EXPECT_EQ(boot.buildIndex(), 0);
  EXPECT_EQ(SceneManager::sceneCount(), 1);  // the fixture's scene went
  EXPECT_EQ(SceneManager::GetActiveScene(), &boot);
  EXPECT_EQ(Clock::frameCount(), 0);
  EXPECT_EQ(SceneManager::buildList().size(), 2u);  // the build list stays
}

TEST_F(BootScene, LoadBootSceneWithoutABuildListThrowsAndUnloadsNothing) {
  SceneManager::SetBuildList({});
  EXPECT_THROW(LoadBootScene(), std::runtime_error);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace kestrune::testing
