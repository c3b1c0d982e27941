#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registration.h"
#include "animation_sound/game_sound/looping_sound.h"
#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/files/asset_prefetch.h"
#include "animation_sound/sound/sound_instance.h"
#include "engine/core/files/build_list.h"
#include "engine/core/objects/find_components.h"
#include "engine/core/scenes/scene.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "geometry/components/positions/position_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/ui_states/object_fsm.h"
#include "input/handles/input_manager.h"
#include "input/handles/pointer_marks.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/input/fluid_line_input.h"
#include "lines/meshes/generate_line_end_mesh.h"
#include "lines/meshes/generate_line_mesh.h"
#include "lines/meshes/generated_mesh_data.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/simulation/line_simulation.h"
#include "lines/sound/fluid_1d_sound.h"
#include "logic/conditions/condition_consumers.h"
#include "mechanics/character_parts/talking_object.h"
#include "physics/effectors/particle_vortex.h"
#include "physics/collectors/trigger_collider_owner_change_counter.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/localization/localized_text.h"
#include "presentation/looks/location_based_material.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"
#include "presentation/ui/loading/ui_state_loading.h"
#include "scenes/flow/startup_state.h"
#include "scenes/restore/auto_reset.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"
#include "scenes/values/game_scene_manager.h"
#include "scenes/values/int_value.h"
#include "scenes/values/location_manager.h"
#include "tests/app/game_from_boot_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using namespace engine;

// The levels after the beach and the game scenes from the beach's first to the last level's
// last, which Skip cuts on the way to the menu.
constexpr int kLevelsAfterTheBeach = 5;
constexpr int kScenesFromTheBeach = 8 + 2 + 1 + 2 + 2 + 2;

// The whole game from build index 0, as the headless mode runs it.
class GameFromBoot : public testing::GameFromBootFixture {
 protected:
  // Taps on Skip, 45 frames apart from frame `first` on, each held 4 frames.
  static nlohmann::json Skips(std::int64_t first, int count) {
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
      frames.push_back({{"frame", first + 45 * i}, {"touches", {{{"id", 0}, {"position", {1180, 620}}}}}});
      frames.push_back({{"frame", first + 45 * i + 4}, {"touches", nlohmann::json::array()}});
    }
    return frames;
  }

  // The analytics events recorded from `from` on, "name level" for the level events.
  static std::vector<std::string> Events(std::size_t from) {
    std::vector<std::string> names;
    const auto& lines = Analytics::recorded();
    for (std::size_t i = from; i < lines.size(); ++i) {
      std::string name = lines[i].value("event", "");
      if (lines[i].contains("parameters") && lines[i]["parameters"].contains("level_index"))
        name += " " + lines[i]["parameters"]["level_index"].dump();
      names.push_back(name);
    }
    return names;
  }

  // The name of the running level's current game scene ("" between levels).
  static std::string CurrentScene() {
    const GameSceneManager* manager = FirstInstance<GameSceneManager>::Object();
    const GameSceneGroup* group = manager ? manager->rootScene() : nullptr;
    const GameScene* current = group ? group->currentScene.get() : nullptr;
    return current ? current->gameObject().name() : "";
  }

  // Runs frames until the current game scene is `name`; false after `limit` frames.
  bool RunUntilScene(const std::string& name, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (CurrentScene() == name) return true;
      RunFrames(1);
    }
    return CurrentScene() == name;
  }

  // From the start of `level`, Skip taps cut `skips` scenes; true once `scene` runs.
  bool SkipTo(int level, int skips, const std::string& scene) {
    Preferences::store().SetInt("progress", level);
    LoadBootScene();
    static const char* const kFirstScenes[] = {"Meadow", "Beach", "Pond"};
    if (!RunUntilScene(kFirstScenes[level], 600)) return false;
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 10, skips)}}, "skips"));
    return RunUntilScene(scene, 10 + 45 * skips + 60);
  }

  // Runs `frames` frames; the plays of the touch boop that started in them (a play is a sound
  // instance with a play id not seen before).
  int TouchBoops(int frames) {
    int count = 0;
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1);
      for (int i = 0; i < AllInstances<GameplayConditionToSound>::list().objects.Count(); ++i) {
        const GameplayConditionToSound& node = *AllInstances<GameplayConditionToSound>::list().objects[i];
        const SoundInstance* playing = node.gameObject().name() == "TouchSound" ? node.instance.get() : nullptr;
        if (!playing || std::pair{playing, playing->playId} == lastBoop_) continue;
        lastBoop_ = {playing, playing->playId};
        ++count;
      }
    }
    return count;
  }

  // The sound instances playing for an object of one of these names.
  static int PlayingSoundsOf(std::initializer_list<std::string_view> owners) {
    int playing = 0;
    for (int i = 0; i < AllInstances<SoundInstance>::list().objects.Count(); ++i) {
      const GameObject* owner = AllInstances<SoundInstance>::list().objects[i]->owner.get();
      if (owner && std::find(owners.begin(), owners.end(), owner->name()) != owners.end()) ++playing;
    }
    return playing;
  }

  // A finger on `where` (screen pixels from the bottom left) from `at` frames on, held `frames`.
  static nlohmann::json Touch(std::int64_t at, glm::vec2 where, int frames) {
    return {{{"frame", at}, {"touches", {{{"id", 0}, {"position", {where.x, where.y}}}}}},
            {{"frame", at + frames}, {"touches", nlohmann::json::array()}}};
  }

  WorkerLimit oneThread{1};

 private:
  std::pair<const SoundInstance*, std::uint32_t> lastBoop_{nullptr, 0};
};

// Every finger on the game is heard at once, on the grass as on a button; so is a tap in the
// menu, which has an atmosphere of its own. Heard: the touch's frame and the two after it are
// loud where the two before it are silent, with the atmospheres turned down for the measure.
TEST_F(GameFromBoot, EveryTouchIsHeardWithinTwoFrames) {
  AudioDeviceGuard audio;
  AudioDevice::OpenLoopback(48000);
  LogCapture log;
  ASSERT_TRUE(SkipTo(1, 0, "Beach"));
  std::vector<float> chunk;
  const auto rms = [&](int frames) {
    double sum = 0;
    std::size_t n = 0;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      AudioDevice::Render(chunk, 800);
      for (float v : chunk) sum += v * v;
      n += chunk.size();
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(n, 1)));
  };
  // A tap at `where` held 4 frames; the levels of the two frames before the touch and of the
  // touch's frame with the two after it, then `after` frames to settle.
  const auto tap = [&](glm::vec2 where, int after, const std::string& name) {
    const std::int64_t at = Clock::frameCount() + 3;
    Input::SetDevice(ScriptedInputDevice::FromJson(
        {{"frames",
          {{{"frame", at}, {"touches", {{{"id", 0}, {"position", {where.x, where.y}}}}}},
           {{"frame", at + 4}, {"touches", nlohmann::json::array()}}}}},
        name));
    const double before = rms(2);
    const double from = rms(3);
    rms(after);
    return std::pair{before, from};
  };
  AudioMixerGroup& atmosphere = Resources::Load<AudioMixer>("sounds/mixer.json")->group("Atmosphere");
  atmosphere.volume = 0;
  rms(180);  // the scene's start has settled
  const auto [grassBefore, grass] = tap({900, 500}, 60, "grass");
  // The shore is not quite silent with its atmosphere down: the touch is heard clearly over it.
  EXPECT_GT(grass, 2 * grassBefore + 1e-3) << "a tap on the grass is not heard (" << grassBefore << " before)";
  // Skip cuts the beach's scenes and those of every later level as each loads: the last
  // level's atmosphere stops and the menu shows, with an atmosphere of its own.
  atmosphere.volume = 1;
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 10, kScenesFromTheBeach)}}, "skips"));
  for (int frame = 0; frame < 10 + 45 * kScenesFromTheBeach + 300 * kLevelsAfterTheBeach && Clock::timeScale() != 0; ++frame) rms(1);
  ASSERT_EQ(Clock::timeScale(), 0) << "the menu is not open";
  rms(150);
  EXPECT_GT(rms(30), 1e-3) << "the menu is silent";
  atmosphere.volume = 0;
  Resources::Load<AudioMixer>("sounds/mixer.json")->group("MenuAtmosphere").volume = 0;
  rms(30);  // rendered: the device eases a gain change over the next block it renders
  const auto [menuBefore, menu] = tap({150, 570}, 30, "menu");
  EXPECT_LT(menuBefore, 1e-4);
  EXPECT_GT(menu, 1e-3) << "a tap in the menu is not heard";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// A finger left down boops once, however long it stays; lifted and put down again, it boops
