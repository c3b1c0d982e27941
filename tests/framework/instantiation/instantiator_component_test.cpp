/*
 * Checks how the spawner component gets its instantiator from the kind component beside it, and
 * what reaches that instantiator from its fields. The first frame after a spawner is made builds
 * the instantiator from the fields and fills the pool, so the tests set the fields, run a frame
 * and then create objects. Later frames must not rebuild or refill. The last tests load scenes
 * from files, where templates that contain their own spawner and oversized pools are refused with
 * the object and field named.
 */
#include "framework/instantiation/instantiator_component.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/fill_pool.h"
#include "framework/instantiation/instantiator_utils.h"
#include "tests/support/refusals.h"
#include "tests/support/systems_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

class InstantiatorComponentTest : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems();
    source = &Make("Template");
    source->SetActive(false);
  }

  // An object with an InstantiatorComponent cloning `source`, plus the given kind components.
  template <class... Kinds>
  InstantiatorComponent& MakeSpawner(const std::string& name) {
    // The fields have to be filled in before the next frame, because the instantiator takes its
    // values from them when it is built.
    engine::GameObject& object = Make(name);
    auto& component = object.AddComponent<InstantiatorComponent>();
    component.template_.object = source;
    component.objectName = name;
    (object.AddComponent<Kinds>(), ...);
    return component;
  }

  engine::GameObject* source = nullptr;
};

TEST_F(InstantiatorComponentTest, PoolIsBuiltAndFilledInTheSameFrame) {
  struct Case {
    bool editor;
    int expected;
  };
  // `poolSize` applies in the player and `poolSizeEditor` in the editor, hence 3 and 1 for the
  // same component values. The first spawner stays in the scene during the second round.
  for (Case c : {Case{false, 3}, Case{true, 1}}) {
    engine::Device::info().isEditor = c.editor;
    auto& spawner = MakeSpawner<PoolInstantiatorComponent>(c.editor ? "Editor" : "Player");
    auto& fill = spawner.gameObject().AddComponent<FillPool>();
    fill.poolSize = 3;
    fill.poolSizeEditor = 1;
    // Building and filling both have to happen in this frame, the build first, since the fill
    // needs a pool to put the instances in.
    RunFrames(1);
    auto* kind = spawner.GetComponent<PoolInstantiatorComponent>();
    ASSERT_TRUE(kind->poolInstantiator);
    EXPECT_EQ(spawner.instantiator, kind->poolInstantiator);
    EXPECT_EQ(kind->poolInstantiator->MaxInstanceCount(), c.expected);
    EXPECT_EQ(spawner.gameObject().childCount(), c.expected) << "the pool waits under its own object";
    EXPECT_TRUE(fill.wasFilled);
    // A second fill would bring the counts to 6 and 2.
    RunFrames(1);
    EXPECT_EQ(spawner.currentPoolSize, c.expected) << "filled once only";
  }
}

TEST_F(InstantiatorComponentTest, WithBothKindsTheBasicOneCreates) {
  auto& spawner = MakeSpawner<PoolInstantiatorComponent, BasicInstantiatorComponent>("Both");
  spawner.gameObject().AddComponent<FillPool>().poolSize = 2;
  RunFrames(1);
  EXPECT_EQ(spawner.instantiator, spawner.GetComponent<BasicInstantiatorComponent>()->basicInstantiator);
  // The unused pool is still built and filled, although the spawner creates through the basic
  // instantiator.
  EXPECT_EQ(spawner.GetComponent<PoolInstantiatorComponent>()->poolInstantiator->MaxInstanceCount(), 2);
  engine::GameObject& made = InstantiatorUtils::Create(spawner, nullptr, glm::vec3(4, 0, 0));
  // The number starts at 0 even though the pool has already made two instances, so the two kinds
  // count separately.
  EXPECT_EQ(made.name(), "Both 0");
  EXPECT_TRUE(made.activeSelf());
  EXPECT_EQ(made.parent(), nullptr);
  EXPECT_EQ(spawner.gameObject().childCount(), 2) << "nobody draws from the pool";

  // The basic kind asks the engine, which destroys at the end of the frame.
  engine::Handle<engine::GameObject> handle(&made);
  InstantiatorUtils::Destroy(made);
  // The count drops at the release, before the object itself is gone.
  EXPECT_EQ(spawner.instantiator->MaxInstanceCount(), 0);
  RunFrames(1);
  EXPECT_FALSE(handle);
}

