#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game_registration.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/entity/character.h"
#include "engine/core/files/asset_prefetch.h"
#include "engine/core/files/build_list.h"
#include "engine/core/objects/find_components.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/component_fsm.h"
#include "mechanics/character_parts/ui_talk_bubble.h"
#include "presentation/camera/game_camera_manager.h"
#include "tests/app/game_from_boot_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using namespace engine;

// A box on the 1280 x 720 screen in pixels, y up from the bottom as the input scripts give it.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Home, Skip and Next as the game's canvases lay them out.
const std::vector<std::pair<std::string, Box>> kButtons = {
    {"Home", {30, 550, 170, 690}}, {"Skip", {1110, 550, 1250, 690}}, {"Next", {1060, 40, 1240, 220}}};

// A tap at a screen point held four frames, or a drag along points one every four frames.
void Tap(nlohmann::json& frames, std::int64_t frame, glm::vec2 at) {
  frames.push_back({{"frame", frame}, {"touches", {{{"id", 0}, {"position", {at.x, at.y}}}}}});
  frames.push_back({{"frame", frame + 4}, {"touches", nlohmann::json::array()}});
}
void Drag(nlohmann::json& frames, std::int64_t frame, glm::vec2 from, glm::vec2 to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    frames.push_back({{"frame", frame + 4 * i}, {"touches", {{{"id", 0}, {"position", {p.x, p.y}}}}}});
  }
  frames.push_back({{"frame", frame + 4 * steps + 4}, {"touches", nlohmann::json::array()}});
}

// One small scene: the level it is in, how many scenes Skip cuts before it, an object it alone
// has, what the child does in it (frames from its start) and how long it is watched.
struct SmallScene {
  std::string name;
  int level;
  int skips;
  std::string marker;
  void (*play)(nlohmann::json& frames, std::int64_t start);
  int frames;
};

void Nothing(nlohmann::json&, std::int64_t) {}
// Taps just beside each corner button send the walker as far into that corner as it goes.
void TapsIntoTheCorners(nlohmann::json& f, std::int64_t s) {
  Tap(f, s + 30, {240, 640});
  Tap(f, s + 270, {1040, 640});
  Tap(f, s + 510, {990, 150});
  Tap(f, s + 750, {1260, 330});
}
void TapHi(nlohmann::json& f, std::int64_t s) { Tap(f, s + 60, {270, 480}); }
void TapTwoNappers(nlohmann::json& f, std::int64_t s) {
  Tap(f, s + 60, {208, 420});
  Tap(f, s + 120, {1072, 420});
}
// Each kid of the row tapped in turn says which way in its bubble.
void TapTheRow(nlohmann::json& f, std::int64_t s) {
  for (int i = 0; i < 4; ++i) Tap(f, s + 60 + 60 * i, {70.0f + 302 * static_cast<float>(i), 370});
}
// The ragdoll flung toward each corner button in turn.
void FlingTheRagdoll(nlohmann::json& f, std::int64_t s) {
  Drag(f, s + 30, {640, 360}, {1120, 560}, 4);
  Drag(f, s + 240, {1000, 500}, {160, 560}, 4);
  Drag(f, s + 450, {300, 500}, {1120, 180}, 4);
}
void SwipeUpOverTheFloor(nlohmann::json& f, std::int64_t s) {
  for (int i = 0; i < 3; ++i) Drag(f, s + 240 + 40 * i, {300.0f + 120 * static_cast<float>(i), 120}, {300.0f + 120 * static_cast<float>(i), 180}, 6);
}
// The ball led into the Next corner, then up toward Skip; the kids gather just beyond it.
void LeadTheFlockIntoTheCorners(nlohmann::json& f, std::int64_t s) {
  Drag(f, s + 30, {294, 177}, {1000, 210}, 60);
  Drag(f, s + 600, {1000, 210}, {1000, 520}, 40);
}

