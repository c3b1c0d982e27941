#include <gtest/gtest.h>

#include <cmath>

#include "animation_sound/animation/animation_event_manager.h"
#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/log.h"
#include "tests/animation_sound/animation/animation_player_fixture.h"

namespace kestrune {
namespace {

using Utils = SpriteAnimationPlayerUtils;
using Player = SpriteAnimationPlayer;
using Builder = testing::AnimationBuilder;
using Mode = SpriteAnimationMovementMode;

class SpriteAnimationStepping : public testing::AnimationPlayerFixture {
 protected:
  Player& Mover(const std::string& name, Mode mode, float look) {
    Player& p = MakePlayer(name, {.movement = true, .direction = true});
    p.gameObject().GetComponent<SpriteAnimationMovement>()->movementMode = mode;
    p.gameObject().GetComponent<SpriteAnimationDirection>()->lookDirectionAngle = look;
    return p;
  }
  static glm::vec3 Position(const Player& p) { return p.gameObject().transform().position(); }
};

TEST_F(SpriteAnimationStepping, OwnCountdownAndSynchronizedSkipFrames) {
  const auto a = Builder::Make("a", 3, 1);
  Player& own = MakePlayer("Own");
  Utils::ClearAndPlay(own, a);
  std::vector<int> ids;
  for (int i = 0; i < 4; ++i) {
    Tick();
    ids.push_back(own.currentFrameId);
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 1, 2}));

  // Synchronized players step on the ticks whose count is even, whenever they started.
  const auto s = Builder::Make("s", 3, 1);
  s->synchronizedSkipFrames = true;
  manager->tickCount = 0;
  Player& first = MakePlayer("First");
  Utils::ClearAndPlay(first, s);
  Tick();  // tick 1: odd
  Player& second = MakePlayer("Second");
  Utils::ClearAndPlay(second, s);
  std::vector<std::pair<int, int>> both;
  for (int i = 0; i < 3; ++i) {
    Tick();
    both.emplace_back(first.currentFrameId, second.currentFrameId);
  }
  EXPECT_EQ(first.skipFramesLeft, 0);
  EXPECT_EQ(both, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {2, 2}}));
}

