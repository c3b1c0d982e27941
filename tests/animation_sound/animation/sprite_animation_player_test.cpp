#include "animation_sound/animation/sprite_animation_player.h"

#include <gtest/gtest.h>

#include "animation_sound/animation/animation_event_manager.h"
#include "engine/platform/log.h"
#include "framework/instantiation/sprite_animation_player_state.h"
#include "tests/animation_sound/animation/animation_player_fixture.h"

namespace kestrune {
namespace {

using Utils = SpriteAnimationPlayerUtils;
using Player = SpriteAnimationPlayer;
using Builder = testing::AnimationBuilder;
using Direction = AnimationPlayDirection;

class SpriteAnimationPlayerTest : public testing::AnimationPlayerFixture {};

// x (two frames), then the queue a, b (one frame each); d is queued after five ticks.
TEST_F(SpriteAnimationPlayerTest, EndModeAndQueueEndModeTable) {
  struct Case {
    Player::QueueEndMode queueEnd;
    Player::EndMode end;
    const char* ticks;        // shown after ticks 1..5
    const char* onQueueingD;  // shown right after AddToQueue(d)
    const char* afterTick6;
  };
  using Q = Player::QueueEndMode;
  using E = Player::EndMode;
  const Case cases[] = {
      {Q::Loop, E::Loop, "xabab", "b", "d"},  {Q::Loop, E::Clear, "xabab", "b", "d"},
      {Q::Clear, E::Loop, "xabbb", "b", "d"}, {Q::Clear, E::Clear, "xab--", "d", "-"},
      {Q::Wait, E::Loop, "xabbb", "b", "d"},  {Q::Wait, E::Clear, "xab--", "d", "-"},
  };
  const auto x = Builder::Make("x", 2), a = Builder::Make("a", 1), b = Builder::Make("b", 1),
             d = Builder::Make("d", 1);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << n);
    Player& p = MakePlayer("P" + std::to_string(n++));
    p.queueEndMode = c.queueEnd;
    p.endMode = c.end;
    Utils::ClearAndPlay(p, x);
    Utils::AddToQueue(p, a);
    Utils::AddToQueue(p, b);
    std::string shown;
    for (int i = 0; i < 5; ++i) {
      Tick();
      shown += Shown(p);
    }
    EXPECT_EQ(shown, c.ticks);
    Utils::AddToQueue(p, d);
    EXPECT_EQ(Shown(p), c.onQueueingD);
    Tick();
    EXPECT_EQ(Shown(p), c.afterTick6);
    p.gameObject().SetActive(false);
  }
}

TEST_F(SpriteAnimationPlayerTest, LoopingReplaysForwardAndAnEmptyQueueKeepsLooping) {
  Player& p = MakePlayer("P");
  const auto a = Builder::Make("a", 3);
  Utils::ClearAndPlay(p, a, Direction::Backward, -1, {});
  EXPECT_EQ(p.currentFrameId, 2);
  std::vector<int> ids;
  for (int i = 0; i < 5; ++i) {
    Tick();
    ids.push_back(p.currentFrameId);
  }
  // 1, 0, then finished and replayed forward from frame 0.
  EXPECT_EQ(ids, (std::vector<int>{1, 0, 0, 1, 2}));
  EXPECT_EQ(p.playDirection, Direction::Forward);
  EXPECT_TRUE(p.animQueue.empty());
  EXPECT_EQ(Shown(p), "a");
}

TEST_F(SpriteAnimationPlayerTest, RequestOutsideTheTickTakesEffectInsideTheCall) {
  MakeCamera();
  Player& p = MakePlayer("P", All());
  auto& events = *p.gameObject().GetComponent<SpriteAnimationPlayerEvents>();
  auto& renderer = p.gameObject().GetComponent<SpriteAnimationRendering>()->renderers[0].ref();
  int moves = 0;
  p.AfterObjectMove.Add([&] { ++moves; });
  const auto a = Builder::Make("a", {{{0, 0}, {"clap"}, {"sounds/clap.json"}}, {}});
  const int clap = AnimationEventManager::NameToGlobalEventId("clap");

  Utils::ClearAndPlay(p, a);
  EXPECT_EQ(Shown(p), "a");
  EXPECT_EQ(p.currentFrameId, 0);
  EXPECT_EQ(events.currentEvents(), std::vector<int>{clap});
  ASSERT_EQ(FrameSounds::recorder().played.size(), 1u);
  EXPECT_EQ(FrameSounds::recorder().played[0].sound, "sounds/clap.json");
  EXPECT_EQ(renderer.sprite.get(), a->frames[0].spriteData[0]->sprites[0].get());
  EXPECT_EQ(moves, 1);
  EXPECT_FALSE(p.animationToPlayIsQueued);
}