const std::vector<SmallScene> kSmallScenes = {
    {"Playground", 0, 0, "Walker", &TapsIntoTheCorners, 1100},
    {"Sounds", 0, 2, "Listener0", &Nothing, 240},
    {"Greeting", 0, 3, "Greeters", &TapHi, 420},
    {"Naptime", 0, 4, "Sleepers", &TapTwoNappers, 300},
    {"Dialogue", 0, 6, "Talk", &TapTheRow, 420},
    {"Shore", 1, 0, "Walker", &TapsIntoTheCorners, 1100},
    {"Ragdoll", 1, 3, "RagdollSpawner", &FlingTheRagdoll, 720},
    {"Shaft", 1, 4, "Fallers", &SwipeUpOverTheFloor, 600},
    {"Flock", 1, 5, "Flock", &LeadTheFlockIntoTheCorners, 1000},
};

class SceneFramingBase : public testing::GameFromBootFixture {
 protected:
  static const Camera& Lens() {
    GameCameraManager* rig = FirstInstance<GameCameraManager>::Object();
    if (!rig || !rig->cam.get()) throw std::runtime_error("no game camera");
    return *rig->cam.get();
  }
  // The screen box of a sprite: its world bounds' corners seen by the game camera. For a picture
  // facing the tilted camera the corners of its bounds fall on the picture's own corners.
  static Box ScreenBox(const SpriteRenderer& r) {
    const Bounds b = r.bounds();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
      const glm::vec3 s = Lens().WorldToScreenPoint(p);
      box = {std::min(box.x0, s.x), std::min(box.y0, s.y), std::max(box.x1, s.x), std::max(box.y1, s.y)};
    }
    return box;
  }
  // Whether an active object of that name stands in any loaded scene.
  static bool Running(const std::string& name) {
    const auto found = [&](const auto& self, const GameObject& o) -> bool {
      if (!o.activeInHierarchy()) return false;
      if (o.name() == name) return true;
      for (const GameObject* child : o.children())
        if (self(self, *child)) return true;
      return false;
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
      for (const GameObject* root : SceneManager::GetSceneAt(i).roots())
        if (found(found, *root)) return true;
    return false;
  }
  // Every kid picture the scene draws: walking kids, ragdoll parts and tumbling kids, all
  // children of the scene's groups; backdrops, blankets and flowers lie on lower layers, and the
  // ball the child drags is no kid.
  static std::vector<std::pair<const GameObject*, Box>> KidPictures() {
    std::vector<SpriteRenderer*> renderers;
    FindAllComponents(renderers);
    std::vector<std::pair<const GameObject*, Box>> out;
    for (const SpriteRenderer* r : renderers) {
      const GameObject& o = r->gameObject();
      if (!o.activeInHierarchy() || !r->enabled() || !r->HasGeometry() || r->sortingLayer <= -90) continue;
      if (o.name() == "Ball" || o.name() == "Stirrer" || !o.parent()) continue;
      out.emplace_back(&o, ScreenBox(*r));
    }
    return out;
  }
  // The talk bubbles shown, in screen pixels (the bubbles' canvas is the screen).
  static std::vector<Box> Bubbles() {
    std::vector<UITalkBubble*> bubbles;
    FindAllComponents(bubbles);
    std::vector<Box> out;
    for (const UITalkBubble* b : bubbles) {
      if (!b->gameObject().activeInHierarchy()) continue;
      const auto* rect = b->gameObject().GetComponent<RectTransform>();
      if (!rect) continue;
      const RectTransform::Rect r = rect->CanvasRect();
      out.push_back({r.min.x, r.min.y, r.min.x + r.size.x, r.min.y + r.size.y});
    }
    return out;
  }
  // Whether a kid or a bubble covers a corner button; the first found, for the message.
  static std::string SomethingUnderAButton() {
    for (const auto& [object, box] : KidPictures())
      for (const auto& [name, button] : kButtons)
        if (box.Overlaps(button))
          return fmt::format("{} of {} at {:.0f}..{:.0f} x {:.0f}..{:.0f} under {}", object->name(),
                             object->parent()->name(), box.x0, box.x1, box.y0, box.y1, name);
    for (const Box& box : Bubbles()) {
      if (box.x0 < 0 || box.y0 < 0 || box.x1 > 1280 || box.y1 > 720)
        return fmt::format("a bubble at {:.0f}..{:.0f} x {:.0f}..{:.0f} off the screen", box.x0, box.x1, box.y0, box.y1);
      for (const auto& [name, button] : kButtons)
        if (box.Overlaps(button))
          return fmt::format("a bubble at {:.0f}..{:.0f} x {:.0f}..{:.0f} under {}", box.x0, box.x1, box.y0, box.y1, name);
    }
    return {};
  }

  WorkerLimit oneThread{1};
};