// The root motion of a frame is applied when the player leaves it; the start offset when the
// animation starts.
TEST_F(SpriteAnimationStepping, RootMotionWorkedOffsets) {
  struct Case {
    Mode mode;
    float look;
    std::vector<float> setAngles;
    float pixelsPerUnit;
    glm::vec2 pixelOffset;
    glm::vec2 startOffset;
    float multiplier;
    glm::vec2 afterStart;
    glm::vec2 afterStep;
  };
  const float c80 = std::cos(glm::radians(80.0f)), s80 = std::sin(glm::radians(80.0f));
  const Case cases[] = {
      {Mode::MoveByOffsets, 0, {0}, 100, {0, 7.0710677f}, {0, 0}, 1, {0, 0}, {0, 0.1f}},
      {Mode::MoveByOffsetsWithFreeRotation, 90, {0}, 10, {10, 0}, {0, 0}, 1, {0, 0}, {0, 1}},
      // Locked to the nearest authored direction (90) versus free (80).
      {Mode::MoveByOffsets, 80, {0, 90}, 10, {10, 0}, {0, 0}, 1, {0, 0}, {0, 1}},
      {Mode::MoveByOffsetsWithFreeRotation, 80, {0, 90}, 10, {10, 0}, {0, 0}, 1, {0, 0}, {c80, s80}},
      {Mode::MoveByOffsets, 0, {0}, 100, {0, 7.0710677f}, {0, 0}, 2, {0, 0}, {0, 0.2f}},
      {Mode::MoveByOffsetsWithFreeRotation, 90, {0}, 10, {10, 0}, {10, 0}, 1, {0, 1}, {0, 2}},
      {Mode::Disabled, 0, {0}, 10, {10, 0}, {10, 0}, 1, {0, 0}, {0, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n);
    Player& p = Mover("P" + std::to_string(n++), c.mode, c.look);
    p.gameObject().GetComponent<SpriteAnimationMovement>()->offsetMultiplier = c.multiplier;
    auto anim = std::make_shared<SpriteAnimation>(
        *Builder::Make("walk", {{c.pixelOffset}, {}}, 0, c.setAngles, c.pixelsPerUnit));
    anim->pixelOffsetToFirstFrame = c.startOffset;
    anim->Load("walk");
    int moves = 0;
    p.AfterObjectMove.Add([&] { ++moves; });
    Utils::ClearAndPlay(p, {anim, "walk"});
    EXPECT_NEAR(Position(p).x, c.afterStart.x, 1e-5);
    EXPECT_NEAR(Position(p).y, c.afterStart.y, 1e-5);
    Tick();
    EXPECT_NEAR(Position(p).x, c.afterStep.x, 1e-5);
    EXPECT_NEAR(Position(p).y, c.afterStep.y, 1e-5);
    EXPECT_EQ(moves, 2);
    p.gameObject().SetActive(false);
  }
}

TEST_F(SpriteAnimationStepping, SlideStraightVersusClampedTurn) {
  struct Case {
    glm::vec2 target;
    float alwaysDirect;
    float maxCorrection;
    glm::vec2 expected;
  };
  const float c = std::cos(glm::radians(22.5f)) * 0.1f, s = std::sin(glm::radians(22.5f)) * 0.1f;
  const glm::vec2 at40 = glm::vec2(std::cos(glm::radians(40.0f)), std::sin(glm::radians(40.0f))) * 5.0f;
  const Case cases[] = {
      {{0.2f, 0}, 0.3f, 10, {0.2f / 3, 0}},  // within reach: a third of the way (three frames left)
      {{0.25f, 0}, 0, 10, {0.25f / 3, 0}},   // within the remaining root motion, no turn needed
      {{5, 0}, 0.3f, 10, {0.1f, 0}},         // far ahead: the frame's own step
      {at40, 0.3f, 10, {c, s}},              // a 40 degree turn is clamped to 22.5
      {{10, 0}, 0.3f, 1, {1.1f, 0}},         // beyond 6 from the target: pulled back by at most 1
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n);
    Player& p = Mover("P" + std::to_string(n++), Mode::SlideToTarget, 0);
    engine::GameObject& body = Make("Body");
    body.transform().SetPosition({k.target, 0});
    auto& movement = *p.gameObject().GetComponent<SpriteAnimationMovement>();
    movement.target = &body.AddComponent<engine::Rigidbody2D>();
    movement.alwaysDirectlyReachTargetDist = k.alwaysDirect;
    movement.maxCorrection = k.maxCorrection;
    Utils::ClearAndPlay(p, Builder::Make("walk", {{{10, 0}}, {{10, 0}}, {{10, 0}}}));
    Tick();
    EXPECT_NEAR(Position(p).x, k.expected.x, 1e-5);
    EXPECT_NEAR(Position(p).y, k.expected.y, 1e-5);
    p.gameObject().SetActive(false);
    body.SetActive(false);
  }
}

TEST_F(SpriteAnimationStepping, JumpModesPutTheObjectOnTheTargetAtZ0) {
  engine::GameObject& body = Make("Body");
  body.transform().SetPosition({2, 3, 0});
  auto& rigidbody = body.AddComponent<engine::Rigidbody2D>();
  Player& onMove = Mover("OnMove", Mode::JumpToTargetOnMove, 0);
  Player& onUpdate = Mover("OnUpdate", Mode::JumpToTargetOnUpdate, 0);
  for (Player* p : {&onMove, &onUpdate}) {
    p->gameObject().transform().SetPosition({0, 0, 5});
    p->gameObject().GetComponent<SpriteAnimationMovement>()->target = &rigidbody;
  }
  Utils::ClearAndPlay(onMove, Builder::Make("a", 2));
  EXPECT_EQ(Position(onMove), glm::vec3(2, 3, 0));  // at the start
  rigidbody.SetPosition({4, 1});
  Frame();
  EXPECT_EQ(Position(onUpdate), glm::vec3(4, 1, 0));  // every frame
  EXPECT_EQ(Position(onMove), glm::vec3(2, 3, 0));
  Tick();
  EXPECT_EQ(Position(onMove), glm::vec3(4, 1, 0));  // on its steps
}

