/*
 * Checks that state kept in statics returns to its start values. A table pairs names of reset
 * hooks with code that dirties the static and code that tells whether it is clean; one test runs
 * each row around ResetEngine and then looks for registered hooks without a row. The other test
 * takes a snapshot shortly after the boot scene loads, plays, disturbs the clock and gravity,
 * loads the boot scene again and expects an equal snapshot. A second play of the same length must
 * then end with the same ticks and positions.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <fmt/format.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "animation_sound/animation/animation_problems.h"
#include "animation_sound/animation/frame_sound_player.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/entity/character.h"
#include "engine/core/objects/reset_hooks.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/input/input_device.h"
#include "engine/input/keyboard.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/render/system_cursor.h"
#include "engine/render/texture.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/platform/game_platform.h"
#include "framework/platform/layer_manager.h"
#include "framework/platform/screen_manager.h"
#include "mechanics/talking/thisway_thatway_utils.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text_to_ui.h"
#include "presentation/camera/billboard_rotation.h"
#include "scenes/flow/game_scene_group_utils.h"
#include "scenes/flow/game_scene_utils.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using namespace engine;

// Its address is what counts: installed in place of the recorder, it lets the FrameSounds row see
// whether the reset puts the recorder back.
class QuietPlayer : public IFrameSoundPlayer {
 public:
  void Play(const std::string&, GameObject&, const glm::vec3&, float) override {}
};

// One row per reset hook the game registers: dirty the static through its public face, then
// say whether it is at its start value.
struct HookCase {
  const char* hook;
  std::function<void()> dirty;
  std::function<bool()> clean;
};

// The helpers are static because the lambdas capture nothing and run after this function has
// returned; the pointers they leave in the engine's statics stay valid too.
std::vector<HookCase> GameHooks() {
  static SystemRegistry otherRegistry;
  static SystemsPool otherPool(otherRegistry);
  static QuietPlayer quiet;
  static int problemKey;
  return {
      {"framework.PhysicsTime", [] { PhysicsTime::dt = 0.5f, PhysicsTime::fixedTime = 3; },
       [] { return PhysicsTime::dt == 0 && PhysicsTime::fixedTime == 0; }},
      {"framework.TimeManager", [] { TimeManager::frameTickTime = 2; },
       [] { return TimeManager::frameTickTime == 0; }},
      {"framework.Game",
       [] {
         // One hook covers these three statics, so the row is clean only when both pointers are
         // null and the list is empty.
         Game::registry = &otherRegistry;
         SystemsPool::active = &otherPool;
         RootSystems::rootSystemTypes().push_back("Left over");
       },
       [] { return !Game::registry && !SystemsPool::active && RootSystems::rootSystemTypes().empty(); }},
      {"engine.input.Keyboard", [] { Keyboard::Press(KeyCode::T); },
       [] { return !Keyboard::GetKey(KeyCode::T); }},
      {"engine.physics.Physics2D",
       [] {
         Physics2D::SetGravity({0, 1});
         CollisionMatrix::IgnoreLayerCollision(8, 9);
       },
       [] {
         // The comparison is exact, so the reset has to store this very float, not a value near
         // it.
         return Physics2D::gravity() == glm::vec2(0, -9.81f) &&
                !CollisionMatrix::GetIgnoreLayerCollision(8, 9);
       }},
      {"animation_sound.FrameSounds",
       [] {
         // Dirties two things under one hook: what the recorder holds and which player is current.
         // The sound goes straight to the recorder, so its count rises whichever player is set.
         GameObject& owner = GameObject::Create("Owner", SceneManager::CreateScene("Owner"));
         FrameSounds::recorder().Play("sounds/clap.json", owner, {}, 1);
         FrameSounds::SetPlayer(&quiet);
       },
       [] {
         return &FrameSounds::player() == &FrameSounds::recorder() &&
                FrameSounds::recorder().played.empty() && FrameSounds::recorder().total == 0;
       }},
      {"animation_sound.AnimationProblemReports", [] { ReportAnimationProblemOnce(&problemKey, "once"); },
       [] {
         // A key not reported yet logs again.
         LogCapture log;
         // The set of reported keys is only seen through its effect. After dirty the key is known,
         // nothing is logged and the count is 0; after a reset the same call logs one warning.
         ReportAnimationProblemOnce(&problemKey, "once");
         // The probe has itself reported the key, so it is forgotten again before the row returns.
         ResetAnimationProblemReports();
         return log.Count(LogLevel::Warning) == 1;
       }},
      {"animation_sound.SpriteAnimationTickTime", [] { SpriteAnimationTickTime::deltaTime = 0.5f; },
       [] { return SpriteAnimationTickTime::deltaTime == SpriteAnimationTickTime::kStartDeltaTime; }},
      {"scenes.SceneFlowDebug", [] { GameSceneUtils::debug = GameSceneGroupUtils::debug = true; },
       [] { return !GameSceneUtils::debug && !GameSceneGroupUtils::debug; }},
      {"presentation.LocalizedTextFonts", [] { LocalizedTextToUISys::fonts = std::make_shared<LocalizedFonts>(); },
       [] { return LocalizedTextToUISys::fonts == nullptr; }},
      {"framework.SystemCursor",
       [] {
         const auto picture = Texture::FromPixels(1, 1, {255, 0, 0, 255});
         SystemCursor::SetPicture(picture.get(), {0, 0});
         SystemCursor::SetConfined(true);
       },
       [] { return SystemCursor::pictureId() == 0 && !SystemCursor::confined(); }},
      {"presentation.BillboardRotation.cameraRotation",
       [] { BillboardRotation::Sys::cameraRotation = glm::angleAxis(1.0f, glm::vec3(0, 0, 1)); },
       [] { return BillboardRotation::Sys::cameraRotation == glm::quat(1, 0, 0, 0); }},
      {"mechanics.ThiswayThatwayUtils.bags",
       [] {
         ThiswayThatwayUtils::agreeThisway().GetNext();
         ThiswayThatwayUtils::agreeThatway().GetNext();
       },
       [] {
         // A draw leaves its trace in the remaining elements or in the last one given, so a bag is
         // fresh only when both are empty.
         const auto fresh = [](const RandomBag<std::string>& bag) { return bag.activeBag.empty() && bag.lastElement.empty(); };
         return fresh(ThiswayThatwayUtils::agreeThisway()) && fresh(ThiswayThatwayUtils::agreeThatway());
       }},
  };
}

class GameReset : public testing::GameFixture {
 protected:
  GameReset() : GameFixture({{&RegisterGameTypes, nullptr}}) {}
  void SetUp() override {
    GameFixture::SetUp();
    // With no entries in its script the device gives play no touches or keys, so both runs of a
    // test see the same input.
    Input::SetDevice(
        std::make_unique<ScriptedInputDevice>(true, false, std::vector<ScriptedInputDevice::Entry>{}));
    Device::info().screenWidth = 1280;
    Device::info().screenHeight = 720;
  }
  void TearDown() override {
    // The build list belongs to SceneManager, not to the fixture, so the list one test sets is
    // emptied before the next.
    SceneManager::SetBuildList({});
    GameFixture::TearDown();
  }
};

TEST_F(GameReset, EveryHookOfTheGameBringsItsStaticBack) {
  std::set<std::string> tested;
  for (const HookCase& c : GameHooks()) {
    tested.insert(c.hook);
    // Each row starts from a reset engine, so nothing an earlier row left can make this one look
    // dirty.
    ResetEngine();
    LogCapture quiet;
    c.dirty();
    // Proves that the row's check can fail; a check that returned true whatever the state would
    // otherwise pass below.
    EXPECT_FALSE(c.clean()) << c.hook << " is not dirtied by its case";
    // The check may have undone the dirt, as the AnimationProblemReports row does, so it is made
    // again for ResetEngine to clear.
    c.dirty();
    ResetEngine();
    EXPECT_TRUE(c.clean()) << c.hook;
  }
  // A hook added without a row here is caught, so the list and its test stay together.
  for (const ResetHooks::Hook& hook : ResetHooks::hooks()) {
    if (hook.name.starts_with("test.")) continue;
    // Names are matched letter for letter, so a renamed hook needs its row renamed with it.
    EXPECT_TRUE(tested.count(hook.name)) << hook.name << " has no case here";
  }
}

// What the game looks like a few frames after its bootstrap scene has loaded.
struct StartState {
  std::string scene;
  bool platform, screen, layers, frameTick;
  // systems is -1 when no pool is active, which keeps that case apart from an active pool with 0
  // systems.
  int systems, rigidbodies, colliders, boxBodies;
  std::int64_t frames;
  float time, timeScale, physicsDt, tickTime, animationDelta, gravityY, nextRandom;
  long long framesSoundsRecorded;
  // Compares every field, floats exactly, so the two starts must agree to the last bit rather than
  // within a tolerance.
  bool operator==(const StartState&) const = default;
};

// GoogleTest finds this overload by the argument's type and uses it when EXPECT_EQ fails, so the
// differing field can be read by name.
void PrintTo(const StartState& s, std::ostream* os) {
  *os << fmt::format(
      "scene {} platform {} screen {} layers {} frameTick {} systems {} rigidbodies {} colliders {} Box2D "
      "bodies {} "
      "frames {} time {} timeScale {} physicsDt {} tickTime {} animationDelta {} gravityY {} nextRandom {} "
      "frame sounds {}",
      s.scene, s.platform, s.screen, s.layers, s.frameTick, s.systems, s.rigidbodies, s.colliders,
      s.boxBodies, s.frames, s.time, s.timeScale, s.physicsDt, s.tickTime, s.animationDelta, s.gravityY,
      s.nextRandom, s.framesSoundsRecorded);
}

// The values stand in the order of StartState's fields, and a braced list is evaluated from left
// to right. The random draw moves the shared generator on by one, in both captures alike, so the
// plays that follow start from the same point.
StartState Capture() {
  PhysicsWorld& world = PhysicsWorld::Get();
  return {SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : "",
          FirstInstance<GamePlatform>::Object() != nullptr,
          FirstInstance<ScreenManager>::Object() != nullptr,
          FirstInstance<LayerManager>::Object() != nullptr,
          FirstInstance<FrameTickManager>::Object() != nullptr,
          SystemsPool::active ? SystemsPool::active->systemCount() : -1,
          world.rigidbodyCount(),
          world.colliderCount(),
          world.world().GetBodyCount(),
          Clock::frameCount(),
          Clock::time(),
          Clock::timeScale(),
          PhysicsTime::dt,
          TimeManager::frameTickTime,
          SpriteAnimationTickTime::deltaTime,
          Physics2D::gravity().y,
          Random::Shared().Value(),  // last: it draws
          FrameSounds::recorder().total};
}

// The playground after some play: where its tick clock and its kids are.
struct PlayState {
  int ticks;
  float tickTime;
  std::vector<glm::vec2> kids;
};

// Takes the frame runner as an argument because RunFrames is a member of the fixture and this is a
// free function.
PlayState Play(const std::function<void(int)>& runFrames) {
  SceneFile::Load("scenes/playground.json");
  runFrames(90);
  PlayState state{};
  // Without a manager ticks stays 0, which the caller's check on the first play turns into a
  // failure.
  if (const FrameTickManager* tick = FirstInstance<FrameTickManager>::Object()) {
    state.ticks = tick->tickCount;
    state.tickTime = tick->time;
  }
  // Positions are kept in list order, so the kids must also register in the same order in both
  // plays.
  for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i)
    state.kids.push_back(AllInstances<Character>::list().objects[i]->physicsPosition());
  return state;
}

TEST_F(GameReset, ReloadingTheBootSceneAfterPlayStartsAsALaunchDoes) {
  SceneManager::SetBuildList({"scenes/boot.json", "scenes/playground.json"});
  const auto runFrames = [this](int count) { RunFrames(count); };
  LoadBootScene();
  RunFrames(3);
  const StartState launch = Capture();
  // Two equally empty states would compare equal, so the first one must show a game that really
  // started. The checks on ticks and kids below do the same for the play.
  ASSERT_TRUE(launch.platform && launch.screen && launch.layers);
  ASSERT_GT(launch.systems, 0);
  const PlayState firstPlay = Play(runFrames);
  ASSERT_GT(firstPlay.ticks, 0);
  ASSERT_EQ(firstPlay.kids.size(), 7u);

  // What a child's play leaves behind besides the scene: a slowed clock, other gravity.
  Clock::SetTimeScale(0.5f);
  // Capture reads both changes, as timeScale and gravityY.
  Physics2D::SetGravity({0, -1});
  LoadBootScene();
  RunFrames(3);
  // Frames and time are compared as well, so the reload must restart the clock: one that ran on
  // would stand at least 3 + 90 frames further than at launch.
  EXPECT_EQ(Capture(), launch);
  const PlayState secondPlay = Play(runFrames);
  EXPECT_EQ(secondPlay.ticks, firstPlay.ticks);
  EXPECT_EQ(secondPlay.tickTime, firstPlay.tickTime);
  EXPECT_EQ(secondPlay.kids, firstPlay.kids);
}

}  // namespace
}  // namespace kestrune