// again. Counted as the plays of the world's touch sound, a fresh play id each.
TEST_F(GameFromBoot, AFingerLeftDownBoopsOncePerPress) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(1, 0, "Beach"));
  // Held for 4 s from 3 frames on, lifted for half a second, then held again.
  const std::int64_t at = Clock::frameCount() + 3;
  nlohmann::json frames = Touch(at, {900, 500}, 240);
  for (auto& entry : Touch(at + 270, {900, 500}, 30)) frames.push_back(entry);
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "held"));
  EXPECT_EQ(TouchBoops(3 + 240), 1) << "a finger held for 4 s";
  EXPECT_EQ(TouchBoops(60), 1) << "the next press";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Each new press boops, however soon after the one before: a quick second tap, and a second
// finger landing while the first is held down.
TEST_F(GameFromBoot, EveryNewPressBoopsHoweverSoonAfterTheLast) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(1, 0, "Beach"));
  const nlohmann::json none = nlohmann::json::array();
  const nlohmann::json one = {{{"id", 0}, {"position", {900, 500}}}};
  const nlohmann::json two = {{{"id", 0}, {"position", {900, 500}}}, {{"id", 1}, {"position", {400, 500}}}};
  const struct {
    const char* name;
    std::vector<std::pair<int, nlohmann::json>> entries;  // from frame (after the start) on: the fingers down
    int boops;
  } cases[] = {
      {"two taps 0.1 s apart", {{0, one}, {3, none}, {6, one}, {9, none}}, 2},
      {"a second finger 3 frames after the first", {{0, one}, {3, two}, {12, none}}, 2},
      {"a second finger after the first was held 0.5 s", {{0, one}, {30, two}, {40, none}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t at = Clock::frameCount() + 3;
    nlohmann::json frames = nlohmann::json::array();
    for (const auto& [frame, touches] : c.entries) frames.push_back({{"frame", at + frame}, {"touches", touches}});
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, c.name));
    EXPECT_EQ(TouchBoops(3 + c.entries.back().first + 30), c.boops);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// At naptime a tap on a standing kid lays it down with the scene's own feedback sound, and that
// sound alone: the touch boop keeps to the grass.
TEST_F(GameFromBoot, ANappersOwnSoundAnswersItsTapAlone) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 4, "Naptime"));
  RunFrames(120);
  const Character* napper = nullptr;
  for (int i = 0; i < AllInstances<Character>::list().objects.Count() && !napper; ++i) {
    const Character& kid = *AllInstances<Character>::list().objects[i];
    if (kid.gameObject().parent() && kid.gameObject().parent()->name() == "Sleepers") napper = &kid;
  }
  ASSERT_NE(napper, nullptr);
  const IntValue* laidDown = nullptr;
  for (int i = 0; i < AllInstances<IntValue>::list().objects.Count(); ++i) {
    const IntValue& value = *AllInstances<IntValue>::list().objects[i];
    if (value.gameObject().name() == "LieDown") laidDown = &value;
  }
  ASSERT_NE(laidDown, nullptr);
  const int before = laidDown->value;
  // On the kid's body, half way up its input box.
  const glm::vec3 p = napper->transform().position();
  const glm::vec3 screen = FirstInstance<GameCameraManager>::Object()->cam->WorldToScreenPoint({p.x, p.y + 0.45f, 0});
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Touch(Clock::frameCount() + 2, {screen.x, screen.y}, 4)}},
                                                 "kid tap"));
  EXPECT_EQ(TouchBoops(30), 0) << "the touch boop plays beside the napper's own sound";
  EXPECT_EQ(laidDown->value, before + 1) << "the tapped kid does not lie down";
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Touch(Clock::frameCount() + 2, {400, 150}, 4)}}, "grass"));
  EXPECT_EQ(TouchBoops(30), 1) << "a tap on the grass is not heard";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// A finger that lands shows a mark under it within two frames, on the grass as on a kid, one per
// finger, and the mark goes when the finger lifts.
TEST_F(GameFromBoot, AFingerDownShowsAMarkUnderItWithinTwoFrames) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 4, "Naptime"));
  RunFrames(60);
  std::vector<PointerMarks*> found;
  FindAllComponents<PointerMarks>(found);
  ASSERT_EQ(found.size(), 1u);
  const GameObject& marks = found[0]->gameObject();
  // The marks shown, by their positions on the screen (the marks' canvas counts screen pixels).
  const auto shown = [&] {
    std::vector<glm::vec2> at;
    for (GameObject* child : marks.children())
      if (child->activeInHierarchy()) at.push_back(child->GetComponent<RectTransform>()->PivotInCanvas());
    return at;
  };
  const Character* napper = nullptr;
  for (int i = 0; i < AllInstances<Character>::list().objects.Count() && !napper; ++i) {
    const Character& kid = *AllInstances<Character>::list().objects[i];
    if (kid.gameObject().parent() && kid.gameObject().parent()->name() == "Sleepers") napper = &kid;
  }
  ASSERT_NE(napper, nullptr);
  const glm::vec3 p = napper->transform().position();
  const glm::vec3 onKid = FirstInstance<GameCameraManager>::Object()->cam->WorldToScreenPoint({p.x, p.y + 0.45f, 0});
  const std::int64_t at = Clock::frameCount() + 1;
  Input::SetDevice(ScriptedInputDevice::FromJson(
      {{"frames",
        {{{"frame", at}, {"touches", {{{"id", 0}, {"position", {400, 150}}}, {{"id", 1}, {"position", {onKid.x, onKid.y}}}}}},
         {{"frame", at + 6}, {"touches", nlohmann::json::array()}}}}},
      "two fingers"));
  RunFrames(1 + 2);
  std::vector<glm::vec2> marked = shown();
  ASSERT_EQ(marked.size(), 2u) << "no mark two frames after the fingers landed";
  std::sort(marked.begin(), marked.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  const std::vector<glm::vec2> fingers = onKid.x < 400 ? std::vector<glm::vec2>{{onKid.x, onKid.y}, {400, 150}}
                                                       : std::vector<glm::vec2>{{400, 150}, {onKid.x, onKid.y}};
  for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(glm::distance(marked[i], fingers[i]), 3.0f) << "mark " << i << " at " << marked[i].x << ", " << marked[i].y;
  RunFrames(8);
  EXPECT_TRUE(shown().empty()) << "a mark stays after the fingers lifted";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// In the menu, where the game's input is off, a tap on its backdrop or on a button (a level's dot,
// which acts on the release) shows the touch mark over the menu and starts the menu's pip within
// two frames of the finger landing, once per press.
TEST_F(GameFromBoot, AMenuTapIsMarkedAndPippedWithinTwoFrames) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 0, "Meadow"));
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Touch(Clock::frameCount() + 3, {100, 620}, 4)}}, "home"));
  for (int frame = 0; frame < 120 && Clock::timeScale() != 0; ++frame) RunFrames(1);
  ASSERT_EQ(Clock::timeScale(), 0) << "Home did not open the menu";
  RunFrames(150);
  std::vector<PointerMarks*> found;
  FindAllComponents<PointerMarks>(found);
  ASSERT_EQ(found.size(), 1u);
  const auto marksShown = [&] {
    int shown = 0;
    for (GameObject* child : found[0]->gameObject().children()) shown += child->activeInHierarchy() ? 1 : 0;
    return shown;
  };
  const auto pips = [] { return PlayingSoundsOf({"MenuPip"}); };
  const struct {
    const char* name;
    glm::vec2 at;
  } taps[] = {{"backdrop", {640, 660}}, {"level dot", {640, 120}}};
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.name);
    ASSERT_EQ(pips(), 0);
    const std::int64_t at = Clock::frameCount() + 1;
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Touch(at, tap.at, 4)}}, tap.name));
    RunFrames(2);  // the landing frame and the one after it
    EXPECT_EQ(marksShown(), 1) << "no mark over the menu";
    EXPECT_EQ(pips(), 1) << "the menu's pip has not started";
    int started = pips();
    for (int frame = 0, last = pips(); frame < 40; ++frame, last = pips()) {
      RunFrames(1);
      started += std::max(0, pips() - last);
    }
    EXPECT_EQ(started, 1) << "one press, one pip";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Over a game scene, a press on a corner button pips as the finger lands, as the menu's buttons
