/*
 * Checks how scene JSON turns into character components: which values land in which fields, and
 * which texts are refused with what message. A test writes its JSON to one fixed path, loads the
 * scene by that path and reads the components back, or sends a table of bad snippets through the
 * same write and load and looks for the field's name in the error. Object references, looks and
 * gaits are compared by address, so the tests also pin that loading yields the shared object and
 * not a copy. Component types must be registered and the kid content linked before a load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "characters/bounds/character_group_wrap.h"
#include "characters/bounds/directional_character_group_end_reached.h"
#include "characters/bounds/out_of_bounds_time.h"
#include "characters/bounds/reset_to_position_at_bounds.h"
#include "characters/bounds/wrap_at_external_bounds.h"
#include "characters/characters_systems.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/movement_overrides.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/slots/spawn_character_in_slots_setup.h"
#include "characters/spawning/character_spawn_look.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/render/texture.h"
#include "tests/characters/kid_content.h"
#include "tests/characters/movement/gait_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

// Adds to the scene file fixture what these scenes name: the character component types and the
// kid's files.
class CharactersSceneFile : public testing::SceneFileFixture {
 protected:
  // The base set-up goes first, ahead of the use of its folder. Registration comes before any test
  // body because the scenes refer to component types by their names as strings.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterCharactersComponents();
    testing::LinkKidContent(folder.path());
  }
  // Fixes the path, so a later call replaces the scene text of an earlier one and each load reads
  // the latest. This one-argument form hides the base class's Write inside the tests, which is why
  // the call here is qualified.
  void Write(const std::string& json) { SceneFileFixture::Write(json, "scenes/chars.json"); }
};

// "None" is a mode of its own for the override, so it has to come back as
// CharacterFollowMode::None and not be taken for a missing value.
TEST_F(CharactersSceneFile, LoadsSettingsAndOverridesWithEnumsByName) {
  Write(R"({"objects": [{"id": 1, "name": "Movement", "components": [
      {"type": "CharacterMovementSettings", "followMode": "SyncWithPhysics", "maxTargetDistance": 3},
      {"type": "MovementOverride_MovementMode", "followMode": "None"},
      {"type": "MovementOverride_LookDirExtrapolation", "extrapolationTime": 0.5}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/chars.json");
  engine::GameObject& object = scene.GetRoot(0);
  auto* settings = object.GetComponent<CharacterMovementSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->followMode, CharacterFollowMode::SyncWithPhysics);
  EXPECT_EQ(settings->maxTargetDistance, 3);
  EXPECT_EQ(object.GetComponent<MovementOverride_MovementMode>()->followMode, CharacterFollowMode::None);
  EXPECT_FLOAT_EQ(object.GetComponent<MovementOverride_LookDirExtrapolation>()->extrapolationTime, 0.5f);
}

TEST_F(CharactersSceneFile, RefusesBadValuesNamingTheField) {
  // Each row pairs a component's JSON with text expected in its refusal. Besides unknown names and
  // negative values, the rows hold numbers a float can store but the field won't take: 1e30 is
  // finite, and 1e-45 rounds to the smallest float above zero. The misspelt "stepSequence" shows
  // that an unknown key is an error and isn't skipped, and "doWrapX": 1 that a number doesn't pass
  // for a boolean.
  const testing::Refusal<> cases[] = {
      {R"({"type": "CharacterMovementSettings", "followMode": "Fly"})", "followMode"},
      {R"({"type": "CharacterMovementSettings", "extrapolationTime": -1})", "extrapolationTime"},
      {R"({"type": "MovementOverride_MaxSpeedMultiplier", "maxSpeedMultiplier": 1e30})", "maxSpeedMultiplier"},
      {R"({"type": "MovementOverride_MaxTargetDistance", "maxDistance": -2})", "maxDistance"},
      {R"({"type": "SpawnCount", "count": -1})", "count"},
      {R"({"type": "CharacterSpawnSetting_Reset_Offset", "offset": -3})", "offset"},
      {R"({"type": "CharacterSpawnSetting_Reset_OffsetRandomized", "offsetRange": {"min": 0, "max": 1e30}})",
       "offsetRange"},
      {R"({"type": "CharacterSpawnSetting_Falling_Mode", "mode": "Hover"})", "mode"},
      {R"({"type": "CharacterMovementSettings", "steps": null})", "field 'steps': movement settings can't have null"},
      {R"({"type": "CharacterMovementSettings", "steps": {"stepSequences": [null]}})", "steps.stepSequences[0]"},
      {R"({"type": "CharacterMovementSettings", "steps": {"stepSequence": []}})", "field 'steps.stepSequence': no such field"},
      {R"({"type": "CharacterMovementSettings", "targetLerp": 1e-45})", "targetLerp"},
      {R"({"type": "DestroyOutOfBoundsAfterTime", "time": -1})", "time"},
      {R"({"type": "OutOfBoundsTime", "outOfBoundsTime": -0.5})", "outOfBoundsTime"},
      {R"({"type": "CharacterGroupWrap", "doWrapX": 1})", "doWrapX"},
  };
  // The row's snippet becomes the only component of the only object in an otherwise valid scene,
  // so a refusal can come only from that snippet. The file is written anew for each row before it
  // is loaded.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/chars.json");
  });
}

TEST_F(CharactersSceneFile, LoadsSpawnersAndTheirSettings) {
  // The spawner comes first but refers to objects 2 and 3 further down, so references must resolve
  // even when the target is read after the object that names it.
  Write(R"({"objects": [
      {"id": 1, "name": "Spawner", "components": [
        {"type": "SpawnCount", "count": 3},
        {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": 2}},
        {"type": "SpawnInstantiatorReference", "instantiatorObject": {"ref": 2}},
        {"type": "CharacterSpawnSettingsReference", "spawnSettingsObject": {"ref": 3}}]},
      {"id": 2, "name": "Group"},
      {"id": 3, "name": "Settings", "components": [
        {"type": "CharacterSpawnSetting_SetInactive"},
        {"type": "CharacterSpawnSetting_Falling_Mode", "mode": "Release"},
        {"type": "CharacterSpawnSetting_SetCreatedAsReference", "targetObject": {"ref": 2}},
        {"type": "CharacterSpawnSetting_Reset"},
        {"type": "CharacterSpawnSetting_Reset_ModeOutOfScreen"},
        {"type": "CharacterSpawnSetting_Reset_ModeWithOffset"},
        {"type": "CharacterSpawnSetting_Reset_Offset", "offset": 4},
        {"type": "CharacterSpawnSetting_Reset_OffsetRandomized", "offsetRange": {"min": 1, "max": 2}},
        {"type": "CharacterSpawnSetting_Reset_Angle", "angle": -30},
        {"type": "CharacterSpawnSetting_Reset_AngleFromPos"},
        {"type": "CharacterSpawnSetting_Reset_AngleRandomized", "angleRange": {"min": -5, "max": 5}},
        {"type": "CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset"}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/chars.json");
  // Roots are indexed from 0 in file order, independent of the ids: id 1 is root 0, id 2 is root 1
  // and id 3 is root 2.
  engine::GameObject& spawner = scene.GetRoot(0);
  engine::GameObject& group = scene.GetRoot(1);
  engine::GameObject& settings = scene.GetRoot(2);
  EXPECT_EQ(spawner.GetComponent<SpawnCount>()->count, 3);
  EXPECT_EQ(spawner.GetComponent<SpawnGroupTarget>()->targetGroupObject.get(), &group);
  EXPECT_EQ(spawner.GetComponent<SpawnInstantiatorReference>()->instantiatorObject.get(), &group);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSettingsReference>()->spawnSettingsObject.get(), &settings);
  EXPECT_EQ(settings.GetComponent<CharacterSpawnSetting_Falling_Mode>()->mode, CharacterFallingInHoleMode::Release);
  EXPECT_EQ(settings.GetComponent<CharacterSpawnSetting_SetCreatedAsReference>()->targetObject.get(), &group);
  EXPECT_EQ(settings.GetComponent<CharacterSpawnSetting_Reset_Offset>()->offset, 4);
  EXPECT_EQ(settings.GetComponent<CharacterSpawnSetting_Reset_OffsetRandomized>()->offsetRange, FloatRange(1, 2));
  // A negative angle is valid, unlike a negative offset, which is refused in the table of bad
  // values.
  EXPECT_EQ(settings.GetComponent<CharacterSpawnSetting_Reset_Angle>()->angle, -30);
  EXPECT_EQ(settings.GetComponent<CharacterSpawnSetting_Reset_AngleRandomized>()->angleRange, FloatRange(-5, 5));
  // Several of these settings have no fields to compare, such as
  // CharacterSpawnSetting_SetInactive, so the count stands in for checking them one by one. It
  // must match the twelve entries listed for object 3; adding one to the JSON means raising it
  // here.
  EXPECT_EQ(settings.componentCount(), 12);
}

TEST_F(CharactersSceneFile, LoadsBoundsReactionsAndActions) {
  // Object 1 serves as the target of all the references, including wrapRectangleObject and
  // directionObject, though it holds only the two group components. Loading must therefore accept
  // a reference to an object without asking what components it has.
  Write(R"({"objects": [
      {"id": 1, "name": "Group", "components": [{"type": "CharacterGroup"}, {"type": "CharacterGroupDestroy"}]},
      {"id": 2, "name": "Reactions", "components": [
        {"type": "CharacterGroupWrap", "wrapRectangleObject": {"ref": 1}, "targetGroupObject": {"ref": 1},
         "resetOnWrap": false, "doWrapY": false},
        {"type": "DirectionalCharacterGroupEndReached", "directionObject": {"ref": 1}, "groupObject": {"ref": 1}},
        {"type": "DirectionalCharacterGroupEndReachedChangeGroup", "targetGroupObject": {"ref": 1}}]},
      {"id": 3, "name": "Actions", "components": [
        {"type": "WrapAtExternalBounds", "randomizeY": true},
        {"type": "ResetToPositionAtBounds", "rectangle": {"x": -1, "y": -2, "width": 3, "height": 4}},
        {"type": "DestroyOutOfBoundsAfterTime", "targetGroup": {"ref": 1}, "time": 2.5},
        {"type": "KeepGroupCountDestroyWrappedExceedingMaxCount", "keepGroupCountObject": {"ref": 1}}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/chars.json");
  engine::GameObject& group = scene.GetRoot(0);
  const auto& wrap = *scene.GetRoot(1).GetComponent<CharacterGroupWrap>();
  EXPECT_EQ(wrap.targetGroupObject.get(), &group);
  EXPECT_FALSE(wrap.resetOnWrap);
  // doWrapX is left out of the JSON and must keep its default of true. With doWrapY set to false
  // beside it, a loader that mixed up the two flags would fail here.
  EXPECT_TRUE(wrap.doWrapX);
  EXPECT_FALSE(wrap.doWrapY);
  EXPECT_EQ(scene.GetRoot(1).GetComponent<DirectionalCharacterGroupEndReached>()->directionObject.get(), &group);
  const engine::GameObject& actions = scene.GetRoot(2);
  EXPECT_TRUE(actions.GetComponent<WrapAtExternalBounds>()->randomizeY);
  // Left out as well, but this default is false, the reverse of doWrapX.
  EXPECT_FALSE(actions.GetComponent<WrapAtExternalBounds>()->randomizeX);
  // The four numbers all differ, so swapping position with size, or x with y, would show.
  EXPECT_EQ(actions.GetComponent<ResetToPositionAtBounds>()->rectangle, Rectangle(-1, -2, 3, 4));
  EXPECT_FLOAT_EQ(actions.GetComponent<DestroyOutOfBoundsAfterTime>()->time, 2.5f);
}

TEST_F(CharactersSceneFile, LoadsSlotsAndTheirSpawnersAndRefusesBadDelays) {
  // The seat is a child of the shelf, so the reference to id 2 must find an object below the
  // roots. It also leaves just two roots, which makes the refiller, id 3, root 1. The second
  // target, id 1, has a SlotGroup but no Slot and still loads.
  Write(R"({"objects": [
      {"id": 1, "name": "Shelf", "components": [{"type": "SlotGroup"}], "children": [
        {"id": 2, "name": "Seat", "components": [{"type": "Slot", "isOpen": false, "timeSinceLastActivity": 2}]}]},
      {"id": 3, "name": "Refiller", "components": [
        {"type": "FallSlotRefillSpawner", "slotGroupObject": {"ref": 1}, "globalFallDelay": 0.5, "slotFallDelay": 2,
         "lastSpawn": -1},
        {"type": "SpawnCharacterInSlots_Setup", "targetSlots": [{"ref": 2}, {"ref": 1}]}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/chars.json");
  engine::GameObject& shelf = scene.GetRoot(0);
  const Slot& seat = *shelf.GetChild(0).GetComponent<Slot>();
  EXPECT_FALSE(seat.isOpen);
  EXPECT_EQ(seat.timeSinceLastActivity, 2);
  EXPECT_NE(shelf.GetComponent<SlotGroup>(), nullptr);
  engine::GameObject& refiller = scene.GetRoot(1);
  const auto& refill = *refiller.GetComponent<FallSlotRefillSpawner>();
  EXPECT_EQ(refill.slotGroupObject.get(), &shelf);
  EXPECT_EQ(refill.globalFallDelay, 0.5f);
  EXPECT_EQ(refill.slotFallDelay, 2);
  // A negative lastSpawn is valid, while the two delays beside it refuse negative values. In the
  // table below lastSpawn is refused only for being a string.
  EXPECT_EQ(refill.lastSpawn, -1);
  const auto& targets = refiller.GetComponent<SpawnCharacterInSlots_Setup>()->targetSlots;
  ASSERT_EQ(targets.size(), 2u);
  // The list keeps the file's order, {2, 1}, and isn't sorted by id: the seat comes first.
  EXPECT_EQ(targets[0].get(), &shelf.GetChild(0));

  // In the last row id 9 belongs to no object, as the scene built around the snippet has a single
  // object without an id. A dangling reference inside a list must be refused and not left empty.
  const testing::Refusal<> cases[] = {
      {R"({"type": "FallSlotRefillSpawner", "globalFallDelay": -1})", "globalFallDelay"},
      {R"({"type": "FallSlotRefillSpawner", "slotFallDelay": 1e30})", "slotFallDelay"},
      {R"({"type": "FallSlotRefillSpawner", "lastSpawn": "soon"})", "lastSpawn"},
      {R"({"type": "Slot", "timeSinceLastActivity": -0.5})", "timeSinceLastActivity"},
      {R"({"type": "Slot", "isOpen": 1})", "isOpen"},
      {R"({"type": "SpawnCharacterInSlots_Setup", "targetSlots": [{"ref": 9}]})", "targetSlots"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/chars.json");
  });
}

TEST_F(CharactersSceneFile, LoadsLooksAndRefusesBadLookPathsNamingFileAndField) {
  Write(R"({"objects": [{"name": "Spawner", "components": [{"type": "CharacterSpawnSetting_RandomLook",
      "looks": [{"asset": "sprites/kid_green.png"}, null, {"asset": "sprites/kid_red.png"}]}]}]})");
  // This refers to the list inside the loaded component and copies nothing, so it can be read only
  // as long as that scene lives. The reads below all come before the next load.
  const auto& looks = engine::SceneFile::Load("scenes/chars.json")
                          .GetRoot(0)
                          .GetComponent<CharacterSpawnSetting_RandomLook>()
                          ->looks;
  ASSERT_EQ(looks.size(), 3u);
  // Equal addresses mean the look is the very texture that Resources hands out for that path, not
  // a second one with the same pixels.
  EXPECT_EQ(looks[0].get(), engine::Resources::Load<engine::Texture>("sprites/kid_green.png").get());
  // A null entry stays in the list as an empty look. Dropping it would give two looks and move the
  // red one from index 2 to 1.
  EXPECT_FALSE(looks[1]);
  EXPECT_EQ(looks[2].path(), "sprites/kid_red.png");

  // Entries are named by an index from 0: in the first row the green look is good, so the blame
  // falls on looks[1]. The other rows try a file that isn't a plain texture, a path that leaves
  // the content folder, and a bare string. In the last row the list itself is missing, so the
  // field is named without an index.
  const testing::Refusal<> cases[] = {
      {R"([{"asset": "sprites/kid_green.png"}, {"asset": "sprites/kid_blue.png"}])", "field 'looks[1]'"},
      {R"([{"asset": "sprites/disc.sprite.json"}])", "field 'looks[0]'"},
      {R"([{"asset": "../outside.png"}])", "field 'looks[0]'"},
      {R"(["sprites/kid_green.png"])", "field 'looks[0]'"},
      {R"({"asset": "sprites/kid_green.png"})", "field 'looks'"},
  };
  // The table looks for the field only. The last function also demands the scene's path and the
  // component's type in the message, so that a bad look can be traced to its place.
  testing::ExpectRefusals<engine::AssetFileError>(
      cases,
      [&](const std::string& list) {
        Write(
            R"({"objects": [{"name": "Spawner", "components": [{"type": "CharacterSpawnSetting_RandomLook", "looks": )" +
            list + "}]}]}");
        engine::SceneFile::Load("scenes/chars.json");
      },
      [](const testing::Refusal<>&, const std::string& what) {
        EXPECT_NE(what.find("scenes/chars.json"), std::string::npos) << what;
        EXPECT_NE(what.find("CharacterSpawnSetting_RandomLook"), std::string::npos) << what;
      });
}

// Gives the shared pointer Resources holds out for the path, so that the tests can compare gaits
// by identity rather than by content.
std::shared_ptr<StepSequence> Gait(const char* path) { return engine::Resources::Load<StepSequence>(path).shared(); }

// Settings and overrides name gait files; every mention of a file is the one shared gait.
TEST_F(CharactersSceneFile, StepsNameSharedGaitFiles) {
  Write(R"({"objects": [
      {"name": "Kids", "components": [
        {"type": "CharacterMovementSettings", "steps": {"stepSequences": [
            {"asset": "gaits/kid_walk.json"}, {"asset": "gaits/kid_run.json"}]}},
        {"type": "MovementOverride_Steps", "steps": null}]},
      {"name": "Runner", "components": [
        {"type": "CharacterMovementSettings", "steps": {"stepSequences": [{"asset": "gaits/kid_run.json"}]}},
        {"type": "MovementOverride_Steps", "steps": {"stepSequences": [{"asset": "gaits/kid_walk.json"}]}}]},
      {"name": "Default", "components": [{"type": "CharacterMovementSettings"}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/chars.json");
  auto walk = Gait("gaits/kid_walk.json"), run = Gait("gaits/kid_run.json");
  // Both gaits are prepared for the fixture's tick before any speeds are compared. This reaches
  // the scene's collections too, because they hold these same objects.
  StepSequenceUtils::CheckCache(*walk, testing::kTick);
  StepSequenceUtils::CheckCache(*run, testing::kTick);

  auto& kids = *scene.GetRoot(0).GetComponent<CharacterMovementSettings>();
  ASSERT_TRUE(kids.steps);
  // Comparing vectors of shared pointers compares addresses, so this passes only if the scene
  // holds the same two gaits in the order the file lists them.
  EXPECT_EQ(kids.steps->stepSequences, (std::vector<std::shared_ptr<StepSequence>>{walk, run}));
  // Read before the collection is handed to StepSequenceCollectionUtils, so it shows the state
  // that loading left: preparing the single gaits has not marked the collection as cached.
  EXPECT_FALSE(kids.steps->cached);
  EXPECT_EQ(StepSequenceCollectionUtils::GetFastestSequence(*kids.steps), run);
  EXPECT_FLOAT_EQ(StepSequenceCollectionUtils::GetPossibleMaxSpeed(*kids.steps), run->_maxSpeed);
  // Null is a valid value for the override's steps, whereas CharacterMovementSettings refuses it.
  EXPECT_EQ(scene.GetRoot(0).GetComponent<MovementOverride_Steps>()->steps, nullptr);

  engine::GameObject& runner = scene.GetRoot(1);
  auto& runnerSettings = *runner.GetComponent<CharacterMovementSettings>();
  // The component's own steps, the run, must be in place before the update. Otherwise the walk
  // found afterwards would not prove that the override took effect.
  EXPECT_EQ(runnerSettings.steps->stepSequences.at(0), run);
  CharacterMovementSettingsUtils::UpdateSettings(runnerSettings);
  // After the update the settings point at the override's collection itself, so the two components
  // share it and a change made through one is seen through the other. The first gait goes from run
  // to walk.
  EXPECT_EQ(runnerSettings.steps, runner.GetComponent<MovementOverride_Steps>()->steps);
  EXPECT_EQ(runnerSettings.steps->stepSequences.at(0), walk);

  // Left out, the steps are an empty collection (never null: every walk reads them).
  ASSERT_NE(scene.GetRoot(2).GetComponent<CharacterMovementSettings>()->steps, nullptr);
  EXPECT_TRUE(scene.GetRoot(2).GetComponent<CharacterMovementSettings>()->steps->stepSequences.empty());
}

// Copies of a template hold the template's collection itself, as the settings share it.
TEST_F(CharactersSceneFile, TemplateCopiesShareTheirGaits) {
  // The template must be on disk before it is loaded. It uses different gaits for the settings and
  // the override, so that the two can't be mistaken for each other.
  testing::WriteFile(folder.path() / "templates/mover.json", R"({"objects": [{"name": "Mover", "components": [
      {"type": "CharacterMovementSettings", "steps": {"stepSequences": [{"asset": "gaits/kid_walk.json"}]}},
      {"type": "MovementOverride_Steps", "steps": {"stepSequences": [{"asset": "gaits/kid_run.json"}]}}]}]})");
  auto mover = engine::Resources::Load<engine::Template>("templates/mover.json");
  engine::Scene& scene = engine::SceneManager::CreateScene("copies");
  engine::GameObject& a = engine::Instantiate(*mover, nullptr, &scene);
  engine::GameObject& b = engine::Instantiate(*mover, nullptr, &scene);
  // The template's own collection is the yardstick. Two copies are made so that each can be
  // compared with it, and a copy that cloned the collection would differ in address even with
  // equal gaits.
  const auto& steps = mover->root().GetComponent<CharacterMovementSettings>()->steps;
  ASSERT_TRUE(steps);
  EXPECT_EQ(steps->stepSequences.at(0), Gait("gaits/kid_walk.json"));
  EXPECT_EQ(a.GetComponent<CharacterMovementSettings>()->steps, steps);
  EXPECT_EQ(b.GetComponent<CharacterMovementSettings>()->steps, steps);
  EXPECT_EQ(a.GetComponent<MovementOverride_Steps>()->steps, b.GetComponent<MovementOverride_Steps>()->steps);
}

// Bad gaits in a scene are named by the scene's place and, when the gait file itself is bad, by
// that file's place too; nothing of the scene is loaded.
TEST_F(CharactersSceneFile, RefusesBadGaitsNamingSceneAndGaitFile) {
  testing::WriteFile(folder.path() / "gaits/bad.json", R"({"stepData": [], "firstStepMode": "Random"})");
  std::string seventeen;
  // Joins the entries with commas between them and none in front: i = 0 adds no comma and the 16
  // that follow add one each. Seventeen is one more than the limit of 16, so this hits the
  // boundary.
  for (int i = 0; i < 17; ++i) seventeen += std::string(i ? ", " : "") + R"({"asset": "gaits/kid_walk.json"})";
  // These rows spell out whole messages, so rewording one in the loader means changing it here
  // too. A gait must be named by file, never written in place. "cached" is a member of the
  // collection in code, but a scene may not set it.
  const testing::Refusal<> cases[] = {
      {R"({"stepSequences": [{"asset": "gaits/none.json"}]})",
       "field 'steps.stepSequences[0]': gaits/none.json: Asset 'gaits/none.json' not found"},
      {R"({"stepSequences": [{"asset": "gaits/bad.json"}]})",
       "field 'steps.stepSequences[0]': gaits/bad.json: field 'stepData': needs 1 to 64 step states, not 0"},
      {R"({"stepSequences": [null]})", "field 'steps.stepSequences[0]': expected a gait file {\"asset\": path}, found null"},
      {R"({"stepSequences": [{"stepData": []}]})", "field 'steps.stepSequences[0]': expected a gait file {\"asset\": path}, found an object"},
      {R"({"stepSequences": [)" + seventeen + "]}", "field 'steps.stepSequences': needs 0 to 16 gaits, not 17"},
      {R"({"stepSequences": [], "fastestSequence": null})", "field 'steps.fastestSequence': no such field"},
      {R"({"stepSequences": [], "cached": true})", "field 'steps.cached': no such field"},
      {R"([{"asset": "gaits/kid_walk.json"}])", "field 'steps': expected {\"stepSequences\": [...]} or null, found a list"},
  };
  // Both types read the same steps format and must refuse the same texts. A plain null for steps
  // has no row here because the two differ on it: the settings refuse it and the override takes
  // it.
  for (const char* type : {"CharacterMovementSettings", "MovementOverride_Steps"}) {
    // The rows are the same for both types, so a failure needs the type's name to tell which pass
    // it came from.
    SCOPED_TRACE(type);
    testing::ExpectRefusals<engine::AssetFileError>(
        cases,
        [&](const std::string& steps) {
          // The first raw string ends just after an opening quote and the one behind type begins
          // with the closing quote, so the type's name lands between them as a JSON string.
          Write(std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") + type + R"(", "steps": )" +
                steps + "}]}]}");
          engine::SceneFile::Load("scenes/chars.json");
        },
        [&](const testing::Refusal<>&, const std::string& what) {
          // The message must begin with the scene file, the object and the component, in that
          // order. The table's text covers the part after it, from the field on.
          EXPECT_TRUE(what.starts_with(std::string("scenes/chars.json: object 'A': component '") + type + "': "))
              << what;
          // A refused load must leave no half-built scene behind. The check relies on this test
          // creating no scene of its own.
          EXPECT_EQ(engine::SceneManager::sceneCount(), 0);
        });
  }
}

}  // namespace
}  // namespace kestrune