// A loop joined part-way: the entered frame is silent, the next one sounds and sends its event.
TEST_F(SpriteAnimationPlayerTest, StartAtAFrameWithoutAudioAndEventsThenPlaysOn) {
  MakeCamera();
  Player& p = MakePlayer("P", All());
  auto& events = *p.gameObject().GetComponent<SpriteAnimationPlayerEvents>();
  const auto a = Builder::Make(
      "a", {{{0, 0}, {"clap"}, {"sounds/clap.json"}}, {{0, 0}, {"clap"}, {"sounds/clap.json"}}, {}});
  const int clap = AnimationEventManager::NameToGlobalEventId("clap");
  struct Case {
    int asked, entered;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 2}, Case{-3, 0}}) {
    SCOPED_TRACE(c.asked);
    FrameSounds::recorder().played.clear();
    Utils::ClearAndPlayWithoutAudioAndEvents(p, a, c.asked);
    EXPECT_EQ(p.currentFrameId, c.entered);
    EXPECT_TRUE(events.currentEvents().empty());
    LateFrame();  // the frame-audio pass of this frame
    EXPECT_TRUE(FrameSounds::recorder().played.empty());
    ASSERT_EQ(p.animQueue.size(), 1u);
  }
  Utils::ClearAndPlayWithoutAudioAndEvents(p, a, 0);
  beforeClear = [&] { EXPECT_EQ(events.currentEvents(), std::vector<int>{clap}); };
  Tick();
  EXPECT_EQ(p.currentFrameId, 1);
  EXPECT_EQ(FrameSounds::recorder().played.size(), 1u);
}

TEST_F(SpriteAnimationPlayerTest, RequestsDuringTheTickWaitForThePlaySystem) {
  Player& p = MakePlayer("P");
  const auto a = Builder::Make("a", 1), b = Builder::Make("b", 2), c = Builder::Make("c", 2);
  // From a finish callback: recorded, and the end mode (Loop) is not applied.
  Utils::ClearAndPlay(p, a, [&] { Utils::ClearAndPlay(p, b); });
  BeginTick();
  EXPECT_EQ(p.finishedAnimation.get(), a.get());
  EXPECT_TRUE(p.animationToPlayIsQueued);
  EXPECT_EQ(Shown(p), "a");
  EndTick();
  EXPECT_EQ(Shown(p), "b");
  EXPECT_EQ(p.currentFrameId, 0);
  EXPECT_FALSE(p.isTickActive);

  // From an event handler at the step's events, likewise.
  const auto e = Builder::Make("e", {{}, {{0, 0}, {"go"}}});
  Utils::ClearAndPlay(p, e);
  p.OnAnimationEvent.Add([&](int) { Utils::ClearAndPlay(p, c, 1, {}); });
  BeginTick();
  EXPECT_EQ(Shown(p), "e");
  EndTick();
  EXPECT_EQ(Shown(p), "c");
  EXPECT_EQ(p.currentFrameId, 1);

  // Outside the tick again: at once.
  Utils::ClearAndPlay(p, a);
  EXPECT_EQ(Shown(p), "a");
}

TEST_F(SpriteAnimationPlayerTest, FinishCallbackRunsExactlyOnceAndAReplacedOneNever) {
  Player& p = MakePlayer("P");
  const auto a = Builder::Make("a", 2, 1), b = Builder::Make("b", 1);
  int finishedA = 0, finishedB = 0, tickOfFinish = 0, tick = 0;
  Utils::ClearAndPlay(p, a, [&] { ++finishedA; });
  Utils::ClearAndPlay(p, b, [&] { ++finishedB, tickOfFinish = tick; });
  for (tick = 1; tick <= 6; ++tick) Tick();
  EXPECT_EQ(finishedA, 0);
  EXPECT_EQ(finishedB, 1);
  EXPECT_EQ(tickOfFinish, 1);

  // Two frames of two ticks each finish on the 4th tick after the start.
  Utils::ClearAndPlay(p, a, [&] { ++finishedA, tickOfFinish = tick; });
  for (tick = 1; tick <= 8; ++tick) Tick();
  EXPECT_EQ(finishedA, 1);
  EXPECT_EQ(tickOfFinish, 4);
}