// do (the game's input hears no press on a button, so the touch sound does not answer it); the
// button acts only on its release, so a finger that slides off it does nothing.
TEST_F(GameFromBoot, ACornerButtonPipsAsTheFingerLandsAndActsOnlyOnRelease) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 0, "Meadow"));
  const auto pipping = [] { return PlayingSoundsOf({"MenuPip", "NextPip"}); };
  const struct {
    const char* name;
    glm::vec2 at;
  } buttons[] = {{"Home", {100, 620}}, {"Skip", {1180, 620}}, {"Next", {1150, 130}}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.name);
    RunFrames(90);  // the pip before has ended
    ASSERT_EQ(pipping(), 0);
    const std::int64_t at = Clock::frameCount() + 1;
    const nlohmann::json frames = {
        {{"frame", at}, {"touches", {{{"id", 0}, {"position", {button.at.x, button.at.y}}}}}},
        {{"frame", at + 4}, {"touches", {{{"id", 0}, {"position", {640, 360}}}}}},
        {{"frame", at + 8}, {"touches", nlohmann::json::array()}}};
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, button.name));
    RunFrames(2);  // the landing frame and the one after it
    EXPECT_EQ(pipping(), 1) << "no pip as the finger landed";
    RunFrames(30);
    EXPECT_EQ(CurrentScene(), "Meadow") << "a press that slid off acted";
    EXPECT_NE(Clock::timeScale(), 0) << "a press that slid off opened the menu";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Home opens the menu over the running level: the level's atmosphere fades out under the menu's
// own, which is muted here so that only what remains of the level is measured.
TEST_F(GameFromBoot, TheMenuOpenedWithHomeFadesTheLevelsAtmosphereOut) {
  AudioDeviceGuard audio;
  AudioDevice::OpenLoopback(48000);
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 0, "Meadow"));
  const auto muteMenuLoop = [] {
    for (int i = 0; i < AllInstances<LoopingSound>::list().objects.Count(); ++i) {
      LoopingSound& loop = *AllInstances<LoopingSound>::list().objects[i];
      if (loop.gameObject().name() != "Atmosphere") continue;
      if (SoundInstance* playing = loop.soundInstance.get()) playing->SetNormalizedVolume(0);
    }
  };
  std::vector<float> chunk;
  const auto rms = [&](int frames) {
    double sum = 0;
    std::size_t n = 0;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      muteMenuLoop();
      AudioDevice::Render(chunk, 800);
      for (float v : chunk) sum += v * v;
      n += chunk.size();
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(n, 1)));
  };
  rms(240);  // the level's atmosphere has faded in
  EXPECT_GT(rms(30), 1e-3) << "the level's atmosphere is not heard";
  const std::int64_t at = Clock::frameCount() + 3;
  Input::SetDevice(ScriptedInputDevice::FromJson(
      {{"frames",
        {{{"frame", at}, {"touches", {{{"id", 0}, {"position", {100, 620}}}}}},
         {{"frame", at + 4}, {"touches", nlohmann::json::array()}}}}},
      "home"));
  for (int frame = 0; frame < 120 && Clock::timeScale() != 0; ++frame) rms(1);
  ASSERT_EQ(Clock::timeScale(), 0) << "Home did not open the menu";
  rms(150);
  EXPECT_LT(rms(30), 1e-4) << "the level's atmosphere plays on under the menu";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// A scene that waits for one right action, left untouched: it ends after its time without
// progress (a second or so later for the press of Next to show), and not before.
struct StuckScene {
  int level;
  int skips;  // Skip taps from the level's start
  const char* scene;
  const char* next;
  int seconds;
};

class GameFromBootStuck : public GameFromBoot, public ::testing::WithParamInterface<StuckScene> {};