class SceneFraming : public SceneFramingBase, public ::testing::WithParamInterface<SmallScene> {};
class WideSceneFraming : public SceneFramingBase {};

// Skip cuts the scenes before the one looked at; in it the child plays as the table says. While
// it plays no kid picture and no bubble ever covers Home, Skip or Next, nor leaves the screen
// (bubbles); standing kids are drawn over a sixth of the screen's height, and the ragdoll and
// the shaft's tumbling kids as large.
TEST_P(SceneFraming, KidsAreLargeAndNothingLiesUnderTheCornerButtons) {
  const SmallScene& scene = GetParam();
  Preferences::store().SetInt("progress", scene.level);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  ASSERT_TRUE(log.Contains(LogLevel::Info, scene.level == 0 ? "load entry point 'scenes/level_meadow.json'"
                                                            : "load entry point 'scenes/level_beach.json'"));
  nlohmann::json frames = nlohmann::json::array();
  const std::int64_t skips = Clock::frameCount() + 10;
  for (int i = 0; i < scene.skips; ++i) Tap(frames, skips + 45 * i, {1180, 620});
  const std::int64_t start = skips + 45 * scene.skips + 60;
  scene.play(frames, start);
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, scene.name));
  RunFrames(static_cast<int>(start - Clock::frameCount()));

  int framesWithBubbles = 0;
  float tallest = 0;  // the tallest kid picture (standing, walking or pointing), or tumbling or floppy one
  for (int frame = 0; frame < scene.frames; ++frame) {
    RunFrames(1);
    // A scene may finish by play before the end (the flock led onto its blanket).
    if (!Running(scene.marker)) {
      ASSERT_GE(frame, 120) << scene.name << " is not running";
      break;
    }
    if (!Bubbles().empty()) ++framesWithBubbles;
    const std::string under = SomethingUnderAButton();
    ASSERT_EQ(under, "") << "frame " << frame << " of " << scene.name;
    if (scene.name == "Ragdoll") {
      Box all{1e9f, 1e9f, -1e9f, -1e9f};
      for (const auto& [object, box] : KidPictures())
        all = {std::min(all.x0, box.x0), std::min(all.y0, box.y0), std::max(all.x1, box.x1), std::max(all.y1, box.y1)};
      if (frame == 20) tallest = all.y1 - all.y0;  // standing up as it was spawned
    } else if (scene.name == "Shaft") {
      for (const auto& [object, box] : KidPictures())
        if (object->name() != "Shadow") tallest = std::max(tallest, std::max(box.x1 - box.x0, box.y1 - box.y0));
    } else {
      for (int i = 0; i < AllInstances<Character>::list().objects.Count(); ++i) {
        const Character& kid = *AllInstances<Character>::list().objects[i];
        for (const auto& handle : kid.animationPlayerRendering->renderers)
          if (const SpriteRenderer* r = handle.get(); r && r->HasGeometry())
            tallest = std::max(tallest, ScreenBox(*r).y1 - ScreenBox(*r).y0);
      }
    }
  }
  EXPECT_GE(tallest, 720.0f / 6) << scene.name;
  if (scene.name == "Greeting" || scene.name == "Dialogue") {
    EXPECT_GT(framesWithBubbles, 60) << "no bubble was shown";
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(SmallScenes, SceneFraming, ::testing::ValuesIn(kSmallScenes),
                         [](const ::testing::TestParamInfo<SmallScene>& info) { return info.param.name; });

// The ragdoll's beach is three screens wide. Flung from wherever it lies toward the corner
// buttons and across the screens' edges, it visits every screen before the scene ends, and on
// none does a part of it come to lie under Home, Skip or Next.
TEST_F(WideSceneFraming, TheFlungRagdollLiesUnderNoButtonOnAnyOfItsScreens) {
  Preferences::store().SetInt("progress", 1);
  LogCapture log;
  LoadBootScene();
  RunFrames(240);
  nlohmann::json skips = nlohmann::json::array();
  for (int i = 0; i < 3; ++i) Tap(skips, Clock::frameCount() + 10 + 45 * i, {1180, 620});
  Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", skips}}, "skips"));
  RunFrames(10 + 45 * 3 + 60);
  ASSERT_TRUE(Running("RagdollSpawner"));

  // Flings 300 px toward screen points (y up) in six frames, and drags held onto a point over
  // more frames: across the right edge's middle onto the next screen; toward Skip, Next and Home
  // there; back over two screens through the left edge's middle (the buttons' blocks close the
  // edges' upper and lower parts); toward the corners of the last screen; until the scene ends.
  struct Move {
    glm::vec2 toward;
    int frames;
  };
  const glm::vec2 leftMiddle{200, 380};
  const std::vector<Move> moves = {{{1280, 380}, 6}, {{1280, 720}, 6}, {{1280, 0}, 6}, {{0, 720}, 6},
                                   {leftMiddle, 30}, {{0, 380}, 6},    {leftMiddle, 30}, {{0, 380}, 6},
                                   {{0, 720}, 6},    {{1280, 720}, 6}, {{1280, 0}, 6}};
  std::set<int> screens;
  for (std::size_t move = 0; move < moves.size() && Running("RagdollSpawner"); ++move) {
    // From the middle of the ragdoll's pictures, kept on the screen, then lifted.
    Box kid{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& [object, box] : KidPictures())
      kid = {std::min(kid.x0, box.x0), std::min(kid.y0, box.y0), std::max(kid.x1, box.x1), std::max(kid.y1, box.y1)};
    const glm::vec2 from{(kid.x0 + kid.x1) / 2, (kid.y0 + kid.y1) / 2};
    const Move& m = moves[move];
    const glm::vec2 end = m.frames == 6 ? from + glm::normalize(m.toward - from) * 300.0f : m.toward;
    const glm::vec2 to = glm::clamp(end, glm::vec2(1, 1), glm::vec2(1279, 719));
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i <= m.frames; ++i) {
      const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(m.frames));
      frames.push_back({{"frame", Clock::frameCount() + 2 + i}, {"touches", {{{"id", 0}, {"position", {p.x, p.y}}}}}});
    }
    frames.push_back({{"frame", Clock::frameCount() + 3 + m.frames}, {"touches", nlohmann::json::array()}});
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "fling"));
    for (int frame = 0; frame < m.frames + 35 && Running("RagdollSpawner"); ++frame) {
      RunFrames(1);
      screens.insert(static_cast<int>(std::lround(Lens().transform().position().x / (1280.0f / 180))));
      const std::string under = SomethingUnderAButton();
      ASSERT_EQ(under, "") << "frame " << frame << " of the move toward " << m.toward.x << ", " << m.toward.y;
    }
  }
  EXPECT_EQ(screens, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

}  // namespace
}  // namespace kestrune