TEST_F(InstantiatorComponentTest, WithoutAKindItWarnsOnceAndCountsNothing) {
  auto& spawner = MakeSpawner<>("NoKind");
  engine::LogCapture log;
  // Three frames, so that a warning repeated per frame would be caught.
  RunFrames(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(spawner.currentPoolSize, 0);
  EXPECT_FALSE(spawner.instantiator);
  // Creating through a spawner without an instantiator throws instead of returning nothing.
  EXPECT_THROW(InstantiatorUtils::Create(spawner, nullptr), std::runtime_error);
}

TEST_F(InstantiatorComponentTest, LaterFieldChangesDoNotReachTheInstantiator) {
  auto& spawner = MakeSpawner<BasicInstantiatorComponent>("First");
  RunFrames(1);
  // The name was taken when the instantiator was built in the first frame, so this one has no
  // effect.
  spawner.objectName = "Second";
  RunFrames(1);
  EXPECT_EQ(InstantiatorUtils::Create(spawner, nullptr).name(), "First 0");
}

TEST_F(InstantiatorComponentTest, TemplatesComeFromFilesOrSceneObjects) {
  engine::Resources::SetRoot(KESTRUNE_TEST_DATA_DIR);
  // Loaded beside the test's own scene, whose systems then build these spawners in the next frame.
  engine::Scene& loaded = engine::SceneFile::Load("scenes/spawners.json", /*additive=*/true);
  RunFrames(1);
  auto* fromFile = loaded.GetRoot(0).GetComponent<InstantiatorComponent>();
  auto* fromObject = loaded.GetRoot(1).GetComponent<InstantiatorComponent>();
  EXPECT_EQ(fromFile->instantiator->MaxInstanceCount(), 2);
  engine::GameObject& ball = InstantiatorUtils::Create(*fromFile, nullptr);
  // The pool holds two instances and hands out the last one made, so number 1 comes before number
  // 0.
  EXPECT_EQ(ball.name(), "Ball 1");
  // The instance carries the component that a later mark for destruction uses.
  EXPECT_NE(ball.GetComponent<DestroyState>(), nullptr);
  // A count from 0 here shows that the two spawners number their instances separately.
  EXPECT_EQ(InstantiatorUtils::Create(*fromObject, nullptr).name(), "Leaf 0");
}

// An instantiator whose template holds it would copy itself into itself.
TEST_F(InstantiatorComponentTest, TemplateHoldingItsOwnInstantiatorIsRefused) {
  testing::TempFolder folder;
  // Opening a file for writing does not create its folder.
  std::filesystem::create_directories(folder.path() / "scenes");
  engine::Resources::SetRoot(folder.path());
  // The first scene names the spawner's own object as the template, the second an object two
  // levels above it. The second message gives the whole path from the template down, so the loop
  // can be found in a deep scene.
  const testing::Refusal<> cases[] = {
      {R"({"objects": [ {"id": 1, "name": "Self", "active": false, "components": [
           {"type": "InstantiatorComponent", "template": {"ref": 1}}, {"type": "BasicInstantiatorComponent"} ]} ]})",
       "object 'Self' (id 1): component 'InstantiatorComponent': field 'template': the template is the instantiator's own object"},
      {R"({"objects": [ {"id": 1, "name": "Parent", "active": false, "children": [ {"name": "Below", "children": [
           {"id": 3, "name": "Spawner", "components": [ {"type": "InstantiatorComponent", "template": {"ref": 1}},
                                                        {"type": "PoolInstantiatorComponent"} ]} ]} ]} ]})",
       "object 'Spawner' (id 3): component 'InstantiatorComponent': field 'template': the template holds the "
       "instantiator's object: 'Parent' > 'Below' > 'Spawner'"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& json) {
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the load reads it.
    std::ofstream(folder.path() / "scenes/cycle.json") << json;
    engine::SceneFile::Load("scenes/cycle.json", /*additive=*/true);
  });
}

// A size far beyond the limit must neither fill nor grow memory: from a file it is refused with the
// field named, set in code it is reported once and nothing is made.
TEST_F(InstantiatorComponentTest, PoolSizesAboveTheLimitAreRefused) {
  kestrune::testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  engine::Resources::SetRoot(folder.path());
  const testing::Refusal<> sizes[] = {
      {"poolSize", "object 'Spawner': component 'FillPool': field 'poolSize'"},
      {"poolSizeEditor", "object 'Spawner': component 'FillPool': field 'poolSizeEditor'"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(sizes, [&](const std::string& field) {
    // Doubled braces come out as single ones; the one plain pair takes the field name. The number
    // is the largest 32-bit int, so it can be read as an int and it is the limit that refuses it.
    std::ofstream(folder.path() / "scenes/huge.json") << fmt::format(
        R"({{"objects": [ {{"name": "Spawner", "components": [ {{"type": "FillPool", "{}": 2147483647}} ]}} ]}})",
        field);
    engine::SceneFile::Load("scenes/huge.json", /*additive=*/true);
  });

  auto& spawner = MakeSpawner<PoolInstantiatorComponent>("Huge");
  // Set in code, this value does not pass the scene file's check, so the system has to refuse it
  // when it fills.
  spawner.gameObject().AddComponent<FillPool>().poolSize = 2147483647;
  engine::LogCapture log;
  // The second frame shows that the refused fill is not reported again.
  RunFrames(2);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"FillPool+Sys: FillPool on 'Huge': poolSize 2147483647 is above the limit of 10000"}));
  EXPECT_EQ(spawner.currentPoolSize, 0);
  // The pool checks the limit itself too, here with 10001, the smallest size above it.
  EXPECT_THROW(spawner.GetComponent<PoolInstantiatorComponent>()->poolInstantiator->FillPool(FillPool::kMaxPoolSize + 1),
               std::invalid_argument);
  // Neither refusal leaves a partly filled pool behind.
  EXPECT_EQ(spawner.gameObject().childCount(), 0);
}

}  // namespace
}  // namespace kestrune