TEST_P(GameFromBootStuck, EndsByItselfAfterAWhileWithoutProgress) {
  const StuckScene& c = GetParam();
  LogCapture log;
  ASSERT_TRUE(SkipTo(c.level, c.skips, c.scene)) << "now in '" << CurrentScene() << "'";
  int frames = 0;
  while (CurrentScene() == c.scene && frames < (c.seconds + 5) * 60) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, c.seconds * 60) << "ended early";
  EXPECT_LE(frames, (c.seconds + 1) * 60) << "did not end by itself";
  EXPECT_TRUE(RunUntilScene(c.next, 120)) << "now in '" << CurrentScene() << "'";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(WaitingScenes, GameFromBootStuck,
                         ::testing::Values(StuckScene{0, 0, "Meadow", "Crowd", 30},
                                           StuckScene{0, 3, "Greeting", "Naptime", 25},
                                           StuckScene{0, 4, "Naptime", "Field", 25},
                                           StuckScene{1, 0, "Beach", "Crowd", 30},
                                           StuckScene{1, 3, "Ragdoll", "Shaft", 30},
                                           StuckScene{1, 4, "Shaft", "Flock", 25}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The ragdoll's beach is three screens wide. A fling across the middle screen's edge snaps the
// camera a whole screen over in one frame (it never scrolls) and slows the ragdoll there, so it
// comes to rest on the new screen; flung back, the camera snaps back. The scene then ends by play,
// a few seconds after the camera first left the middle screen, and the next one starts on the
// middle of its own backdrop.
TEST_F(GameFromBoot, AFlungRagdollTakesTheCameraAScreenOverAndIsSlowedThere) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(1, 3, "Ragdoll"));
  RunFrames(30);
  const GameCameraManager* rig = FirstInstance<GameCameraManager>::Object();
  ASSERT_NE(rig, nullptr);
  const Camera& lens = *rig->cam.get();
  const float screen = 1280.0f / (90 * 2);  // the ground one screen shows at the scene's zoom 2
  std::vector<Rigidbody2D*> parts;
  FindAllComponents(parts);
  std::erase_if(parts, [](const Rigidbody2D* b) {
    const GameObject* kid = b->gameObject().parent();
    return !kid || !kid->parent() || kid->parent()->name() != "Ragdolls";
  });
  ASSERT_EQ(parts.size(), 6u) << "no ragdoll on the beach";
  const auto centre = [&] {
    glm::vec2 sum{0, 0};
    for (const Rigidbody2D* b : parts) sum += b->position();
    return sum / static_cast<float>(parts.size());
  };
  const auto speed = [&] {
    float most = 0;
    for (const Rigidbody2D* b : parts) most = std::max(most, glm::length(b->velocity()));
    return most;
  };
  // A finger on the ragdoll's middle swept 300 px toward `direction` in six frames, then lifted.
  const auto fling = [&](float direction) {
    const glm::vec2 c = centre();
    const glm::vec3 from = lens.WorldToScreenPoint({c.x, c.y, 0});
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i <= 6; ++i)
      frames.push_back({{"frame", Clock::frameCount() + 2 + i},
                        {"touches", {{{"id", 0}, {"position", {from.x + direction * 300 * i / 6.0f, from.y}}}}}});
    frames.push_back({{"frame", Clock::frameCount() + 9}, {"touches", nlohmann::json::array()}});
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "fling"));
  };
  // Runs until the camera stands on another screen; where it stood each frame is a whole screen.
  const auto snap = [&](float from, float to) {
    for (int frame = 0; frame < 120; ++frame) {
      const float before = speed();
      RunFrames(1);
      const float x = rig->transform().position().x;
      if (std::abs(x - from) < 1e-3f) continue;
      EXPECT_NEAR(x, to, 1e-3f) << "the camera scrolled";
      EXPECT_LT(speed(), 0.6f * before) << "not slowed as the camera snapped";
      return true;
    }
    return false;
  };
  ASSERT_NEAR(rig->transform().position().x, 0, 1e-3f);
  fling(1);
  ASSERT_TRUE(snap(0, screen)) << "the ragdoll did not pass the screen's edge: it is at " << centre().x;
  RunFrames(120);
  EXPECT_NEAR(rig->transform().position().x, screen, 1e-3f);
  EXPECT_GT(centre().x, screen / 2 + 0.3f) << "at rest on the edge, half on the screen";
  EXPECT_LT(centre().x, 1.5f * screen);
  fling(-1);
  ASSERT_TRUE(snap(screen, 0)) << "flung back, the ragdoll is at " << centre().x;
  EXPECT_EQ(CurrentScene(), "Ragdoll") << "ended before the ragdoll came back";
  EXPECT_TRUE(RunUntilScene("Shaft", 10 * 60));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "'FlungAwayAWhile' holds"));
  RunFrames(2);
  EXPECT_NEAR(rig->transform().position().x, 0, 1e-3f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The greeting's kids wait with their bubbles; a tap on a kid rather than on its bubble starts
// the greeting all the same.
TEST_F(GameFromBoot, ATapOnAGreeterTapsItsBubble) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 3, "Greeting"));
  RunFrames(120);
  const Character* greeter = nullptr;
  for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i) {
    const Character& kid = *AllInstances<Character>::list().objects[i];
    if (kid.gameObject().parent() && kid.gameObject().parent()->name() == "Greeters") greeter = &kid;
  }
  ASSERT_NE(greeter, nullptr);
  const TalkingObject* talking = greeter->talkingObject.get();
  ASSERT_NE(talking, nullptr);
  ASSERT_EQ(talking->currentState(), TalkingObject::State::Input) << "no bubble waits for a tap";
  // On the kid's body, half way up its input box.
  const glm::vec3 p = greeter->transform().position();
  const glm::vec3 screen = FirstInstance<GameCameraManager>::Object()->cam->WorldToScreenPoint({p.x, p.y + 0.45f, 0});
  const std::int64_t tap = Clock::frameCount() + 2;
  Input::SetDevice(ScriptedInputDevice::FromJson(
      {{"frames",
        {{{"frame", tap}, {"touches", {{{"id", 0}, {"position", {screen.x, screen.y}}}}}},
         {{"frame", tap + 4}, {"touches", nlohmann::json::array()}}}}},
      "kid tap"));
  RunFrames(10);
  EXPECT_EQ(talking->currentState(), TalkingObject::State::Talking) << "the tapped kid does not say its line";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// A bubble is a button: a press on it pips as the finger lands, before the kid's line answers.
TEST_F(GameFromBoot, APressOnABubblePipsAsTheFingerLands) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 3, "Greeting"));
  RunFrames(120);
  const auto pipping = [] { return PlayingSoundsOf({"BubblePip"}); };
  ASSERT_EQ(pipping(), 0);
  const std::int64_t tap = Clock::frameCount() + 1;
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Touch(tap, {270, 480}, 4)}}, "bubble tap"));
  RunFrames(2);  // the landing frame and the one after it
  EXPECT_EQ(pipping(), 1) << "no pip as the finger landed on the bubble";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The stored progress would start the second level; left alone after a tap, the game reloads
// build index 0 at the end of the frame the reset fires in and starts again at the first level.
TEST_F(GameFromBoot, LeftAloneTheGameReloadsAndStartsAgainAtTheFirstLevel) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"))
      << ::testing::PrintToString(log.Texts(LogLevel::Info)) << ::testing::PrintToString(log.Texts(LogLevel::Error));

  // The game's own reset, with a shorter time than its minute.
  AutoReset* reset = FirstInstance<AutoReset>::Object();
  ASSERT_NE(reset, nullptr);
  ASSERT_NE(FirstInstance<ChangeUIStateWhenAutoResetting>::Object(), nullptr);
  reset->autoResetTime = 2;
  // One tap on the backdrop, away from every button, in the next frames.
  const std::int64_t tap = Clock::frameCount() + 2;
  Input::SetDevice(ScriptedInputDevice::FromJson(
      nlohmann::json::parse(fmt::format(R"({{"frames": [{{"frame": {}, "touches": [{{"id": 0, "position": [640, 500]}}]}},
                                                       {{"frame": {}, "touches": []}}]}})",
                                        tap, tap + 2)),
      "tap"));
  const std::size_t eventsBefore = Analytics::recorded().size();
  log.Clear();
  int frames = 0;
  while (!AutoResetStaticState::wasAutoResetting && frames < 600) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(AutoResetStaticState::wasAutoResetting) << "no reset in 10 s";
  // 2 s after the tap's last pressed frame, in frames of 1/60 s: the first frame past 120.
  EXPECT_GE(frames, 2 + 120);
  EXPECT_LE(frames, 2 + 2 + 122);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Auto reset after 2 seconds..."));
  // The check (UpdateSystems 368) comes after this frame's user-interface step (360), and the
  // reload at 432 replaces every scene at the end of the same frame: the loader never leaves the
  // level, so the level sends no end event; the reloaded game starts level 0 afresh.
  EXPECT_EQ(Events(eventsBefore), std::vector<std::string>{});
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  ASSERT_NE(FirstInstance<AutoReset>::Object(), nullptr);
  EXPECT_FLOAT_EQ(FirstInstance<AutoReset>::Object()->autoResetTime, 60) << "the reloaded game's own reset";

  log.Clear();
  RunFrames(240);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_meadow.json'"));
  EXPECT_EQ(Events(eventsBefore), std::vector<std::string>{"level_start 0"});
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));

  // The script's tap lies behind it: the reloaded game, past the clock frame of the tap, has had
  // no press, so its own reset is not armed.
  ASSERT_LT(Clock::frameCount(), tap);
  RunFrames(static_cast<int>(tap + 4 - Clock::frameCount()));
  EXPECT_FALSE(FirstInstance<AutoReset>::Object()->initialized) << "the script started again after the reload";
}