TEST_F(SpriteAnimationStepping, SpriteChoiceAndMirroringOverViewAngles) {
  struct Case {
    float camera, look;
    bool mirrored, allowMirror;
    int set;  // index into the sets 0, 90, 180 (authored flipped), 270
    bool flip;
  };
  const Case cases[] = {
      {0, 0, false, true, 0, false},   {0, 80, false, true, 1, false},   {0, 181, false, true, 2, true},
      {90, 90, false, true, 0, false}, {0, -100, false, true, 3, false}, {0, 45, false, true, 0, false},
      {60, 0, false, true, 3, false},  {0, 0, true, true, 2, false},     {0, 90, true, true, 1, true},
      {0, 180, true, true, 0, true},   {0, 0, true, false, 0, false},    {30, 120, true, true, 1, true},
  };
  engine::Camera& camera = MakeCamera();
  engine::GameObject& cameraRoot = *camera.gameObject().parent();
  const std::vector<float> angles{0, 90, 180, 270};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n);
    auto anim = std::make_shared<SpriteAnimation>(*Builder::Make("a", 1, 0, angles));
    anim->frames[0].spriteData[2]->flipX = true;
    anim->allowMirror = c.allowMirror;
    cameraRoot.transform().SetRotationZ(c.camera);
    Player& p = MakePlayer("P" + std::to_string(n++), {.rendering = true, .direction = true});
    p.gameObject().GetComponent<SpriteAnimationDirection>()->lookDirectionAngle = c.look;
    p.gameObject().GetComponent<SpriteAnimationRendering>()->preferMirrored = c.mirrored;
    Utils::ClearAndPlay(p, {anim, "a"});
    auto& rendering = *p.gameObject().GetComponent<SpriteAnimationRendering>();
    engine::SpriteRenderer& renderer = rendering.renderers[0].ref();
    auto expectShown = [&] {
      int shown = -1;
      for (std::size_t i = 0; i < angles.size(); ++i)
        if (renderer.sprite.get() == anim->frames[0].spriteData[i]->sprites[0].get())
          shown = static_cast<int>(i);
      EXPECT_EQ(shown, c.set);
      EXPECT_EQ(renderer.flipX, c.flip);
    };
    expectShown();  // shown by the play request
    // The same through the frame's sprite walk.
    renderer.sprite = {};
    renderer.flipX = !c.flip;
    rendering.isDirty = true;
    Tick();
    expectShown();
    p.gameObject().SetActive(false);
  }
}

// One sprite walk looks each camera root up once; players naming other roots, a root that is
// gone, and renderers past the ones followed through the index must still come out right.
TEST_F(SpriteAnimationStepping, OneWalkShowsEachPlayerThroughItsOwnCameraRoot) {
  MakeCamera();
  engine::GameObject& level = Make("LevelRoot");
  engine::GameObject& turned = Make("TurnedRoot");
  turned.transform().SetRotationZ(90);
  engine::GameObject& gone = Make("GoneRoot");
  const std::vector<float> angles{0, 90, 180, 270};
  auto anim = std::make_shared<SpriteAnimation>();
  for (int f = 0; f < 2; ++f) {
    SpriteAnimationFrame frame;
    for (float angle : angles) frame.spriteData.push_back(Builder::Set(angle, false, 3));
    anim->frames.push_back(std::move(frame));
  }
  anim->Load("walk");
  const SpriteAnimationRef walk{anim, "walk"};

  struct Case {
    engine::GameObject* root;
    int renderers;
    int set;  // the set shown after the step; -1: the refresh is skipped
  };
  const Case cases[] = {{&level, 1, 0}, {&turned, 1, 3}, {&level, 3, 0},
                        {&gone, 1, -1}, {&level, 1, 0},  {&turned, 3, 3}};
  std::vector<Player*> players;
  for (const Case& c : cases) {
    Player& p = MakePlayer("P" + std::to_string(players.size()),
                           {.rendering = true, .direction = true, .renderers = c.renderers});
    p.gameObject().GetComponent<SpriteAnimationRendering>()->cameraRoot = c.root;
    Utils::ClearAndPlay(p, walk);
    for (const auto& renderer : p.gameObject().GetComponent<SpriteAnimationRendering>()->renderers)
      renderer->sprite = {};
    players.push_back(&p);
  }
  engine::DestroyImmediate(gone);
  Tick();
  for (std::size_t n = 0; n < players.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "player " << n);
    const auto& renderers = players[n]->gameObject().GetComponent<SpriteAnimationRendering>()->renderers;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      const engine::Sprite* shown = renderers[i]->sprite.get();
      if (cases[n].set < 0)
        EXPECT_EQ(shown, nullptr);
      else
        EXPECT_EQ(shown,
                  anim->frames[1].spriteData[static_cast<std::size_t>(cases[n].set)]->sprites[i].get());
    }
  }
}