// Callbacks that disable players (their own or another) or start animations during the walk
// leave every other player's step and callback to happen exactly once.
TEST_F(SpriteAnimationPlayerTest, CallbacksThatDisableOrPlayDoNotSkipOrRepeatOtherPlayers) {
  const auto one = Builder::Make("one", 1), two = Builder::Make("two", 2);
  Player* players[4];
  int calls[4] = {};
  for (int i = 0; i < 4; ++i) players[i] = &MakePlayer("P" + std::to_string(i));
  Utils::ClearAndPlay(*players[0], one, [&] {
    ++calls[0];
    players[0]->gameObject().SetActive(false);
    Utils::ClearAndPlay(*players[1], two);  // pending on the stepping player 1
  });
  Utils::ClearAndPlay(*players[1], one, [&] { ++calls[1]; });
  Utils::ClearAndPlay(*players[2], one, [&] {
    ++calls[2];
    players[3]->gameObject().SetActive(false);
  });
  Utils::ClearAndPlay(*players[3], one, [&] { ++calls[3]; });
  Tick();
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 1);
  EXPECT_EQ(calls[2], 1);
  EXPECT_EQ(calls[3], 0);  // disabled before its turn
  EXPECT_EQ(Shown(*players[1]), "two");
  Tick();
  EXPECT_EQ(players[1]->currentFrameId, 1);
  EXPECT_EQ(players[2]->currentFrameId, 0);  // looped, one step a tick

  // A throwing callback is logged; the players after it still finish.
  Utils::ClearAndPlay(*players[1], one, [] { throw std::runtime_error("boom"); });
  Utils::ClearAndPlay(*players[2], one, [&] { ++calls[2]; });
  engine::LogCapture log;
  Tick();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(calls[2], 2);
}