// The menu's first opening would lay out its texts (a glyph atlas per font and size) and make
// the preview's texture in one frame; the loading screen does that ahead, the menu unopened.
TEST_F(GameFromBoot, TheMenuIsPreparedWhileTheLoadingScreenShows) {
  LoadBootScene();
  Handle<GameObject> menu;
  for (int frame = 0; frame < 240; ++frame) {
    RunFrames(1);
    if (const UIStateLoading* loading = FirstInstance<UIStateLoading>::Object()) menu = loading->menuState;
  }
  ASSERT_TRUE(menu);
  ASSERT_EQ(FirstInstance<UIStateLoading>::Object(), nullptr) << "still loading";
  ASSERT_FALSE(menu->activeSelf());
  int texts = 0;
  std::vector<GameObject*> open{menu.get()};
  while (!open.empty()) {
    GameObject& object = *open.back();
    open.pop_back();
    for (GameObject* child : object.children()) open.push_back(child);
    const Text* text = object.GetComponent<Text>();
    if (!text || !object.GetComponent<LocalizedText>()) continue;
    ++texts;
    EXPECT_TRUE(text->font) << object.name();
    EXPECT_GT(text->lineCount(), 0) << object.name() << " is not laid out";
  }
  EXPECT_EQ(texts, 12) << "the title, seven level names and four language names";
  const auto* capture = menu->GetComponentInChildren<GameCameraTextureCapture>(/*includeInactive=*/true);
  ASSERT_NE(capture, nullptr);
  ASSERT_NE(capture->renderTexture, nullptr);
  EXPECT_EQ(capture->renderTexture->height(), 212);
}

// Behind the menu the game stands still and hears no pointer: a finger held on the menu's
// backdrop makes no input handle, so nothing in the paused level follows it.
TEST_F(GameFromBoot, AFingerOnTheMenusBackdropNeverReachesTheGameBehindIt) {
  LogCapture log;
  LoadBootScene();
  // Home, top left, once the first level runs; then a finger on the empty sky of the menu.
  const std::int64_t home = Clock::frameCount() + 200, held = home + 40;
  Input::SetDevice(ScriptedInputDevice::FromJson(
      {{"frames",
        {{{"frame", home}, {"touches", {{{"id", 0}, {"position", {100, 620}}}}}},
         {{"frame", home + 4}, {"touches", nlohmann::json::array()}},
         {{"frame", held}, {"touches", {{{"id", 0}, {"position", {150, 570}}}}}},
         {{"frame", held + 60}, {"touches", nlohmann::json::array()}}}}},
      "menu"));
  RunFrames(static_cast<int>(held - Clock::frameCount()));
  InputManager* input = FirstInstance<InputManager>::Object();
  ASSERT_NE(input, nullptr);
  ASSERT_EQ(Clock::timeScale(), 0) << "the menu is not open";
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    EXPECT_FALSE(input->HasInput()) << "a game input handle in frame " << frame << " of the held finger";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Entering a scene puts the camera rig's pivot back at x = y = 0: the tilted lens behind it must
// still look at the ground's origin, the middle of every scene's backdrop.
TEST_F(GameFromBoot, TheTiltedGameCameraLooksAtTheMiddleOfTheScene) {
  LogCapture log;
  LoadBootScene();
  RunFrames(200);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_meadow.json'"));
  GameCameraManager* rig = FirstInstance<GameCameraManager>::Object();
  ASSERT_NE(rig, nullptr);
  Camera* lens = rig->cam.get();
  ASSERT_NE(lens, nullptr);
  const glm::vec3 middle = lens->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(middle.x, 640, 1);
  EXPECT_NEAR(middle.y, 360, 1);
  // Tilted: the ground's far side lies higher on the screen and closer together.
  const glm::vec3 far = lens->WorldToScreenPoint({0, 4, 0});
  EXPECT_GT(far.y, 360);
  EXPECT_LT(far.y - 360, 4 * (lens->WorldToScreenPoint({4, 0, 0}).x - 640));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Naptime is played indoors: entering it sets the indoor location, under which its floor is drawn
// in the warm indoor light; the field after it is outdoors again.
TEST_F(GameFromBoot, NaptimeIsIndoorsInTheWarmLightAndTheFieldOutdoors) {
  LogCapture log;
  ASSERT_TRUE(SkipTo(0, 4, "Naptime"));
  RunFrames(3);
  const LocationManager* location = FirstInstance<LocationManager>::Object();
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->currentLocation, Location::Inside);
  const LocationBasedMaterial* looks = FirstInstance<LocationBasedMaterial>::Object();
  ASSERT_NE(looks, nullptr) << "the floor has no location look";
  const Renderer* floor = looks->GetComponent<Renderer>();
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->enabled());
  EXPECT_EQ(floor->material.get(), looks->insideMaterial.get());
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 5, 1)}}, "skip"));
  ASSERT_TRUE(RunUntilScene("Field", 120));
  RunFrames(3);
  EXPECT_EQ(location->currentLocation, Location::Outside);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The pond's upper brook carries its runners round: one the child leaves alone runs off the right
// edge and comes back on the left, still a runner of that brook.
TEST_F(GameFromBoot, AnUnturnedRunnerComesRoundAgainFromTheLeft) {
  LogCapture log;
  Preferences::store().SetInt("progress", 5);
  LoadBootScene();
  ASSERT_TRUE(RunUntilScene("Pond", 600));
  const CharacterGroup* upper = nullptr;
  for (int i = 0; i < AllInstances<CharacterGroup>::list().objects.Count(); ++i)
    if (AllInstances<CharacterGroup>::list().objects[i]->gameObject().name() == "RunRight")
      upper = AllInstances<CharacterGroup>::list().objects[i];
  ASSERT_NE(upper, nullptr);
  // Where each runner stood in the frame before, while it stays in the brook's group: a kid that
  // left the group (and, pooled, may come back as a new runner) starts afresh.
  std::map<const Character*, float> lastX, nowX;
  int wrapped = 0;
  for (int frame = 0; frame < 900 && wrapped == 0; ++frame) {
    RunFrames(1);
    nowX.clear();
    for (const auto& member : upper->groupObjects) {
      const Character* kid = member.get();
      if (!kid) continue;
      const float x = kid->transform().position().x;
      if (auto seen = lastX.find(kid); seen != lastX.end() && seen->second - x > 10) ++wrapped;
      EXPECT_LT(x, 9.0f) << "a runner ran on beyond the screen";
      nowX[kid] = x;
    }
    std::swap(lastX, nowX);
  }
  EXPECT_GT(wrapped, 0) << "no runner came round in 15 s";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The meadow's dialogue finishes when its row agrees, which needs the kid that turns away, a
// random pick, tapped back; left untapped it still ends, by its 25 s timer and not before.
TEST_F(GameFromBoot, LeftUntappedTheDialogueEndsByItsTimer) {
  LogCapture log;
  LoadBootScene();
  // Skip, 45 frames apart, cuts the six scenes before the dialogue.
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 150, 6)}}, "skips"));
  RunFrames(150 + 45 * 5 + 60);
  ASSERT_FALSE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  RunFrames(20 * 60);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'")) << "the dialogue ended early";
  RunFrames(8 * 60);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'")) << "the dialogue did not end";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The crowd scene of each level: its fifty kids come in from beyond the view, run to their
// places on the grid and stand there, all on the screen, before the scene finishes by itself
// (every kid stood still for a second). A kid that gave up its walk at a wall also stands still,
// so the places are checked, not only the standing.
class GameFromBootInLevel : public GameFromBoot, public ::testing::WithParamInterface<int> {};

