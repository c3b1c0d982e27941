/*
 * Checks the life of a pooled instance: made inactive under the container, handed out and
 * activated, then released, deactivated and put back. The pool keeps waiting and handed-out
 * instances in separate lists, and moving an instance between them must leave the total unchanged.
 * Recorder components on the template log their callbacks to one static list, which shows the
 * order of init, enable, disable and reset. Releases go through the pool directly or through
 * InstantiatorUtils, which first finds the instance's instantiator.
 */
#include "framework/instantiation/object_pool_instantiator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_utils.h"
#include "tests/framework/pool_recorder.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::PoolRecorder;

// A pool of "Ball" instances cloned from an inactive scene object with two recorders, A and B.
class ObjectPoolTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The call list is static and would still hold the calls of an earlier test.
    PoolRecorder::calls().clear();
    engine::GameObject& source = Make("BallTemplate");
    // Switched off before the recorders are added, so the template adds no enable call of its own
    // to the list.
    source.SetActive(false);
    source.AddComponent<PoolRecorder>().tag = "A";
    source.AddComponent<PoolRecorder>().tag = "B";
    container = &Make("Container");
    pool = std::make_shared<ObjectPoolInstantiator>();
    pool->SetTemplate({{}, &source});
    pool->containerTransform = container;
    pool->objectName = "Ball";
  }

  // The fixed position and angle are checked in the init test, so a change here must be made there
  // too.
  engine::GameObject& Create(engine::GameObject* parent = nullptr) {
    return pool->Create(parent, glm::vec3(1, 2, 0), engine::QuatFromZDegrees(90));
  }

  engine::GameObject* container = nullptr;
  std::shared_ptr<ObjectPoolInstantiator> pool;
};

TEST_F(ObjectPoolTest, HandsOutTheLastMadeFirstAndGrowsOnDemand) {
  pool->FillPool(3);
  EXPECT_EQ(container->childCount(), 3);
  EXPECT_TRUE(PoolRecorder::calls().empty()) << "instances are made inactive, so nothing is enabled";
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) names.push_back(Create().name());
  // The fill makes numbers 0 to 2 and the last made leaves first; the fourth Create finds the pool
  // empty and makes number 3.
  EXPECT_THAT(names, ElementsAre("Ball 2", "Ball 1", "Ball 0", "Ball 3"));
  EXPECT_EQ(pool->MaxInstanceCount(), 4);
}

TEST_F(ObjectPoolTest, MaxInstanceCountCountsPooledAndHandedOut) {
  pool->FillPool(5);
  Create();
  Create();
  EXPECT_EQ(pool->MaxInstanceCount(), 5);
  // Three are waiting and two are out. The first three calls empty the pool and the fourth makes a
  // new instance, so the total goes from 5 to 6.
  for (int i = 0; i < 4; ++i) Create();
  EXPECT_EQ(pool->MaxInstanceCount(), 6);
}

TEST_F(ObjectPoolTest, InitRunsBeforeActivationAndResetAfterDeactivation) {
  pool->FillPool(1);
  engine::GameObject& parent = Make("Parent");
  engine::GameObject& ball = Create(&parent);
  // All inits run before the first enable, so a component can rely on its neighbours being
  // initialised when it is enabled.
  EXPECT_THAT(PoolRecorder::calls(),
              ElementsAre("A.init(inactive)", "B.init(inactive)", "A.enable", "B.enable"));
  EXPECT_EQ(ball.parent(), &parent);
  EXPECT_NEAR(ball.transform().position().y, 2.0f, 1e-6f);
  EXPECT_NEAR(ball.transform().rotationZ(), 90.0f, 1e-4f);

  // Cleared so that the next check sees just the calls of the release.
  PoolRecorder::calls().clear();
  InstantiatorUtils::Destroy(ball);
  EXPECT_THAT(PoolRecorder::calls(),
              ElementsAre("A.disable", "B.disable", "A.reset(inactive)", "B.reset(inactive)"));
  // A released instance leaves its parent, so it does not go down with it if the parent is
  // destroyed.
  EXPECT_EQ(ball.parent(), container);
  EXPECT_FALSE(ball.activeSelf());

  // Handed out again, it is initialised again.
  PoolRecorder::calls().clear();
  EXPECT_EQ(&Create(), &ball);
  EXPECT_THAT(PoolRecorder::calls(),
              ElementsAre("A.init(inactive)", "B.init(inactive)", "A.enable", "B.enable"));
}

TEST_F(ObjectPoolTest, ComponentsAddedLaterAreNeverHandlers) {
  pool->FillPool(1);
  engine::GameObject& ball = Create();
  // The handlers are fixed when the instance is made, so this recorder gets no init or reset call.
  // It may still log enable and disable, which is why the calls are searched and not compared as a
  // list.
  ball.AddComponent<PoolRecorder>().tag = "Late";
  InstantiatorUtils::Destroy(ball);
  Create();
  for (const std::string& call : PoolRecorder::calls()) {
    EXPECT_EQ(call.find("Late.init"), std::string::npos);
    EXPECT_EQ(call.find("Late.reset"), std::string::npos);
  }
}

