#include <gtest/gtest.h>

#include <vector>

#include "animation_sound/sound/audio_atmo_selector.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/spawning/spawn_components.h"
#include "engine/platform/log.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "scenes/flow/enter_scene_nodes.h"
#include "scenes/flow/leave_scene_nodes.h"
#include "scenes/flow/scenes_systems.h"
#include "scenes/values/action_state.h"
#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {
namespace {

// The enter and leave groups as the scene chain runs them, with sound through the loopback device.
class SceneNodesTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // The enter and leave groups are made on first use, so they find these systems.
    RegisterScenesSystems(*registry_);
    mixer = std::make_shared<engine::AudioMixer>();
    effects = &mixer->AddGroup("Effects");
    mixer->AddSnapshot("Loud").levels = {{effects, 1}};
    mixer->AddSnapshot("Quiet").levels = {{effects, 0.2f}};
  }
  void Run(const char* group) { dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem(group)).OnUpdate(); }
  MixerSnapshotRef Snapshot(const char* name) const { return {mixer, mixer->FindSnapshot(name)}; }

  std::shared_ptr<engine::AudioMixer> mixer;
  engine::AudioMixerGroup* effects = nullptr;
};

// Each enter node acts every time its group runs: objects switched, counts set, the mix moved,
// the atmosphere held and faded in, a sound started.
TEST_F(SceneNodesTest, EnterNodesActOnEveryEntry) {
  engine::GameObject& scene = Make("Scene");
  engine::GameObject& target = Make("Target");
  auto& active = scene.AddComponent<EnterScene_SetObjectActiveState>();
  active.targetObject = &target;
  auto& spawner = Make("Spawner").AddComponent<SpawnCount>();
  auto& count = scene.AddComponent<EnterScene_SetSpawnCount>();
  count.spawnCount = &spawner;
  count.count = 7;
  auto& snapshot = scene.AddComponent<EnterScene_SetMixerSnapshot>();
  snapshot.mixerSnapshot = Snapshot("Quiet");
  snapshot.transitionTime = 0;
  auto& atmo = scene.AddComponent<EnterScene_SetAtmo>();
  atmo.sound = {Def(2, /*loop=*/true), "atmo.json"};
  auto& selector = managerObject->AddComponent<AudioAtmoSelector>();
  auto& play = scene.AddComponent<EnterScene_PlaySound>();
  play.sound = {Def(1), "enter.json"};

  for (int entry = 0; entry < 2; ++entry) {
    target.SetActive(true);
    spawner.count = 0;
    effects->volume = 1;
    Run("EnterSceneSystems");
    EXPECT_FALSE(target.activeSelf()) << entry;
    EXPECT_EQ(spawner.count, 7) << entry;
    mixer->Update(0.01f);
    EXPECT_NEAR(effects->volume, 0.2f, 1e-6f) << entry;
    ASSERT_EQ(selector.instances.size(), 1u) << "one held loop per definition, however often entered";
    EXPECT_TRUE(selector.instances[0].instance.get()) << entry;
  }
  Frames(20);
  EXPECT_GT(Level(0.1, 0.2), 0.01f) << "the enter sound and the atmosphere are heard";
}

TEST_F(SceneNodesTest, EnterMixerNodesWithoutSnapshotsDoNothingOrBlend) {
  engine::GameObject& scene = Make("Scene");
  scene.AddComponent<EnterScene_SetMixerSnapshot>();  // no snapshot: nothing happens
  auto& blend = scene.AddComponent<EnterScene_SetMixerSnapshots>();
  blend.mixerSnapshots1 = Snapshot("Loud");
  blend.mixerSnapshots2 = Snapshot("Quiet");
  blend.lerp = 0.5f;
  effects->volume = 0;
  Run("EnterSceneSystems");
  mixer->Update(0.01f);
  EXPECT_NEAR(effects->volume, 0.6f, 1e-6f);
}