TEST_P(GameFromBootInLevel, TheCrowdRunsOnToTheScreenAndStandsOnItsPlaces) {
  const int level = GetParam();
  Preferences::store().SetInt("progress", level);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, level == 0 ? "load entry point 'scenes/level_meadow.json'"
                                                      : "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the first scene.
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 10, 1)}}, "skips"));
  const GameObject* crowd = nullptr;
  for (int frame = 0; frame < 120 && !crowd; ++frame) {
    RunFrames(1);
    for (int i = 0; i < AllInstances<Character>::list().objects.Count() && !crowd; ++i) {
      const GameObject* group = AllInstances<Character>::list().objects[i]->gameObject().parent();
      if (group && group->name() == "Crowd") crowd = group;
    }
  }
  ASSERT_NE(crowd, nullptr) << "the crowd scene is not running";
  const std::vector<glm::vec2> places = crowd->GetComponent<Position2DList>()->positions;
  ASSERT_EQ(places.size(), 50u);
  const auto kids = [&] {
    std::vector<glm::vec2> out;
    for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i) {
      const Character& kid = *AllInstances<Character>::list().objects[i];
      if (kid.gameObject().parent() == crowd) out.push_back(kid.visiblePosition());
    }
    return out;
  };
  const Camera& lens = *FirstInstance<GameCameraManager>::Object()->cam.get();
  // On the screen of 1280 x 720 (y up), feet and head: the kid is about 60 pixels tall.
  const auto onScreen = [&](glm::vec2 p) {
    const glm::vec3 s = lens.WorldToScreenPoint({p.x, p.y, 0});
    return s.x > 30 && s.x < 1250 && s.y > 10 && s.y < 650;
  };
  ASSERT_EQ(kids().size(), 50u);
  int startedOnScreen = 0;
  for (const glm::vec2 p : kids()) startedOnScreen += onScreen(p) ? 1 : 0;
  EXPECT_EQ(startedOnScreen, 0) << "the crowd should come in from beyond the view";

  const BoolValue* done = nullptr;
  for (int i = 0; i < AllInstances<BoolValue>::list().objects.Count(); ++i)
    if (AllInstances<BoolValue>::list().objects[i]->gameObject().name() == "StoodASecond")
      done = AllInstances<BoolValue>::list().objects[i];
  ASSERT_NE(done, nullptr);
  int frames = 0;
  while (!done->isTrue && frames < 40 * 60) {
    RunFrames(1);
    ++frames;
  }
  ASSERT_TRUE(done->isTrue) << "the crowd never stood still";
  const std::vector<glm::vec2> end = kids();
  ASSERT_EQ(end.size(), 50u);
  const auto nearest = [](glm::vec2 p, const std::vector<glm::vec2>& others) {
    float best = std::numeric_limits<float>::infinity();
    for (const glm::vec2 q : others) best = std::min(best, glm::distance(p, q));
    return best;
  };
  // Every kid stands on the screen, on the grid.
  for (const glm::vec2 p : end) {
    EXPECT_TRUE(onScreen(p)) << p.x << ", " << p.y;
    EXPECT_LT(nearest(p, places), 0.6f) << p.x << ", " << p.y;
  }
  // The places hold their kids, but for the few a kid running in behind pushed into the next row.
  int held = 0;
  for (const glm::vec2 place : places) held += nearest(place, end) < 0.4f ? 1 : 0;
  EXPECT_GE(held, 45) << "of 50 places, after " << frames << " frames";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(MeadowAndBeach, GameFromBootInLevel, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Meadow" : "Beach"; });

// The beach's flock: its blanket counts nothing at the start, counts the kids the dragged ball
// leads onto it into its int, and enough of them end the scene long before its 30 s timer. Then
// the stir scene's vortex turns the bubbles about the stirrer: their angular momentum about it
// grows one way.
TEST_F(GameFromBoot, TheFlockLedOntoTheBlanketEndsItAndTheVortexTurnsTheBubbles) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the five scenes before the flock; then the ball is dragged from its start (-2.4,
  // -1.8) to below the blanket, its kids gathering just beyond it.
  const std::int64_t first = Clock::frameCount() + 10;
  nlohmann::json frames = Skips(first, 5);
  const std::int64_t drag = first + 45 * 5 + 120;
  for (int k = 0; k <= 240; k += 4) {
    const double t = k / 240.0;
    frames.push_back({{"frame", drag + k},
                      {"touches", {{{"id", 0}, {"position", {294 + (914 - 294) * t, 177 + (228 - 177) * t}}}}}});
  }
  frames.push_back({{"frame", drag + 244}, {"touches", nlohmann::json::array()}});
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "flock"));
  RunFrames(static_cast<int>(drag - Clock::frameCount()));
  TriggerColliderOwnerChangeCounter* counter = FirstInstance<TriggerColliderOwnerChangeCounter>::Object();
  ASSERT_NE(counter, nullptr) << "the flock scene is not running";
  // Neither the ball, the push, the walls nor anything else counts before a kid comes.
  EXPECT_EQ(counter->addedCount, 0);
  // The flock's group object, whose spring places it, stays where it was authored, so the kids
  // below it are seen (and tapped) by their bodies rather than carried off to the origin.
  int flockKids = 0;
  for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i) {
    const Character& kid = *AllInstances<Character>::list().objects[i];
    const GameObject* group = kid.gameObject().parent();
    if (!group || group->name() != "Flock") continue;
    ++flockKids;
    const glm::vec3 p = kid.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(p), kid.physicsPosition()), 0.5f) << kid.gameObject().name();
  }
  EXPECT_EQ(flockKids, 12);

  int counted = 0;
  int frame = 0;
  while (FirstInstance<ParticleVortex>::Object() == nullptr && frame < 20 * 60) {
    RunFrames(1);
    ++frame;
    if (TriggerColliderOwnerChangeCounter* c = FirstInstance<TriggerColliderOwnerChangeCounter>::Object()) {
      const IntValue* value = c->GetComponent<IntValue>();
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->value, c->addedCount);
      counted = std::max(counted, c->addedCount);
    }
  }
  EXPECT_GE(counted, 8);
  EXPECT_LE(counted, 12 + 4) << "far more entries than kids";
  ASSERT_NE(FirstInstance<ParticleVortex>::Object(), nullptr) << "the flock did not end";
  EXPECT_LT(frame, 15 * 60) << "ended by its timer, not by the kids on the blanket";

  ParticleVortex* vortex = FirstInstance<ParticleVortex>::Object();
  const auto angularMomentum = [&] {
    const auto* targets = vortex->GetComponent<ParticleSystemTarget>();
    const engine::ParticleSystem* bubbles = targets->targetParticleSystems.at(0)->GetComponent<engine::ParticleSystem>();
    std::vector<engine::Particle> particles(2048);
    const int n = bubbles->GetParticles(particles);
    const glm::vec3 c = vortex->transform().position();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
      const glm::vec3 d = particles[static_cast<std::size_t>(i)].position - c;
      const glm::vec3 v = particles[static_cast<std::size_t>(i)].velocity;
      sum += d.x * v.y - d.y * v.x;
    }
    return n > 0 ? sum / n : 0.0;
  };
  RunFrames(60);
  const double early = angularMomentum();
  RunFrames(4 * 60);
  const double later = angularMomentum();
  EXPECT_GT(std::abs(later), 1.0) << "the bubbles do not turn";
  EXPECT_GT(std::abs(later), 2 * std::abs(early));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}