TEST_F(ObjectPoolTest, ReturnAllToPoolTakesEveryInstanceBack) {
  for (int i = 0; i < 4; ++i) Create();
  // Releasing takes instances off the very list this works through, so all four must be reached
  // while it shrinks.
  pool->ReturnAllToPool();
  EXPECT_TRUE(pool->activeFromPool.empty());
  EXPECT_EQ(pool->pool.size(), 4u);
  EXPECT_EQ(container->childCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(container->GetChild(i).activeSelf());
}

// An instance destroyed by someone else is no longer out: it is not counted and the clean-up
// neither logs it nor trips over it, whether it ever became active or not.
TEST_F(ObjectPoolTest, AnInstanceDestroyedElsewhereLeavesTheHandedOutList) {
  struct Case {
    bool parentActive;
    int countBeforeCleanup;  // one that never became active is only found at the clean-up
  };
  for (Case c : {Case{true, 1}, Case{false, 2}}) {
    engine::GameObject& parent = Make("Parent");
    parent.SetActive(c.parentActive);
    engine::GameObject& kept = Create(&parent);
    engine::GameObject& gone = Create(&parent);
    engine::DestroyImmediate(gone);
    // Two were handed out. An instance that was active leaves the list when it is destroyed,
    // giving 1; one under an inactive parent is still counted, giving 2.
    EXPECT_EQ(pool->MaxInstanceCount(), c.countBeforeCleanup) << c.parentActive;
    engine::LogCapture log;
    pool->Cleanup();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << c.parentActive;
    EXPECT_TRUE(pool->activeFromPool.empty());
    // Just `kept` has gone back to the pool; the destroyed instance is dropped from the count.
    EXPECT_EQ(pool->MaxInstanceCount(), 1);
    // This also takes `kept` out of the pool, so it can be destroyed and the next row starts from
    // zero.
    EXPECT_EQ(pool->GetFromPool(), &kept);
    engine::DestroyImmediate(kept);
    engine::DestroyImmediate(parent);
  }
}

TEST_F(ObjectPoolTest, HandedOutInstancesLeaveInAnyOrder) {
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 5; ++i) made.push_back(&Create());
  // One from the middle, then the last, then the first, so removal does not depend on the order of
  // creation.
  for (int i : {1, 4, 0}) pool->Destroy(made[static_cast<std::size_t>(i)]);
  EXPECT_EQ(pool->activeFromPool.size(), 2u);
  // The failed release changes nothing: the two instances still out are released normally below.
  EXPECT_THROW(pool->Destroy(made[4]), std::out_of_range) << "released already";
  for (int i : {2, 3}) pool->Destroy(made[static_cast<std::size_t>(i)]);
  EXPECT_TRUE(pool->activeFromPool.empty());
  EXPECT_EQ(pool->MaxInstanceCount(), 5);
}

TEST_F(ObjectPoolTest, FailuresLeaveThePoolUnchanged) {
  pool->FillPool(1);
  engine::GameObject& ball = Create();
  engine::GameObject& stranger = Make("Stranger");
  // An object the pool did not hand out is refused by exception, whereas null is logged and
  // ignored below.
  EXPECT_THROW(pool->Destroy(&stranger), std::out_of_range);
  EXPECT_EQ(pool->activeFromPool.size(), 1u);
  {
    engine::LogCapture log;
    pool->Destroy(nullptr);
    pool->ReturnToPool(nullptr);
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),
                ElementsAre("Can't deactivate obj 'null' beacuse it doesn't exist",
                            "Can't return object 'null' to pool beacuse it doesn't exist"));
  }
  EXPECT_EQ(pool->activeFromPool.size(), 1u);

  // A second release of the same object finds no instantiator and fails.
  InstantiatorUtils::Destroy(ball);
  // std::out_of_range is not a std::runtime_error, so this check also shows that the call fails
  // before it reaches the pool's own lookup.
  EXPECT_THROW(InstantiatorUtils::Destroy(ball), std::runtime_error);
  EXPECT_EQ(pool->pool.size(), 1u);
  EXPECT_THROW(InstantiatorUtils::Destroy(stranger), std::runtime_error);
}

TEST_F(ObjectPoolTest, PoolWithoutTemplateMakesNothingAndCreateFails) {
  auto empty = std::make_shared<ObjectPoolInstantiator>();
  // Filling without a template does nothing and throws nothing; Create has to return an object, so
  // it throws.
  empty->FillPool(2);
  EXPECT_EQ(empty->MaxInstanceCount(), 0);
  EXPECT_THROW(empty->Create(nullptr, glm::vec3(0), glm::quat(1, 0, 0, 0)), std::runtime_error);
  EXPECT_EQ(empty->MaxInstanceCount(), 0);
}

TEST_F(ObjectPoolTest, TraceLinesWithDebugOn) {
  pool->debug = true;
  engine::LogCapture log;
  pool->FillPool(1);
  // Create runs first and takes the instance just filled in, so the trace shows one object going
  // through all three steps.
  InstantiatorUtils::Destroy(Create());
  EXPECT_THAT(log.Texts(engine::LogLevel::Info),
              ElementsAre("Added object to pool: 'Ball 0'", "Activate pool obj 'Ball 0'",
                          "Deactivate 'Ball 0' back to pool"));
}

}  // namespace
}  // namespace kestrune
