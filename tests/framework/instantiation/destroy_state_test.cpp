/*
 * Checks what happens to an object marked for destruction: it stays as it is until a fixed place
 * in the frame, then goes back to its pool or, if it has no instantiator, to the engine for
 * destruction at the end of the frame. Two probe systems placed before and after that point record
 * what the rest of the frame would see. The other tests cover marks that must not be carried out,
 * or not twice, and marks made by a finished animation.
 */
#include "framework/instantiation/destroy_state.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/instantiation/destroy_when_animation_finished.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "framework/instantiation/sprite_animation_player_state.h"
#include "framework/system/system_registration.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;

// Notes, at its place in the frame, whether the watched object is active.
template <int Position>
struct ActiveProbe : UpdateSystem {
  // Static, so tests can reach them without the system instance; each Position has its own pair.
  // The handle turns null once the object is destroyed, which is reported as "gone".
  static inline engine::Handle<engine::GameObject> watched;
  static inline std::vector<std::string> seen;
  void OnUpdate() override {
    engine::GameObject* o = watched.get();
    seen.push_back(fmt::format("{}:{}", Position,
                               !o                       ? "gone"
                               : o->activeInHierarchy() ? "active"
                                                        : "inactive"));
  }
};

// A stand-in for the animation subsystem's player.
class FakeAnimationPlayer : public engine::Component, public ISpriteAnimationPlayerState {
  KESTRUNE_COMPONENT(FakeAnimationPlayer, engine::Component)

 public:
  bool finished = false;
  bool IsFinishedOrNotPlaying() const override { return finished; }
};

class DestroyStateTest : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    // The lists outlive a test, so lines from an earlier one are dropped before the systems start.
    ActiveProbe<355>::seen.clear();
    ActiveProbe<358>::seen.clear();
    StartSystems([](SystemRegistry& r) {
      // The registered name puts the probe at its place in the frame; the number is just the label
      // in its output.
      r.Register<ActiveProbe<355>>("SqueezeHoleDestroyBlockedSystem_Update");
      r.Register<ActiveProbe<358>>("SaveOutputAngleFromDirection2D.Sys");
    });
    source = &Make("Template");
    // An inactive template takes no part in the frames itself.
    source->SetActive(false);
    pool = std::make_shared<ObjectPoolInstantiator>();
    pool->SetTemplate({{}, source});
    pool->containerTransform = &Make("Container");
    pool->objectName = "Prop";
  }

  engine::GameObject& CreatePooled() { return pool->Create(nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)); }
  // All lines of the first probe come before those of the second, so after several frames the
  // result is not in time order. The lists are emptied, so the next call returns what was seen
  // since this one.
  static std::vector<std::string> Seen() {
    std::vector<std::string> all = ActiveProbe<355>::seen;
    all.insert(all.end(), ActiveProbe<358>::seen.begin(), ActiveProbe<358>::seen.end());
    ActiveProbe<355>::seen.clear();
    ActiveProbe<358>::seen.clear();
    return all;
  }

  engine::GameObject* source = nullptr;
  // Instances do not keep their instantiator alive: resetting this pointer leaves them without
  // one, which the orphan test relies on.
  std::shared_ptr<ObjectPoolInstantiator> pool;
};

TEST_F(DestroyStateTest, MarkedObjectsGoAtTheirPlaceInTheFrame) {
  engine::GameObject& pooled = CreatePooled();
  ActiveProbe<355>::watched = ActiveProbe<358>::watched = &pooled;
  DestroyStateUtils::MarkForDestroy(pooled);
  RunFrames(1);
  // The object is switched off between the two probes, within the frame that follows the mark.
  EXPECT_THAT(Seen(), ElementsAre("355:active", "358:inactive"));
  EXPECT_EQ(pool->pool.size(), 1u);

  // Without an instantiator the engine destroys the object, at the end of the frame.
  engine::GameObject& plain = Make("Plain");
  ActiveProbe<355>::watched = ActiveProbe<358>::watched = &plain;
  DestroyStateUtils::MarkForDestroy(plain);
  RunFrames(1);
  // The engine destroys at the end of the frame, so both probes still see the object active and
  // find it gone one frame later.
  EXPECT_THAT(Seen(), ElementsAre("355:active", "358:active"));
  RunFrames(1);
  EXPECT_THAT(Seen(), ElementsAre("355:gone", "358:gone"));
}

TEST_F(DestroyStateTest, AReusedPooledObjectIsNotDestroyedAgain) {
  engine::GameObject& first = CreatePooled();
  DestroyStateUtils::MarkForDestroy(first);
  DestroyStateUtils::MarkForDestroy(first);  // twice in one frame: released once
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  engine::GameObject& again = CreatePooled();
  // Stops the test here if the pool made a new object, since the checks below are about reuse.
  ASSERT_EQ(&again, &first);
  EXPECT_FALSE(again.GetComponent<DestroyState>()->willBeDestroyed);
  // A mark left over from the first use would send the object back to the pool in one of these
  // frames.
  RunFrames(2);
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(pool->activeFromPool.size(), 1u);
}

TEST_F(DestroyStateTest, AnObjectWhoseInstantiatorIsGoneIsDestroyedAndTheRestStillGo) {
  // Handles instead of references, because both objects are destroyed before they are checked.
  engine::Handle<engine::GameObject> orphan(&CreatePooled());
  pool.reset();  // its maker goes with the scene that held it
  engine::Handle<engine::GameObject> plain(&Make("Plain"));
  DestroyStateUtils::MarkForDestroy(orphan.ref());  // first in the registry, so it is reached first
  DestroyStateUtils::MarkForDestroy(plain.ref());
  engine::LogCapture log;
  RunFrames(3);
  EXPECT_FALSE(orphan);
  EXPECT_FALSE(plain);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // The full list is compared, so one warning in three frames is part of the check. The plain
  // object gives none: having no instantiator at all is normal.
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"'Prop 0' is marked for destruction but its instantiator is gone; destroying it"}));
}

TEST_F(DestroyStateTest, AnInactiveMarkedObjectIsNotVisited) {
  engine::GameObject& plain = Make("Plain");
  DestroyStateUtils::MarkForDestroy(plain);
  // Switched off after the mark and before the frame, so the mark is not acted on and the object
  // outlives both frames.
  plain.SetActive(false);
  engine::Handle<engine::GameObject> handle(&plain);
  RunFrames(2);
  EXPECT_TRUE(handle);
}

TEST_F(DestroyStateTest, AnimatedObjectGoesWhenItsAnimationIsFinished) {
  // Added to the template before the first Create, so that the clone carries both components.
  source->AddComponent<FakeAnimationPlayer>();
  source->AddComponent<DestroyWhenAnimationFinished>();
  engine::GameObject& splash = CreatePooled();
  RunFrames(2);
  EXPECT_TRUE(splash.activeSelf());
  splash.GetComponent<FakeAnimationPlayer>()->finished = true;
  // One frame is enough to notice the finished animation, mark the object and release it.
  RunFrames(1);
  EXPECT_FALSE(splash.activeSelf());
  EXPECT_EQ(pool->pool.size(), 1u);
}

TEST_F(DestroyStateTest, AnimatedObjectWithoutPlayerIsAnError) {
  Make("NoPlayer").AddComponent<DestroyWhenAnimationFinished>();
  engine::LogCapture log;
  // The failure is logged and does not leave RunFrames as an exception.
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no sprite animation player"));
}

}  // namespace
}  // namespace kestrune