// Players keep their siblings' targets and renderings their renderers' between frames; what
// they show must still follow the handles: siblings destroyed (their memory held to the end of
// the frame, or released and taken by new components), handles pointed elsewhere, renderers
// replaced in the list.
TEST_F(SpriteAnimationStepping, KeptSiblingsAndRenderersReadAsTheirHandles) {
  MakeCamera();
  const auto walk = Builder::Make("walk", 2, 0, {0, 90, 180, 270});
  engine::GameObject& elsewhere = Make("Elsewhere");
  elsewhere.AddComponent<SpriteAnimationDirection>().lookDirectionAngle = 270;
  using Direction = SpriteAnimationDirection;
  auto direction = [](Player& p) -> Direction& { return *p.gameObject().GetComponent<Direction>(); };
  auto rendering = [](Player& p) -> SpriteAnimationRendering& {
    return *p.gameObject().GetComponent<SpriteAnimationRendering>();
  };
  auto freshRenderer = [](Player& p) -> engine::SpriteRenderer& {
    return engine::GameObject::Create("Fresh", p.gameObject()).AddComponent<engine::SpriteRenderer>();
  };
  struct Case {
    const char* what;
    std::function<void(Player&)> change;
    int set;  // the set renderer 0 of the list shows after the step; -1: none is listed
  };
  const Case cases[] = {
      {"unchanged", [](Player&) {}, 1},
      {"direction destroyed", [&](Player& p) { engine::DestroyImmediate(direction(p)); }, 0},
      {"direction destroyed and released",
       [&](Player& p) {
         engine::DestroyImmediate(direction(p));
         engine::FreeGraveyard();
       },
       0},
      {"direction released and another added",
       [&](Player& p) {
         engine::DestroyImmediate(direction(p));
         engine::FreeGraveyard();
         Direction& added = p.gameObject().AddComponent<Direction>();
         added.lookDirectionAngle = 180;
         p.directionComponent = &added;
       },
       2},
      {"direction handle pointed elsewhere",
       [&](Player& p) { p.directionComponent = elsewhere.GetComponent<Direction>(); }, 3},
      {"renderer replaced in the list", [&](Player& p) { rendering(p).renderers[0] = &freshRenderer(p); }, 1},
      {"renderer released and another made",
       [&](Player& p) {
         engine::DestroyImmediate(rendering(p).renderers[0].ref());
         engine::FreeGraveyard();
         freshRenderer(p);
       },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player& p = MakePlayer(c.what, {.rendering = true, .direction = true});
    direction(p).lookDirectionAngle = 90;
    Utils::ClearAndPlay(p, walk);
    Tick();  // the targets are kept from here on
    engine::SpriteRenderer* before = rendering(p).renderers[0].get();
    const engine::Handle<engine::SpriteRenderer> beforeHandle = before;
    const engine::Sprite* beforeShown = before->sprite.get();
    c.change(p);
    Tick();
    engine::SpriteRenderer* now = rendering(p).renderers[0].get();
    if (c.set < 0) {
      EXPECT_EQ(now, nullptr);
    } else {
      ASSERT_NE(now, nullptr);
      const auto& set = walk->frames[0].spriteData[static_cast<std::size_t>(c.set)];
      EXPECT_EQ(now->sprite.get(), set->sprites[0].get());
    }
    // A renderer that left the list is not written any more.
    if (beforeHandle.get() && beforeHandle.get() != now) {
      EXPECT_EQ(before->sprite.get(), beforeShown);
    }
    for (const engine::GameObject* child : p.gameObject().children()) {
      if (child->name() == "Fresh" && now != child->GetComponent<engine::SpriteRenderer>()) {
        EXPECT_FALSE(child->GetComponent<engine::SpriteRenderer>()->sprite);
      }
    }
    p.gameObject().SetActive(false);
  }
}

TEST_F(SpriteAnimationStepping, RefreshesAreSkippedUnlessSomethingShownChanged) {
  engine::Camera& camera = MakeCamera();
  Player& p = MakePlayer("P", {.rendering = true, .direction = true});
  const auto a = Builder::Make("a", 2, 1, {0, 90});
  Utils::ClearAndPlay(p, a);
  engine::SpriteRenderer& renderer =
      p.gameObject().GetComponent<SpriteAnimationRendering>()->renderers[0].ref();
  renderer.sprite = {};
  Frame();  // nothing changed: not refreshed
  EXPECT_FALSE(renderer.sprite);
  camera.gameObject().parent()->transform().SetRotationZ(-90);
  Frame();  // the frame changed since the last step: a camera turn is shown
  EXPECT_EQ(renderer.sprite.get(), a->frames[0].spriteData[1]->sprites[0].get());
  SpriteAnimationRenderingUtils::SetRenderingEnabled(p, false);
  EXPECT_FALSE(renderer.sprite);
  SpriteAnimationRenderingUtils::SetRenderingEnabled(p, true);
  EXPECT_TRUE(renderer.sprite);
  p.gameObject().SetActive(false);
  EXPECT_FALSE(renderer.sprite);  // disabling clears the renderers
}

TEST_F(SpriteAnimationStepping, FrameSoundsAndEventsOncePerFrameEntered) {
  Player& p = MakePlayer("P", {.audio = true});
  const auto a = Builder::Make("a", {{{0, 0}, {"e0"}, {"s0"}}, {{0, 0}, {"e1", "e1b"}, {"s1"}}}, 1);
  const int e0 = AnimationEventManager::NameToGlobalEventId("e0"),
            e1 = AnimationEventManager::NameToGlobalEventId("e1"),
            e1b = AnimationEventManager::NameToGlobalEventId("e1b");
  std::vector<int> events;
  p.OnAnimationEvent.Add([&](int id) { events.push_back(id); });
  Utils::ClearAndPlay(p, a);
  Ticks(4);  // frame 1 entered on tick 2; the loop restarts on tick 4
  EXPECT_EQ(events, (std::vector<int>{e0, e1, e1b, e0}));
  std::string sounds;
  for (const auto& played : FrameSounds::recorder().played) sounds += played.sound;
  EXPECT_EQ(sounds, "s0s1s0");

  // A loop over one frame sends its events at every start but plays its sounds once, until a
  // re-enable forgets what was played.
  p.gameObject().SetActive(false);
  Player& one = MakePlayer("One", {.audio = true, .events = true});
  const auto single = Builder::Make("single", {{{0, 0}, {"e0"}, {"only"}}});
  FrameSounds::recorder().played.clear();
  Utils::ClearAndPlay(one, single);
  auto& eventComponent = *one.gameObject().GetComponent<SpriteAnimationPlayerEvents>();
  EXPECT_EQ(eventComponent.currentEvents(), std::vector<int>{e0});
  Frame();  // the end of the frame empties the list
  EXPECT_TRUE(eventComponent.currentEvents().empty());
  int frames = 0;
  beforeClear = [&] {
    EXPECT_EQ(eventComponent.currentEvents(), std::vector<int>{e0});
    ++frames;
  };
  Ticks(3);
  EXPECT_EQ(frames, 3);
  beforeClear = nullptr;
  one.gameObject().SetActive(false);
  one.gameObject().SetActive(true);
  Tick();
  EXPECT_EQ(FrameSounds::recorder().played.size(), 2u);
}

// A jump to another frame sends no events itself, but the frame counts as changed: the late
// sound system plays its sounds.
TEST_F(SpriteAnimationStepping, FrameJumpsPlayTheNewFramesSoundsLaterButSendNoEvents) {
  Player& p = MakePlayer("P", {.audio = true});
  const auto a = Builder::Make("a", {{{0, 0}, {"e0"}, {"s0"}}, {{0, 0}, {"e1"}, {"s1"}}}, 5);
  int events = 0;
  p.OnAnimationEvent.Add([&](int) { ++events; });
  Utils::ClearAndPlay(p, a);
  Utils::SetFrameIdInternalWithoutAudioAndEvents(p, 1);
  EXPECT_EQ(p.currentFrame, &a->frames[1]);
  EXPECT_EQ(FrameSounds::recorder().played.size(), 1u);
  Frame();
  ASSERT_EQ(FrameSounds::recorder().played.size(), 2u);
  EXPECT_EQ(FrameSounds::recorder().played[1].sound, "s1");
  EXPECT_EQ(events, 1);
}

TEST_F(SpriteAnimationStepping, BadFramesShowNothingAndAreReportedOnce) {
  MakeCamera();
  Player& p = MakePlayer("P", {.rendering = true, .renderers = 2});
  auto anim = std::make_shared<SpriteAnimation>(*Builder::Make("a", 2));
  anim->frames[1].spriteData.clear();             // a frame without sprite sets
  anim->frames[0].spriteData.push_back(nullptr);  // a missing set is passed over
  anim->Load("a");
  engine::LogCapture log;
  Utils::ClearAndPlay(p, {anim, "a"});
  const auto& renderers = p.gameObject().GetComponent<SpriteAnimationRendering>()->renderers;
  EXPECT_TRUE(renderers[0]->sprite);
  EXPECT_FALSE(renderers[1]->sprite);  // the set has one sprite for two renderers
  Tick();
  EXPECT_FALSE(renderers[0]->sprite);
  Ticks(6);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SpriteAnimationStepping, ShownSpritesAreLentByTheAnimationAndOutliveItsSwitch) {
  MakeCamera();
  Player& p = MakePlayer("P", {.rendering = true, .direction = true});
  auto walk = Builder::Make("walk", 4, 0, {0, 90, 180, 270});
  engine::SpriteRenderer& renderer =
      p.gameObject().GetComponent<SpriteAnimationRendering>()->renderers[0].ref();
  Utils::ClearAndPlay(p, walk);
  Ticks(6);
  const long walkHolders = walk.shared().use_count();
  Ticks(3);  // frame after frame: no reference is taken or dropped
  EXPECT_EQ(walk.shared().use_count(), walkHolders);
  for (const SpriteAnimationFrame& frame : walk->frames)
    for (const auto& set : frame.spriteData) EXPECT_EQ(set->sprites[0].shared().use_count(), 1);

  // The next animation's sprites are shown at once; the first animation may go.
  Utils::ClearAndPlay(p, Builder::Make("jump", 2, 0, {0, 90, 180, 270}));
  const std::weak_ptr<SpriteAnimation> gone = walk.shared();
  walk = {};
  Ticks(2);
  EXPECT_TRUE(gone.expired());
  ASSERT_TRUE(renderer.sprite);
  EXPECT_EQ(renderer.sprite->pixelsPerUnit(), 100);

  // A set shown from outside the player's animation is referenced by the renderer itself.
  const auto alone = Builder::Set(0);
  SpriteAnimationRenderingUtils::SetSprites(p, alone.get());
  EXPECT_EQ(renderer.sprite.get(), alone->sprites[0].get());
  EXPECT_EQ(alone->sprites[0].shared().use_count(), 2);
}

}  // namespace
}  // namespace kestrune