// The beach's channel network: it loads and runs without an error, and a finger dragged along the
// inlet (world y 0.5, from x -5.5 to -3, left to right) carries the inlet's water to the right,
// far beyond what the pressure waves alone make it do, without swaying it; a finger moved across
// the inlet sways it sideways.
TEST_F(GameFromBoot, ADragAlongAChannelPushesItsWaterThatWay) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the seven scenes before the channels.
  const std::int64_t first = Clock::frameCount() + 10;
  nlohmann::json frames = Skips(first, 7);
  // Screen pixels (y up) of the inlet: x 640 + 90.8 per unit, y 392.
  const std::int64_t drag = first + 45 * 7 + 120;
  for (int k = 0; k <= 40; ++k)
    frames.push_back({{"frame", drag + k}, {"touches", {{{"id", 0}, {"position", {140 + 227 * k / 40.0, 392}}}}}});
  frames.push_back({{"frame", drag + 41}, {"touches", nlohmann::json::array()}});
  // Then a finger across the inlet, upward from 0.35 units below it to 0.35 above (at 64 pixels
  // per unit of ground).
  const std::int64_t across = drag + 60;
  for (int k = 0; k <= 10; ++k)
    frames.push_back({{"frame", across + k}, {"touches", {{{"id", 0}, {"position", {300, 370 + 4.4 * k}}}}}});
  frames.push_back({{"frame", across + 11}, {"touches", nlohmann::json::array()}});
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "channels"));
  RunFrames(static_cast<int>(drag - Clock::frameCount()));
  const FluidLineInput* touch = FirstInstance<FluidLineInput>::Object();
  ASSERT_NE(touch, nullptr) << "the channel scene is not running";
  const LineSimulation* network = touch->GetComponent<Fluid1DGroupTarget>()->targetGroup->GetComponent<LineSimulation>();
  ASSERT_EQ(network->lineObjects.size(), 4u) << "the inlet, the two channels round the island and the outlet";
  const Fluid1D& inlet = *network->lineObjects[0]->GetComponent<Fluid1D>();
  ASSERT_GT(inlet.cellCount(), 10);
  const auto meanVelocity = [&] {
    float sum = 0;
    for (glm::vec2 cell : inlet.cell) sum += cell.y;
    return sum / static_cast<float>(inlet.cellCount());
  };
  // The inlet's sideways springs rest on the line until a finger moves across it.
  const LineNormalPhysics& sway = *network->lineObjects[0]->GetComponent<LineNormalPhysics>();
  const auto largestSway = [&] {
    float largest = 0;
    for (glm::vec2 state : sway.currState) largest = std::max(largest, std::abs(state.x));
    return largest;
  };
  ASSERT_EQ(sway.stateCount(), inlet.cellCount());
  const float before = meanVelocity();
  bool close = false;
  float swayAlong = 0;
  for (int k = 0; k < 30; ++k) {
    RunFrames(1);
    close = close || (touch->handleIsClose && touch->closeHandleIsPressed);
    swayAlong = std::max(swayAlong, largestSway());
  }
  const float during = meanVelocity();
  EXPECT_TRUE(close) << "the finger on the inlet never counted as close and pressed";
  EXPECT_GT(during, before + 0.5f) << "before " << before << ", during " << during;
  EXPECT_LT(swayAlong, 1e-4f) << "a drag along the inlet swayed it";
  RunFrames(static_cast<int>(across - Clock::frameCount()));
  float swayAcross = 0;
  for (int k = 0; k < 15; ++k) {
    RunFrames(1);
    swayAcross = std::max(swayAcross, largestSway());
  }
  EXPECT_GT(swayAcross, 0.01f) << "the finger across the inlet did not sway it";
  for (glm::vec2 cell : inlet.cell) ASSERT_TRUE(std::isfinite(cell.x) && std::isfinite(cell.y));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The beach's channels over their fifteen seconds: the refill keeps the network's mean pressure
// near its target of 20000, through a drag along the channels and after it, so the water stays
// wide. The flowing water's loop follows the flow: quieter while the waves alone move the water,
// loud while a finger drives it. The outlet's water ends where the outlet does.
TEST_F(GameFromBoot, TheChannelsStayFullThroughADragAndTheirSoundAnswersIt) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the seven scenes before the channels; 6 s into them a finger drags along the inlet
  // and on along the upper channel and the outlet (screen pixels, y up), 1.5 s each time; it is
  // lifted for a moment and drags along them again.
  const std::int64_t first = Clock::frameCount() + 10;
  nlohmann::json frames = Skips(first, 7);
  const std::int64_t start = first + 45 * 7 + 30;
  const std::int64_t drag = start + 6 * 60, dragEnd = drag + 190;
  const std::vector<glm::vec2> path = {{140, 392}, {412, 392}, {550, 520}, {780, 520}, {868, 392}, {1180, 392}};
  for (const std::int64_t pass : {drag, drag + 100}) {
    for (int k = 0; k < 90; ++k) {
      const float t = static_cast<float>(k) / 89 * static_cast<float>(path.size() - 1);
      const std::size_t i = std::min(static_cast<std::size_t>(t), path.size() - 2);
      const glm::vec2 p = glm::mix(path[i], path[i + 1], t - static_cast<float>(i));
      frames.push_back({{"frame", pass + k}, {"touches", {{{"id", 0}, {"position", {p.x, p.y}}}}}});
    }
    frames.push_back({{"frame", pass + 90}, {"touches", nlohmann::json::array()}});
  }
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "channels"));
  RunFrames(static_cast<int>(start - Clock::frameCount()));
  const Fluid1DSound* sound = FirstInstance<Fluid1DSound>::Object();
  ASSERT_NE(sound, nullptr) << "the channel scene is not running";
  const GameObject& root = *sound->GetComponent<Fluid1DGroupTarget>()->targetGroup.get();
  const LineSimulation& network = *root.GetComponent<LineSimulation>();
  // The network's mean pressure as the refill sees it: each line's mean counts once.
  const auto meanPressure = [&] {
    double sum = 0;
    for (const auto& line : network.lineObjects) {
      const Fluid1D& fluid = *line->GetComponent<Fluid1D>();
      double lineSum = 0;
      for (const glm::vec2 cell : fluid.cell) lineSum += cell.x;
      sum += lineSum / static_cast<double>(fluid.cellCount());
    }
    return sum / static_cast<double>(network.lineObjects.size());
  };
  std::vector<const Fluid1D*> scratch;
  const GameObject& listener = *sound->referencePositionObject.get();
  const auto heard = [&] {
    const float level = Fluid1DSound::Sys::Listen(*sound, root, listener.transform().position(), scratch).level;
    return FloatRangeUtils::GetNormalizedInRange(sound->speedRange, level);
  };
  double lowestAlone = 1e9, lowestDragged = 1e9, lowestAtTheEnd = 1e9;
  float quietest = 1, loudestAlone = 0, loudestDragged = 0;
  for (int frame = 0; frame < 14 * 60; ++frame) {
    RunFrames(1);
    const double mean = meanPressure();
    const float k = heard();
    const std::int64_t now = Clock::frameCount();
    if (now < drag) {
      // From a second in: the network starts full, as its pools fill it.
      if (frame < 60) continue;
      lowestAlone = std::min(lowestAlone, mean);
      quietest = std::min(quietest, k);
      loudestAlone = std::max(loudestAlone, k);
    } else {
      lowestDragged = std::min(lowestDragged, mean);
      if (now <= dragEnd) loudestDragged = std::max(loudestDragged, k);
      if (frame >= 13 * 60) lowestAtTheEnd = std::min(lowestAtTheEnd, mean);
    }
  }
  // Full: the channels are drawn at their widest from 17000 on and at their base width at 12000.
  EXPECT_GT(lowestAlone, 15000) << "the channels drained by themselves";
  EXPECT_GT(lowestDragged, 11000) << "the drag drained the channels";
  EXPECT_GT(lowestAtTheEnd, 13000) << "the channels did not fill again after the drag";
  // Heard: never silent while the waves pulse, louder while the finger drives the water.
  EXPECT_GT(quietest, 0.0f);
  EXPECT_LT(loudestAlone, 0.8f);
  EXPECT_GT(loudestDragged, 0.95f);

  // The outlet's end mesh ends at the outlet's last point (its narrow tip drawn a little short of
  // it, by the padding's shrink), on the screen.
  const GenerateLineEndMesh& end = *FirstInstance<GenerateLineEndMesh>::Object();
  const glm::vec3 outletEnd = end.lineObject->GetComponent<LinePositions>()->positions.back();
  float furthest = -1e9f;
  for (const glm::vec3& p : end.GetComponent<MeshData>()->mesh->positions) furthest = std::max(furthest, p.x);
  EXPECT_LE(furthest, outletEnd.x + 1e-3f);
  EXPECT_GT(furthest, outletEnd.x - 0.25f);
  EXPECT_LT(furthest, 7.1f) << "beyond the right edge of the view";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The meadow's field: its kids were spawned at scene set-up where their generators put them. The
