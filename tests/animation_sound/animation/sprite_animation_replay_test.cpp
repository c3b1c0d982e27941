// The walks finish and replay a looping animation in place when nothing is to be called; a
// player that logs its plays (`debug`) always takes the full request path. Both must give the
// same ticks: frames, sprites, events, sounds, moves, finish and end modes.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tests/animation_sound/animation/animation_player_fixture.h"

namespace kestrune {
namespace {

using Utils = SpriteAnimationPlayerUtils;
using Player = SpriteAnimationPlayer;
using Builder = testing::AnimationBuilder;
using Mode = SpriteAnimationMovementMode;
using Shape = Builder::FrameShape;

// Plays a looping animation twice per scenario, once in place and once with debug set, and turns
// the state after each tick into a string, so that comparing the two lists also names the tick
// where the paths part. What the handlers hear between ticks is collected in the same strings. The
// second test compares reference counts instead, since a kept reference would not show in any
// tick.
class SpriteAnimationReplay : public testing::AnimationPlayerFixture {};

TEST_F(SpriteAnimationReplay, InPlaceFinishAndReplayMatchTheFullPath) {
  // Rows are filled by position, so the field order is part of the table: the last row passes
  // three false values just to reach queued.
  struct Case {
    const char* name;
    testing::Parts parts;
    std::vector<Shape> frames;
    int skipFrames = 0;
    bool synchronized = false;
    Player::EndMode end = Player::EndMode::Loop;
    Mode movement = Mode::Disabled;
    bool finishCallback = false;  // on the first play only
    bool playOnMove = false;      // the first replay's move event requests another animation
    bool throwOnMove = false;     // the first replay's move event throws
    bool queued = false;          // the animation is queued twice instead of played
  };
  const testing::Parts all = testing::AnimationPlayerFixture::All();
  // The offsets add up to (2, 4) pixels a loop rather than to zero, so a step that is lost or
  // applied twice at the replay stays visible in the position of later ticks.
  const std::vector<Shape> three = {{{4, 0}, {}, {"sounds/a.json"}}, {{0, 4}, {"step"}}, {{-2, 0}}};
  const Case cases[] = {
      {"bare loop", {}, {{}, {}, {}}},
      {"own countdown", {.rendering = true}, {{}, {}}, 1},
      {"synchronized countdown", {.rendering = true}, {{}, {}, {}}, 1, true},
      {"every sibling, moved by offsets", all, three, 0, false, Player::EndMode::Loop, Mode::MoveByOffsets},
      {"two renderers, free rotation", {true, true, true, false, false, 2}, three, 1, false,
       Player::EndMode::Loop, Mode::MoveByOffsetsWithFreeRotation},
      {"events on the first frame", all, {{{0, 0}, {"start"}}, {}}},
      {"events on the first frame, raised", {.rendering = true}, {{{0, 0}, {"start"}}, {}}},
      {"one frame with a sound", {.rendering = true, .audio = true}, {{{0, 0}, {}, {"sounds/a.json"}}}},
      {"end mode Clear", all, three, 0, false, Player::EndMode::Clear},
      {"finish callback first", all, three, 0, false, Player::EndMode::Loop, Mode::MoveByOffsets, true},
      {"a move handler plays another", all, three, 0, false, Player::EndMode::Loop, Mode::MoveByOffsets,
       false, true},
      {"a move handler throws", all, three, 0, false, Player::EndMode::Loop, Mode::MoveByOffsets, false,
       false, true},
      {"queued twice", all, three, 0, false, Player::EndMode::Loop, Mode::MoveByOffsets, false, false, false,
       true},
  };
  MakeCamera();
  const auto other = Builder::Make("other", 2);
  // Counts on across cases and runs, so each player gets a name of its own.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both runs play this one object. The tick strings contain sprite addresses, which could not
    // match if each run built its own animation.
    auto anim = std::make_shared<SpriteAnimation>(*Builder::Make("loop", c.frames, c.skipFrames, {0, 90, 180, 270}));
    anim->synchronizedSkipFrames = c.synchronized;
    anim->Load("loop");
    const SpriteAnimationRef loop{anim, "animations/loop.json"};

    auto run = [&](bool full) {
      // Emptied before the play request, because sounds of the start are recorded before the first
      // tick and belong to its string.
      FrameSounds::recorder().played.clear();
      Player& p = MakePlayer(fmt::format("P{}", n++), c.parts);
      p.debug = full;
      p.endMode = c.end;
      if (auto* movement = p.gameObject().GetComponent<SpriteAnimationMovement>()) movement->movementMode = c.movement;
      // 80 lies between the authored angles: offsets locked to the nearest set turn by 90 degrees,
      // free rotation turns them by 80, so the two movement modes give different positions.
      if (auto* direction = p.gameObject().GetComponent<SpriteAnimationDirection>()) direction->lookDirectionAngle = 80;
      std::string heard;
      p.OnAnimationEvent.Add([&](int id) { heard += fmt::format("raised {} ", id); });
      const auto* events = p.gameObject().GetComponent<SpriteAnimationPlayerEvents>();
      // Events reach listeners in two ways, raised through OnAnimationEvent and listed in the
      // events component. The list is emptied at the end of the frame, so it has to be read from
      // this hook.
      beforeClear = [&] {
        if (events)
          for (int id : events->currentEvents()) heard += fmt::format("got {} ", id);
      };
      int moves = 0;
      p.AfterObjectMove.Add([&] {
        // The start counts as a move even with no offset. With three frames and no skipping, ticks
        // 1 to 3 bring the count to 4 and the replay in tick 3 makes it 5; later moves return
        // here, so the handler acts once.
        if (++moves != 5) return;  // the start, three steps, the replay
        if (c.playOnMove) Utils::ClearAndPlay(p, other);
        // Nothing in the test catches this, so the case also needs the tick to return normally and
        // the following ticks to run.
        if (c.throwOnMove) throw std::runtime_error("moved");
      });
      if (c.queued) {
        Utils::AddToQueue(p, loop);
        Utils::AddToQueue(p, loop);
      } else {
        Utils::ClearAndPlay(p, loop, c.finishCallback ? AnimationCallback([&] { heard += "done "; }) : nullptr);
      }
      const auto* rendering = p.gameObject().GetComponent<SpriteAnimationRendering>();
      std::vector<std::string> ticks;
      // With one skipped frame each frame lasts two ticks, so three frames restart on tick 6 and
      // ten ticks still cover a replay. The even number also matters: synchronized players step on
      // even tick counts, and an odd number would start the second run on the other parity.
      for (int t = 0; t < 10; ++t) {
        std::string finished;
        // Sampled inside the tick, not after it like the other values.
        Tick([&] { finished = AnimationName(p.finishedAnimation); });
        std::string shown;
        // The bare loop has no rendering component, so its string leaves this part empty.
        if (rendering)
          for (const auto& handle : rendering->renderers)
            shown += fmt::format("{} {} ", fmt::ptr(handle->sprite.get()), handle->flipX);
        std::string sounds;
        for (const auto& played : FrameSounds::recorder().played) sounds += played.sound + " ";
        FrameSounds::recorder().played.clear();
        const glm::vec3 at = p.gameObject().transform().position();
        // Positions are compared to four decimals, everything else exactly. The first string also
        // holds what was heard and played during the play request itself.
        ticks.push_back(fmt::format(
            "{} frame {} dir {} skip {} queue {} finished {} pending {} {} | {}| {}| {}| moves {} at {:.4f} {:.4f}",
            Shown(p), p.currentFrameId, static_cast<int>(p.playDirection), p.skipFramesLeft, p.currentQueueItemId,
            finished, p.animationToPlayIsQueued, AnimationName(p.animationToPlay), shown, heard, sounds, moves,
            at.x, at.y));
        heard.clear();
      }
      // The hook refers to locals of this call and must be dropped before they go out of scope.
      beforeClear = nullptr;
      // The handlers added above refer to locals too, so the player is stopped while these still
      // exist; it would otherwise play on during the next run.
      p.gameObject().SetActive(false);
      return ticks;
    };
    // The initialisers run from left to right, so the in-place player has the lower number in its
    // name.
    const std::vector<std::string> inPlace = run(false), full = run(true);
    ASSERT_EQ(inPlace.size(), full.size());
    for (std::size_t t = 0; t < full.size(); ++t) EXPECT_EQ(inPlace[t], full[t]) << "tick " << t + 1;
  }
}

// The in-place loop keeps the references it hands from loop to loop; a player that moves on to
// another animation, or is disabled, holds the looped one no more than the full path does.
TEST_F(SpriteAnimationReplay, APlayerLetsALoopedAnimationGoAsTheFullPathDoes) {
  MakeCamera();
  const auto other = Builder::Make("other", 2);
  std::vector<std::string> afterEnable;
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full path" : "in place");
    // A new animation for each pass keeps the counts apart: the first player is still active and
    // holding its own loop while the second pass runs.
    const auto loop = Builder::Make("loop", 3);
    Player& p = MakePlayer(full ? "Full" : "InPlace", {.rendering = true});
    p.debug = full;
    Utils::ClearAndPlay(p, loop);
    Ticks(10);  // three loops and a step
    Utils::ClearAndPlay(p, other);
    // The one reference left is the local variable. No tick runs in between, so the player has to
    // let go within the play request.
    EXPECT_EQ(loop.shared().use_count(), 1) << "after another animation";

    Utils::ClearAndPlay(p, loop);
    Ticks(10);
    p.gameObject().SetActive(false);
    // Two is the local variable plus one reference on the player's side; a reference still kept
    // for the next loop would make it three.
    EXPECT_EQ(loop.shared().use_count(), 2) << "disabled: only the shown animation is held";
    p.gameObject().SetActive(true);
    Ticks(4);  // and loops on as before
    afterEnable.push_back(fmt::format("{} {}", Shown(p), p.currentFrameId));
  }
  // Index 0 is the in-place pass and 1 the full path, in the order of the loop above.
  EXPECT_EQ(afterEnable[0], afterEnable[1]);
}

}  // namespace
}  // namespace kestrune