// The entry request puts an action into Requested whatever it was doing, a running one too; a
// target without an ActionState is an error naming the node.
TEST_F(SceneNodesTest, EnterRequestActionRequestsWhateverTheState) {
  using S = ActionState::State;
  engine::GameObject& scene = Make("Scene");
  std::vector<ActionState*> actions;
  for (const S state : {S::Idle, S::Requested, S::Running}) {
    engine::GameObject& action = Make("Action");
    actions.push_back(&action.AddComponent<ActionState>());
    actions.back()->state = state;
    scene.AddComponent<EnterScene_RequestAction>().targetObject = &action;
  }
  Run("EnterSceneSystems");
  for (const ActionState* action : actions) EXPECT_EQ(action->state, S::Requested);

  Make("Broken").AddComponent<EnterScene_RequestAction>().targetObject = &Make("NoAction");
  engine::LogCapture log;
  Run("EnterSceneSystems");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EnterScene_RequestAction on 'Broken': targetObject 'NoAction' has no ActionState"));
}

// Every slot of the group, filled or not and the main slot among them, becomes due one second
// after entry; a node without its group or refiller names the missing field.
TEST_F(SceneNodesTest, EnterFallSceneMakesEverySlotDueInOneSecond) {
  engine::GameObject& shelf = Make("Shelf");
  std::vector<Slot*> slots;
  for (int i = 0; i < 3; ++i) slots.push_back(&engine::GameObject::Create("Slot", shelf).AddComponent<Slot>());
  slots[1]->content = &Make("Kid");
  auto& group = shelf.AddComponent<SlotGroup>();
  group.spawnSlots = {slots[0], slots[1], slots[2]};
  auto& refiller = Make("Refiller").AddComponent<FallSlotRefillSpawner>();
  refiller.slotFallDelay = 4;
  auto& node = Make("Scene").AddComponent<EnterScene_CreateOneToManyFallScene>();
  node.slotGroup = &group;
  node.slotRefiller = &refiller;
  node.mainSlot = slots[2];
  for (int entry = 0; entry < 2; ++entry) {
    for (Slot* slot : slots) slot->timeSinceLastActivity = 0.5f;
    Run("EnterSceneSystems");
    for (const Slot* slot : slots) EXPECT_EQ(slot->timeSinceLastActivity, 3) << entry;
  }

  node.slotRefiller = nullptr;
  engine::LogCapture log;
  Run("EnterSceneSystems");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EnterScene_CreateOneToManyFallScene on 'Scene' has no slotRefiller"));
  node.slotGroup = nullptr;
  log.Clear();
  Run("EnterSceneSystems");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EnterScene_CreateOneToManyFallScene on 'Scene' has no slotGroup"));
}

// Pooled children go back to their pool, plain ones are destroyed; the group object stays. A
// leave sound plays on after its scene is switched off.
TEST_F(SceneNodesTest, LeaveNodesClearTheGroupAndLetTheirSoundPlayOn) {
  engine::GameObject& templateObject = Make("KidTemplate");
  templateObject.SetActive(false);
  engine::GameObject& container = Make("Pool");
  auto pooled = std::make_shared<ObjectPoolInstantiator>();
  pooled->SetTemplate({{}, &templateObject});
  pooled->containerTransform = &container;
  pooled->objectName = "kid";

  engine::GameObject& scene = Make("Scene");
  engine::GameObject& group = Make("Group");
  group.SetParent(&scene);
  group.AddComponent<LeaveScene_DestroyGroupCharacters>();
  for (int i = 0; i < 2; ++i) pooled->Create(&group, glm::vec3(0), glm::quat(1, 0, 0, 0)).SetActive(true);
  engine::Handle<engine::GameObject> plain = &Make("Plain");
  plain->SetParent(&group);
  auto& sound = scene.AddComponent<LeaveScene_PlaySound>();
  sound.sound = {Def(1), "leave.json"};

  Run("LeaveSceneSystems");
  RunFrames(1, kFrame);  // destruction happens at the end of the frame
  EXPECT_EQ(group.childCount(), 0);
  EXPECT_FALSE(plain.get());
  EXPECT_EQ(container.childCount(), 2) << "both kids are back in their pool";
  EXPECT_TRUE(group.activeSelf());

  scene.SetActive(false);
  Frames(10);
  EXPECT_GT(Level(0.02, 0.1), 0.05f) << "the leave sound outlives its scene's switching off";
}

}  // namespace
}  // namespace kestrune::testing
