/*
 * Exercises CharacterSpawnUtils::Spawn, which reads an instantiator, a target group and a
 * character kind from a spawner object and places the new characters under the group. The tests
 * cover the order of the results, the per-kind initialiser table, the redirected settings and the
 * spawns that must be refused with nothing made. The last two cover the system that refreshes the
 * spawners' instantiator references from the manager. Tests that change the initialiser table, or
 * swap the fixture's instantiator for a stub, put the former values back before they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/entity/character_representation.h"
#include "characters/spawning/character_kind_initialisers.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/system/system_group.h"
#include "tests/characters/character_fixture.h"
#include "tests/support/refusals.h"

namespace kestrune {
namespace {

using engine::GameObject;

// Adds one empty character group to the base fixture; the spawners of a test all target it.
class CharacterSpawn : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    groupObject = &Make("Group");
    group = &groupObject->AddComponent<CharacterGroup>();
  }

  // A complete spawner of the given kind using the walk/run instantiator.
  GameObject& MakeSpawner(CharacterRepresentationType type = CharacterRepresentationType::WalkRun) {
    // Each call makes a new object with the same name and the same group, so child counts add up
    // over the spawners of a test. The reference starts at the walk/run instantiator whatever the
    // type is; it takes running frames to point it at the instantiator of its kind.
    GameObject& spawner = Make("Spawner");
    spawner.AddComponent<SpawnInstantiatorReference>().instantiatorObject = &instantiator->gameObject();
    spawner.AddComponent<SpawnGroupTarget>().targetGroupObject = groupObject;
    spawner.AddComponent<CharacterRepresentationTypeComponent>().type = type;
    return spawner;
  }

  // Makes an instantiator besides the fixture's own, so that a test can tell which of the two made
  // an object.
  InstantiatorComponent& MakeInstantiator(const char* name) {
    GameObject& object = Make(name);
    object.AddComponent<PoolInstantiatorComponent>();
    auto& made = object.AddComponent<InstantiatorComponent>();
    made.template_.asset = engine::Resources::Load<engine::Template>("templates/character.json");
    return made;
  }

  // The instantiator a made object records as its maker. The object holds it weakly, so the result
  // is null once that instantiator is gone.
  static std::shared_ptr<IInstantiator> MakerOf(const GameObject& object) {
    return object.GetComponent<InstantiatorReference>()->instantiator.lock();
  }

  // Both are set again in SetUp for each test; the group component sits on this object.
  GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
};

TEST_F(CharacterSpawn, MakesOnePerPointInOrderUnderTheGroup) {
  GameObject& spawner = MakeSpawner();
  FastList<GameObject*> output(1);
  const glm::vec2 points[] = {{1, 2}, {-3, 4}, {5, -6}};
  CharacterSpawnUtils::Spawn(spawner, points, &output);
  // The sizes are asserted because the loop below indexes both lists up to 2 and must not run on
  // shorter ones.
  ASSERT_EQ(output.Count(), 3);
  ASSERT_EQ(group->groupObjects.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(output[i]->parent(), groupObject) << i;
    EXPECT_EQ(output[i]->transform().position(), glm::vec3(points[i], 0.0f)) << i;
    EXPECT_EQ(&group->groupObjects[i]->gameObject(), output[i]) << i;
    // Each character refers back to the instantiator that made it, the one its spawner pointed at.
    EXPECT_EQ(MakerOf(*output[i]), instantiator->instantiator) << i;
  }

  GameObject& single = CharacterSpawnUtils::Spawn(spawner, glm::vec2(7, 8));
  // The single-point overload leaves its object in the shared tempList, replacing what an earlier
  // call put there.
  EXPECT_EQ(CharacterSpawnUtils::tempList.Count(), 1);
  EXPECT_EQ(single.transform().position(), glm::vec3(7, 8, 0));
  // The group keeps the three earlier members and gains one: 3 + 1 = 4.
  EXPECT_EQ(group->groupObjects.size(), 4u);
}

// A kind's entry in the initialiser table gets the new objects and the settings object; a kind
// whose entry is empty leaves them as made.
TEST_F(CharacterSpawn, CallsTheInitialiserOfItsKindFromTheTable) {
  // Static so that the initialiser below can reach it without a capture. It therefore outlives the
  // test and has to be cleared for a repeated run.
  static std::vector<std::pair<int, GameObject*>> calls;
  calls.clear();
  // The table is shared by the whole process, so the entries this test replaces are kept to be put
  // back.
  const auto previousDive = CharacterKindInitialisers::Get(CharacterRepresentationType::Dive);
  const auto previousClap = CharacterKindInitialisers::Get(CharacterRepresentationType::Clap);
  CharacterKindInitialisers::Set(CharacterRepresentationType::Dive,
                                 [](FastList<GameObject*>& objects, GameObject& settingsObj) {
                                   calls.emplace_back(objects.Count(), &settingsObj);
                                 });
  GameObject& diver = MakeSpawner(CharacterRepresentationType::Dive);
  const glm::vec2 points[] = {{1, 2}, {3, 4}};
  CharacterSpawnUtils::Spawn(diver, points);
  GameObject& clapper = MakeSpawner(CharacterRepresentationType::Clap);
  // With an empty entry the spawn must still succeed, and it must add nothing to the recorded
  // calls.
  CharacterKindInitialisers::Set(CharacterRepresentationType::Clap, nullptr);
  CharacterSpawnUtils::Spawn(clapper, points);
  // Restored before the first assertion that can leave the test early, so a failure does not carry
  // the changed table into later tests.
  CharacterKindInitialisers::Set(CharacterRepresentationType::Dive, previousDive);
  CharacterKindInitialisers::Set(CharacterRepresentationType::Clap, previousClap);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 2);
  // The spawner has no settings reference, so it serves as its own settings object.
  EXPECT_EQ(calls[0].second, &diver);
  EXPECT_NE(CharacterKindInitialisers::Get(CharacterRepresentationType::WalkRun), nullptr);
  // Reading a kind outside the table, here 99, gives an empty entry, while setting one, here -1,
  // throws.
  EXPECT_EQ(CharacterKindInitialisers::Get(static_cast<CharacterRepresentationType>(99)), nullptr);
  EXPECT_THROW(CharacterKindInitialisers::Set(static_cast<CharacterRepresentationType>(-1), nullptr),
               std::out_of_range);
}

TEST_F(CharacterSpawn, EmptyPositionsEmptyTheOutputAndMakeNothing) {
  GameObject& spawner = MakeSpawner();
  // Gives the spawn a setting to apply, so the test also shows that applying it to an empty batch
  // logs nothing.
  spawner.AddComponent<CharacterSpawnSetting_SetInactive>();
  FastList<GameObject*> output(4);
  output.Add(groupObject);  // stale content from an earlier call
  engine::LogCapture log;
  CharacterSpawnUtils::Spawn(spawner, {}, &output);
  EXPECT_EQ(output.Count(), 0);
  EXPECT_EQ(groupObject->childCount(), 0);
  EXPECT_EQ(instantiator->instantiator->MaxInstanceCount(), 0);
  EXPECT_EQ(log.lines().size(), 0u);
}

// Once a spawner refers to a settings object, only that object is read: a SetInactive on the
// spawner itself no longer counts, as the first case shows.
TEST_F(CharacterSpawn, SettingsReferenceRedirectsSetInactive) {
  struct Case {
    bool onSpawner, onReferenced;
    bool expectActive;
  };
  for (const Case c : {Case{true, false, true}, Case{false, true, false}, Case{true, true, false}}) {
    GameObject& spawner = MakeSpawner(CharacterRepresentationType::SqueezePuppet);
    GameObject& other = Make("Settings");
    spawner.AddComponent<CharacterSpawnSettingsReference>().spawnSettingsObject = &other;
    if (c.onSpawner) spawner.AddComponent<CharacterSpawnSetting_SetInactive>();
    if (c.onReferenced) other.AddComponent<CharacterSpawnSetting_SetInactive>();
    GameObject& made = CharacterSpawnUtils::Spawn(spawner, glm::vec2(0, 0));
    // The label prints the two flags as digits, so 10 means set on the spawner only.
    EXPECT_EQ(made.activeSelf(), c.expectActive) << c.onSpawner << c.onReferenced;
  }
  // Without a reference the spawner's own setting takes effect.
  GameObject& direct = MakeSpawner();
  direct.AddComponent<CharacterSpawnSetting_SetInactive>();
  EXPECT_FALSE(CharacterSpawnUtils::Spawn(direct, glm::vec2(0, 0)).activeSelf());
}

// A broken spawner fails before its first object exists, whatever is missing.
TEST_F(CharacterSpawn, BrokenSpawnerFailsWithNothingMade) {
  // Each break, and what the error must name as missing.
  const std::vector<testing::Refusal<std::function<void(GameObject&)>>> breaks = {
      {[](GameObject& s) { DestroyImmediate(*s.GetComponent<SpawnInstantiatorReference>()); }, "SpawnInstantiatorReference"},
      {[](GameObject& s) { DestroyImmediate(*s.GetComponent<SpawnGroupTarget>()); }, "SpawnGroupTarget"},
      {[](GameObject& s) { DestroyImmediate(*s.GetComponent<CharacterRepresentationTypeComponent>()); },
       "CharacterRepresentationTypeComponent"},
      {[](GameObject& s) { s.GetComponent<SpawnInstantiatorReference>()->instantiatorObject = nullptr; }, "instantiatorObject"},
      {[this](GameObject& s) { s.GetComponent<SpawnInstantiatorReference>()->instantiatorObject = groupObject; },
       "InstantiatorComponent"},
      {[](GameObject& s) { s.GetComponent<SpawnGroupTarget>()->targetGroupObject = nullptr; }, "targetGroupObject"},
      {[](GameObject& s) { s.AddComponent<CharacterSpawnSettingsReference>(); }, "spawnSettingsObject"},
  };
  // The first function breaks a fresh spawner and spawns from it, so the breaks do not pile up.
  // The second runs the checks that nothing was made.
  testing::ExpectRefusals(
      breaks,
      [&](const std::function<void(GameObject&)>& breakIt) {
        GameObject& spawner = MakeSpawner();
        breakIt(spawner);
        // Two points, so a check that came only after the first object was made would leave a
        // child behind.
        const glm::vec2 points[] = {{1, 1}, {2, 2}};
        CharacterSpawnUtils::Spawn(spawner, points);
      },
      [&](const auto&, const std::string&) {
        EXPECT_EQ(instantiator->instantiator->MaxInstanceCount(), 0);
        EXPECT_EQ(groupObject->childCount(), 0);
      });
}

// A template whose copies hold a spawner that leads back to the template's own instantiator,
// directly or through another spawner's template, would multiply for ever: refused, none made.
TEST_F(CharacterSpawn, SpawnerCyclesThroughTemplatesAreRefused) {
  // Builds an instantiator whose template is an inactive object with a spawner of innerKind inside
  // it.
  auto makeLoop = [&](const char* name, CharacterRepresentationType innerKind) -> InstantiatorComponent& {
    GameObject& proto = Make(std::string(name) + "Proto");
    proto.SetActive(false);
    GameObject& inner = GameObject::Create("InnerSpawner", proto);
    // Left without an instantiator object, so the inner spawner's kind, looked up through the
    // manager, decides where the chain goes next.
    inner.AddComponent<SpawnInstantiatorReference>();
    inner.AddComponent<CharacterRepresentationTypeComponent>().type = innerKind;
    GameObject& object = Make(name);
    auto& made = object.AddComponent<InstantiatorComponent>();
    made.template_.object = &proto;
    return made;
  };
  using T = CharacterRepresentationType;
  // Copies from walkLoop hold a clap spawner and copies from clapLoop a walk/run one. Which
  // instantiators the manager lists for those two kinds then decides whether the chain closes.
  InstantiatorComponent& walkLoop = makeLoop("WalkLoop", T::Clap);
  InstantiatorComponent& clapLoop = makeLoop("ClapLoop", T::WalkRun);
  const InstantiatorComponent* kidInstantiator = instantiator;
  struct Row {
    const char* name;
    InstantiatorComponent* walkRun;
    InstantiatorComponent* clap;
    bool refused;
  };
  // In the first row clapLoop is the walk/run instantiator, so its inner walk/run spawner leads
  // straight back to it. In the second, walkLoop leads to clapLoop, which leads back to walkLoop.
  // In the third, walkLoop leads to the kid instantiator and the chain stops there.
  const Row rows[] = {
      {"through one spawner", &clapLoop, nullptr, true},
      {"through two spawners", &walkLoop, &clapLoop, true},
      {"a chain that ends", &walkLoop, instantiator, false},
  };
  for (const Row& row : rows) {
    manager->walkRunInstantiator = row.walkRun;
    manager->clapInstantiator = row.clap;
    GameObject& spawner = MakeSpawner();
    // MakeSpawner points at the fixture's instantiator, so the outer spawner has to be moved to
    // the start of the row's chain.
    spawner.GetComponent<SpawnInstantiatorReference>()->instantiatorObject = &row.walkRun->gameObject();
    std::string error;
    try {
      CharacterSpawnUtils::Spawn(spawner, glm::vec2(0, 0));
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Looks for the cycle message alone: the row whose chain ends must not produce it, even if its
    // spawn fails for another reason. The group stays empty in all three rows.
    EXPECT_EQ(error.find("spawns from it again") != std::string::npos, row.refused) << row.name << ": " << error;
    EXPECT_EQ(groupObject->childCount(), 0) << row.name;
  }
  // The cast only removes the const under which the pointer was saved above.
  manager->walkRunInstantiator = const_cast<InstantiatorComponent*>(kidInstantiator);
  manager->clapInstantiator = nullptr;
}

// The live characters of one instantiator have a cap; a spawn past it makes none.
TEST_F(CharacterSpawn, SpawnsPastTheLiveCapAreRefused) {
  // Reports itself as almost full, which tests the cap without making thousands of characters.
  struct Full : IInstantiator {
    GameObject& Create(GameObject*, const glm::vec3&, const glm::quat&) override {
      // A logic_error is not a runtime_error, so the handler below does not catch it and any
      // attempt to create an object fails the test.
      throw std::logic_error("nothing may be made");
    }
    void Destroy(GameObject*) override {}
    void Cleanup() override {}
    // One below the cap: 9999 live characters plus the two requested come to 10001, one more than
    // the 10000 allowed.
    int MaxInstanceCount() const override { return static_cast<int>(CharacterSpawnUtils::kMaxLiveCharacters) - 1; }
  };
  const auto kept = instantiator->instantiator;
  instantiator->instantiator = std::make_shared<Full>();
  GameObject& spawner = MakeSpawner();
  const glm::vec2 points[] = {{1, 1}, {2, 2}};
  try {
    CharacterSpawnUtils::Spawn(spawner, points);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("more than the 10000 allowed"), std::string::npos) << e.what();
  }
  // A spawn of no points adds nothing to the 9999, so it passes and never reaches Create.
  EXPECT_NO_THROW(CharacterSpawnUtils::Spawn(spawner, std::span(points, 0)));
  instantiator->instantiator = kept;
}

// Adds nothing to the fixture; it gives the tests of the reference system a suite name of their
// own.
class SpawnInstantiatorReferenceSys : public CharacterSpawn {};

// Type None has no instantiator: that spawner keeps its reference and is reported once, while
// the spawners after it are still refreshed; a spawner without a type counts as walk/run.
TEST_F(SpawnInstantiatorReferenceSys, ResolvesEachSpawnerOnItsOwn) {
  InstantiatorComponent& puppets = MakeInstantiator("Puppets");
  manager->squeezePuppetInstantiator = &puppets;
  // A plain object without an instantiator, used as a marker: it must survive in the spawner of
  // type None and be replaced in the untyped one.
  GameObject& authored = Make("Authored");
  GameObject& none = MakeSpawner(CharacterRepresentationType::None);
  none.GetComponent<SpawnInstantiatorReference>()->instantiatorObject = &authored;
  GameObject& puppet = MakeSpawner(CharacterRepresentationType::SqueezePuppet);
  // Built by hand because MakeSpawner would add the type component that has to be absent here.
  GameObject& untyped = Make("Untyped");
  untyped.AddComponent<SpawnInstantiatorReference>().instantiatorObject = &authored;

  engine::LogCapture log;
  // Several frames, so that an error logged on every frame would show up as a count of 3 instead
  // of 1.
  RunFrames(3);
  EXPECT_EQ(none.GetComponent<SpawnInstantiatorReference>()->instantiatorObject.get(), &authored);
  EXPECT_EQ(puppet.GetComponent<SpawnInstantiatorReference>()->instantiatorObject.get(), &puppets.gameObject());
  EXPECT_EQ(untyped.GetComponent<SpawnInstantiatorReference>()->instantiatorObject.get(), &instantiator->gameObject());
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "type None")) << log.Texts(engine::LogLevel::Error)[0];

  // The puppet spawner now makes puppets, with no kind initialiser.
  GameObject& made = CharacterSpawnUtils::Spawn(puppet, glm::vec2(1, 0));
  // Shows that Spawn follows the refreshed reference, since MakeSpawner had pointed this spawner
  // at the walk/run instantiator.
  EXPECT_EQ(MakerOf(made), puppets.instantiator);
}

TEST_F(SpawnInstantiatorReferenceSys, RunsInTheFrameAndAtSceneSetUp) {
  // The cast to a reference throws if the named system is not an UpdateSystemGroup, so no null
  // check is needed.
  auto& update = dynamic_cast<UpdateSystemGroup&>(pool().GetOrCreateSystem("UpdateSystems"));
  auto& setup = dynamic_cast<UpdateSystemGroup&>(pool().GetOrCreateSystem("SetupSceneSystems"));
  // Asserted first because the entries are dereferenced below.
  ASSERT_NE(update.EntryAt(117), nullptr);
  ASSERT_NE(setup.EntryAt(12), nullptr);
  // Comparing pointers shows that both groups run one and the same system object, not two of the
  // same type.
  EXPECT_EQ(update.EntryAt(117)->system, setup.EntryAt(12)->system);
  EXPECT_EQ(update.EntryAt(117)->system->name(), "SpawnInstantiatorReference+Sys");
}

}  // namespace
}  // namespace kestrune