TEST_F(SpriteAnimationPlayerTest, QueueOperationsAndTheirEdges) {
  Player& p = MakePlayer("P");
  const auto a = Builder::Make("walk#big.045", 2), b = Builder::Make("b", 1);
  EXPECT_EQ(Utils::GetQueueEndAnimBaseName(p), "");
  // A fresh player starts its first queued item at once.
  Utils::AddToQueue(p, a);
  EXPECT_EQ(Shown(p), "walk");
  EXPECT_EQ(p.currentQueueItemId, 0);
  Utils::AddToQueue(p, b, [] {});
  EXPECT_EQ(Utils::GetQueueEndAnimBaseName(p), "b");
  EXPECT_EQ(p.animQueue[0].ToString(), "walk#big.045 (0)  ");
  EXPECT_EQ(p.animQueue[1].ToString(), "b (0)  !");
  EXPECT_EQ(Utils::GetFramesLeftCount(p), 1);

  engine::LogCapture log;
  Utils::AddToQueue(p, {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Empty animation queued"));
  EXPECT_EQ(p.animQueue.size(), 3u);
  Utils::ClearAndPlay(p, a, 5, {});
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Frame id out of range. animation=walk#big.045 startFrame=5"));
  EXPECT_EQ(p.currentFrameId, 0);
  EXPECT_EQ(p.currentQueueItemId, -1);
  Utils::Clear(p);
  EXPECT_EQ(Shown(p), "-");
  EXPECT_TRUE(p.IsFinishedOrNotPlaying());
}

TEST_F(SpriteAnimationPlayerTest, PausedPlayerNeitherStepsNorFinishesButRequestsApply) {
  Player& p = MakePlayer("P");
  const auto a = Builder::Make("a", 1), b = Builder::Make("b", 3);
  int finished = 0;
  Utils::ClearAndPlay(p, a, [&] { ++finished; });
  p.isPlaying = false;
  Ticks(3);
  EXPECT_EQ(p.currentFrameId, 0);
  EXPECT_EQ(finished, 0);
  Utils::ClearAndPlay(p, b, 2, {});
  EXPECT_EQ(Shown(p), "b");
  EXPECT_EQ(p.currentFrameId, 2);
}

// Items that finish as they start (none, no frames) are skipped; a looping queue of only such
// items does not keep the play system cycling, and an animation without frames shows nothing
// and is reported once.
TEST_F(SpriteAnimationPlayerTest, QueuesOfEmptyItemsEndAndFramelessAnimationsAreReportedOnce) {
  MakeCamera();
  Player& p = MakePlayer("P", {.rendering = true, .renderers = 1});
  const auto empty = Builder::Make("empty", 0), a = Builder::Make("a", 1);
  engine::LogCapture log;
  Utils::ClearAndPlay(p, a);
  Utils::AddToQueue(p, empty);
  Utils::AddToQueue(p, {});
  Tick();  // a finishes; empty and none are skipped and the queue loops on and on
  Ticks(5);
  auto& renderer = p.gameObject().GetComponent<SpriteAnimationRendering>()->renderers[0].ref();
  EXPECT_FALSE(renderer.sprite);
  int reports = 0;
  for (const auto& text : log.Texts(engine::LogLevel::Warning))
    reports += text.find("no frames") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(SpriteAnimationPlayerTest, PlayAnimationOnceAfterEnablePlaysOnEachEnable) {
  const auto a = Builder::Make("a", 2);
  engine::GameObject& object = Make("P");
  auto& once = object.AddComponent<PlayAnimationOnceAfterEnable>();
  once.animations = {a};
  Player& p = object.AddComponent<Player>();
  Frame();
  EXPECT_EQ(Shown(p), "a");
  EXPECT_FALSE(once.requested);
  Utils::Clear(p);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(once.requested);
  Frame();
  EXPECT_EQ(Shown(p), "a");
}

// The framework finds the player among the object's components by its state interface, as
// DestroyWhenAnimationFinished does, and sees it finish.
TEST_F(SpriteAnimationPlayerTest, FrameworkSeesTheFinishThroughTheStateInterface) {
  Player& p = MakePlayer("Puff");
  p.endMode = Player::EndMode::Clear;
  Utils::ClearAndPlay(p, Builder::Make("puff", 2));
  const ISpriteAnimationPlayerState* state = nullptr;
  for (int i = 0; i < p.gameObject().componentCount() && !state; ++i)
    state = dynamic_cast<const ISpriteAnimationPlayerState*>(&p.gameObject().componentAt(i));
  ASSERT_EQ(state, &p);
  Tick();
  EXPECT_FALSE(state->IsFinishedOrNotPlaying());
  Tick();  // finished, and cleared by the end mode
  EXPECT_TRUE(state->IsFinishedOrNotPlaying());
}

TEST_F(SpriteAnimationPlayerTest, StartersPickFromTheirLists) {
  const auto a = Builder::Make("a", 2), b = Builder::Make("b", 2);
  engine::GameObject& object = Make("P");
  object.AddComponent<SpriteAnimationDirection>().lookDirectionAngle = -1;
  object.AddComponent<RandomizeAnimationDirection>();
  object.AddComponent<PlayRandomSpriteAnimation>().randomAnimations = {a, b};
  Player& p = object.AddComponent<Player>();
  Utils::AddToQueue(p, a);
  engine::RunPendingStarts();
  const float angle = object.GetComponent<SpriteAnimationDirection>()->lookDirectionAngle;
  EXPECT_GE(angle, 0.0f);
  EXPECT_LE(angle, 360.0f);
  EXPECT_TRUE(Shown(p) == "a" || Shown(p) == "b");
  EXPECT_TRUE(p.animQueue.empty());

  // Queues the whole list on its player each time it is enabled.
  engine::GameObject& other = Make("Q");
  Player& q = other.AddComponent<Player>();
  auto& test = other.AddComponent<Test_AnimationPlayer>();
  test.SetEnabled(false);
  test.animations = {a, b};
  test.animationPlayer = &q;
  test.SetEnabled(true);
  ASSERT_EQ(q.animQueue.size(), 2u);
  EXPECT_EQ(Shown(q), "a");
  Ticks(2);
  EXPECT_EQ(Shown(q), "b");
}

}  // namespace
}  // namespace kestrune