// pickers stand at random places of the field, never closer than the filter's distance and never
// in the flower bed; the column stands on its jittered grid, the watchers on their markers.
TEST_F(GameFromBoot, TheFieldsKidsStandWhereTheirGeneratorsPutThem) {
  LogCapture log;
  LoadBootScene();
  // Skip cuts the five scenes before the field.
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 150, 5)}}, "skips"));
  std::map<std::string, std::vector<glm::vec2>> kids;
  for (int frame = 0; frame < 150 + 45 * 5 + 60 && kids.empty(); ++frame) {
    RunFrames(1);
    for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i) {
      const Character& kid = *AllInstances<Character>::list().objects[i];
      const GameObject* group = kid.gameObject().parent();
      if (group && (group->name() == "Pickers" || group->name() == "Column" || group->name() == "Watchers"))
        kids[group->name()].push_back(glm::vec2(kid.transform().position()));
    }
  }
  ASSERT_FALSE(kids.empty()) << "the field is not running";

  // The field's rectangle, the filter's distance and the bed as the level file has them.
  const glm::vec2 fieldMin(-5.8f, -3.9f), fieldMax(3.2f, 3.1f), bed(-1.3f, -0.4f);
  const std::vector<glm::vec2>& pickers = kids["Pickers"];
  EXPECT_GE(pickers.size(), 8u);
  for (std::size_t i = 0; i < pickers.size(); ++i) {
    const glm::vec2 p = pickers[i];
    EXPECT_TRUE(p.x >= fieldMin.x && p.y >= fieldMin.y && p.x <= fieldMax.x && p.y <= fieldMax.y)
        << ::testing::PrintToString(std::vector<float>{p.x, p.y});
    EXPECT_GE(glm::distance(p, bed), 1.5f) << "a picker in the flower bed";
    for (std::size_t j = 0; j < i; ++j) EXPECT_GE(glm::distance(p, pickers[j]), 1.6f - 1e-4f) << i << " and " << j;
  }

  // One column of three, half the kid's diameter of 1.6 left of the grid's object at x 5.1, over
  // a height of 1.6 + 2 x (1.6 + the gap of 0.2) about its y of 0.5; each point jittered by at
  // most 0.15 either way.
  std::vector<glm::vec2> column = kids["Column"];
  ASSERT_EQ(column.size(), 3u);
  std::sort(column.begin(), column.end(), [](glm::vec2 a, glm::vec2 b) { return a.y < b.y; });
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(column[i].x, 4.3f, 0.15f + 1e-4f);
    EXPECT_NEAR(column[i].y, 0.5f + 2.6f * static_cast<float>(i - 1), 0.15f + 1e-4f);
  }
  std::vector<glm::vec2> watchers = kids["Watchers"];
  ASSERT_EQ(watchers.size(), 2u);
  std::sort(watchers.begin(), watchers.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  EXPECT_NEAR(glm::distance(watchers[0], glm::vec2(-3.5f, 3.9f)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(watchers[1], glm::vec2(0.8f, 3.9f)), 0, 1e-3f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// The beach's channels are drawn by the meshes their set-up made, one per channel and an end
// piece for the outlet; more pressure in the inlet widens its mesh on the next frame.
TEST_F(GameFromBoot, TheChannelMeshesWidenWhenThePressureRises) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, "load entry point 'scenes/level_beach.json'"));
  // Skip cuts the seven scenes before the channels, which then run for 5 s.
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", Skips(Clock::frameCount() + 10, 7)}}, "skips"));
  RunFrames(10 + 45 * 7 + 300);
  ASSERT_NE(FirstInstance<FluidLineInput>::Object(), nullptr) << "the channel scene is not running";

  std::map<std::string, const engine::Mesh*> meshes, ends;
  for (int i = 0; i < AllInstances<GenerateLineMesh>::list().objects.Count(); ++i) {
    const GenerateLineMesh& mesh = *AllInstances<GenerateLineMesh>::list().objects[i];
    ASSERT_NE(mesh.lineObject.get(), nullptr);
    meshes[mesh.lineObject->name()] = mesh.GetComponent<MeshData>()->mesh.get();
  }
  for (int i = 0; i < AllInstances<GenerateLineEndMesh>::list().objects.Count(); ++i) {
    const GenerateLineEndMesh& end = *AllInstances<GenerateLineEndMesh>::list().objects[i];
    ends[end.lineObject->name()] = end.GetComponent<MeshData>()->mesh.get();
  }
  ASSERT_EQ(meshes.size(), 4u);
  for (const auto& [name, mesh] : meshes) EXPECT_GT(mesh->positions.size(), 60u) << name;
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends.begin()->first, "Outlet");
  EXPECT_FALSE(ends.begin()->second->positions.empty());

  // Six vertices per point across the line: the first and the last are its edges.
  const engine::Mesh& inletMesh = *meshes["Inlet"];
  const auto meanWidth = [&] {
    const std::size_t points = inletMesh.positions.size() / 6;
    float sum = 0;
    for (std::size_t j = 1; j + 1 < points; ++j)
      sum += glm::distance(inletMesh.positions[6 * j], inletMesh.positions[6 * j + 5]);
    return sum / static_cast<float>(points - 2);
  };
  const LineSimulation* network =
      FirstInstance<FluidLineInput>::Object()->GetComponent<Fluid1DGroupTarget>()->targetGroup->GetComponent<LineSimulation>();
  ASSERT_EQ(network->lineObjects[0]->name(), "Inlet");
  Fluid1D& inlet = *network->lineObjects[0]->GetComponent<Fluid1D>();
  // The full channels are drawn near their widest: the inlet is first let down to 13000.
  const auto changePressure = [&](auto change) {
    for (auto* cells : {&inlet.cell, &inlet.prevCell})
      for (glm::vec2& cell : *cells) change(cell.x);
    RunFrames(1);
  };
  changePressure([](float& pressure) { pressure = 13000; });
  const float before = meanWidth();
  changePressure([](float& pressure) { pressure += 3000; });
  const float after = meanWidth();
  // 3000 more pressure adds 0.3 units where the width is not at its bound of 1.3.
  EXPECT_GT(after, before + 0.1f) << "before " << before << ", after " << after;
  EXPECT_LE(after, 1.3f + 1e-4f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}
}  // namespace
}  // namespace kestrune
