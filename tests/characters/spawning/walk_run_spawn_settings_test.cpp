/*
 * Covers what a spawn call does to a batch of kids and how its settings are read from scene files.
 * The first fixture places three kids and a settings object; a test adds settings, calls Init and
 * reads the kids without running a frame, so only direct effects count. Settings that compete show
 * which one wins, and settings with random values are checked by seeding the global generator and
 * replaying the draws. The second fixture needs no kids: it writes a small scene, loads it and
 * checks the components or the reported field.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/characters_systems.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/move_actions.h"
#include "characters/spawning/character_spawn_utils.h"
#include "characters/spawning/character_walk_run_spawn_utils.h"
#include "characters/spawning/spawn_components.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/core/load_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/bounds_state.h"
#include "geometry/components/radius.h"
#include "geometry/components/world_rectangle.h"
#include "input/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/characters/character_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

// Three fresh pooled kids and a settings object; Init runs directly, as a spawn calls it.
class WalkRunSpawnSettings : public testing::CharacterFixture {
 protected:
  // Tests that need several fresh sets of kids call this again, after TearDown and kids.clear(),
  // since the kids are appended here. The start points are fixed because tests work out positions
  // and angles from them.
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    for (glm::vec2 p : {glm::vec2(1, 2), glm::vec2(-3, 0.5f), glm::vec2(4, -1)}) kids.push_back(&Spawn(p));
    settingsObj = &Make("SpawnSettings");
  }

  // Builds a new list on each call and keeps the order of kids, which the random replays rely on
  // to match a draw with a kid. The settings object isn't cleared, so a second call applies the
  // earlier settings too.
  void Init() {
    FastList<engine::GameObject*> objects(1);
    for (Character* kid : kids) objects.Add(&kid->gameObject());
    CharacterWalkRunSpawnUtils::Init(objects, *settingsObj);
  }
  template <class T>
  T& Add() {
    return settingsObj->AddComponent<T>();
  }
  // Puts the angle on a scene object of its own and a reference to it among the settings. Init is
  // given no scene, so the reference is what leads it to the angle.
  void GiveSceneAngle(float angle) {
    engine::GameObject& scene = Make("Scene");
    scene.AddComponent<SceneState_Angle>().angle = angle;
    Add<GameSceneReference>().sceneObject = &scene;
  }

  // Compares the current state with the kid's own state of type T. Without the null check, a
  // machine with no current state could match a kid that has no such state.
  template <class T>
  static bool InState(const Character& kid) {
    const ComponentFSM& fsm = kid.animationFsm.ref();
    return fsm.currentState() != nullptr && fsm.currentState() == fsm.GetState<T>();
  }
  static float LookAngle(const Character& kid) { return kid.animationPlayerDirectionComponent.ref().lookDirectionAngle; }
  // The cast fails quietly, giving null, when the intent carries another action or there is no
  // intent at all. The result points into the intent, so it must be used before the kid gets a new
  // one.
  template <class A>
  static const A* CurrentAction(const Character& kid) {
    const auto* intent = dynamic_cast<const CharacterIntent<A>*>(kid.intents().currentIntent().get());
    return intent ? &intent->action : nullptr;
  }
  // The walk-only settings, slower than the fixture's walk and run.
  CharacterMovementSettings& WalkOnlySettings() {
    auto& walkOnly = Make("WalkOnly").AddComponent<CharacterMovementSettings>();
    // A new collection is needed: adding the walk to the fixture's steps would change the very
    // speeds the two are compared by.
    walkOnly.steps = std::make_shared<StepSequenceCollection>();
    walkOnly.steps->stepSequences.push_back(engine::Resources::Load<StepSequence>("gaits/kid_walk.json").shared());
    return walkOnly;
  }

  // Not owned, and not to be used after TearDown. Index 0 is the kid at (1, 2), 1 at (-3, 0.5) and
  // 2 at (4, -1).
  std::vector<Character*> kids;
  engine::GameObject* settingsObj = nullptr;
};

// Which state every kid is in right after Init, for combinations of requesting settings.
TEST_F(WalkRunSpawnSettings, StrongestRequestedStateIsEnteredAtOnce) {
  using S = CharacterSpawnSetting_State::State;
  // The settings function is given the settings object as an argument, because the cases are built
  // before the loop makes a new one. InState fits as the last member since it is a static function
  // from a kid to a bool.
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> settings;
    std::function<bool(const Character&)> inExpectedState;
  };
  const std::vector<Case> cases = {
      {"no setting", [](engine::GameObject&) {}, InState<CharacterStateIdle>},
      {"Idle", [](engine::GameObject& s) { s.AddComponent<CharacterSpawnSetting_State>().state = S::Idle; }, InState<CharacterStateIdle>},
      {"Lie", [](engine::GameObject& s) { s.AddComponent<CharacterSpawnSetting_State>().state = S::Lie; }, InState<CharacterStateLie>},
      {"Sit", [](engine::GameObject& s) { s.AddComponent<CharacterSpawnSetting_State>().state = S::Sit; },
       InState<CharacterStateSitting>},
      {"run step over Sit",
       [](engine::GameObject& s) {
         s.AddComponent<CharacterSpawnSetting_State>().state = S::Sit;
         s.AddComponent<CharacterSpawnSetting_InitWithRunStep>();
       },
       InState<CharacterStateWalkRun>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has run SetUp once already, so that set is taken down before a new one is
    // made. A kid's state from one case then can't affect the next.
    TearDown();
    kids.clear();
    SetUp();
    c.settings(*settingsObj);
    Init();
    for (const Character* kid : kids) EXPECT_TRUE(c.inExpectedState(*kid));
  }
}

TEST_F(WalkRunSpawnSettings, RunStepStartsAtTheTopStepOfTheFastestGait) {
  Add<CharacterSpawnSetting_InitWithRunStep>();
  Init();
  for (const Character* kid : kids) {
    const auto& walkRun = *kid->gameObject().GetComponent<CharacterStateWalkRun>();
    EXPECT_EQ(walkRun.activeSequence, StepSequenceCollectionUtils::GetFastestSequence(*settings->steps));
  }
}

// The draws of one call, replayed on a generator with the same seed in the order Init makes them:
// mirroring, pointing angle, look angle range, random look angle, radius.
TEST_F(WalkRunSpawnSettings, RandomDrawsComeInTheirFixedOrder) {
  for (bool randomLook : {false, true}) {
    SCOPED_TRACE(randomLook ? "with random look angle" : "with look angle range");
    TearDown();
    kids.clear();
    SetUp();
    Add<CharacterSpawnSetting_RandomizeMirrored>();
    Add<CharacterSpawnSetting_RandomizePointingAngle>();
    Add<CharacterSpawnSetting_SetLookDirAngleRange>().angleRange = {10, 50};
    if (randomLook) Add<CharacterSpawnSetting_RandomizeLookDirAngle>();
    Add<CharacterSpawnSetting_RandomRadius>().radiusRandomness = 0.3f;
    constexpr std::uint32_t seed = 1234;
    engine::Random::InitState(seed);
    Init();

    engine::Rng replay(seed);
    const std::size_t n = kids.size();
    std::vector<bool> mirrored;
    std::vector<float> look, radius;
    // One setting is finished for the three kids before the next begins. Draws 1 to 3 are for
    // mirroring, 4 to 6 for pointing and 7 to 9 for the range; the radius takes 10 to 12, or 13 to
    // 15 when a random look angle comes between.
    for (std::size_t i = 0; i < n; ++i) mirrored.push_back(replay.Value() > 0.5f);
    for (std::size_t i = 0; i < n; ++i) replay.Range(-7, 7);
    // The range 10 to 50 is 40 wide, so a draw of 0.25 gives 10 + 40 * 0.25 = 20.
    for (std::size_t i = 0; i < n; ++i) look.push_back(10 + 40 * replay.Value());
    if (randomLook)
      for (std::size_t i = 0; i < n; ++i) look[i] = replay.Range(0.0f, 360.0f);
    for (std::size_t i = 0; i < n; ++i) radius.push_back(replay.Range(-0.3f, 0.3f));
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_EQ(kids[i]->animationPlayerRendering.ref().preferMirrored, mirrored[i]) << i;
      EXPECT_NEAR(LookAngle(*kids[i]), look[i], 1e-4f) << i;
      EXPECT_FLOAT_EQ(kids[i]->bodyState().randomRadiusMultiplier, radius[i]) << i;
    }
  }
}

TEST_F(WalkRunSpawnSettings, LookAngleTakesTheSceneAngleExceptWhenRandomized) {
  GiveSceneAngle(90);
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 30;
  Init();
  // 30 + 90 = 120: the setting's angle is turned by the scene's.
  for (const Character* kid : kids) EXPECT_FLOAT_EQ(LookAngle(*kid), 120);

  // The angle and scene settings stay on the object for this second call. The result must equal
  // the plain draw, which shows that neither the 30 nor the 90 is added to it.
  Add<CharacterSpawnSetting_RandomizeLookDirAngle>();
  engine::Random::InitState(7);
  Init();
  engine::Rng replay(7);
  for (const Character* kid : kids) EXPECT_FLOAT_EQ(LookAngle(*kid), replay.Range(0.0f, 360.0f));
}

TEST_F(WalkRunSpawnSettings, LookAtTargetPointTurnsEachKidTowardThePoint) {
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 200;
  Add<CharacterSpawnSetting_LookAtTargetPoint>().point = {4, 2};
  Init();
  // The direction is the point minus the kid's place: (4, 2) - (1, 2) = (3, 0) is angle 0, and (4,
  // 2) - (4, -1) = (0, 3) is angle 90.
  EXPECT_NEAR(LookAngle(*kids[0]), 0, 1e-4f);   // from (1, 2)
  EXPECT_NEAR(LookAngle(*kids[2]), 90, 1e-4f);  // from (4, -1)
}

TEST_F(WalkRunSpawnSettings, MoveDirIgnoresSceneAngleAndUsesTheEarlierMovementSettings) {
  GiveSceneAngle(90);
  CharacterMovementSettings& walkOnly = WalkOnlySettings();
  Add<CharacterSpawnSetting_MoveDir>().angle = 0;
  Add<CharacterSpawnSetting_MovementSettings>().movementSettings = &walkOnly;
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 0;  // look along the scene angle: +y
  Add<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>();
  const float before = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*settings->steps);
  const float after = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*walkOnly.steps);
  // If the speeds were equal, the test could not tell which settings each velocity came from.
  ASSERT_GT(before, after);
  Init();
  for (const Character* kid : kids) {
    const MoveDirectionAction* move = CurrentAction<MoveDirectionAction>(*kid);
    ASSERT_NE(move, nullptr);
    // The move goes along +x at the fixture's top speed, so its direction was not turned by the
    // scene's 90 and its speed was worked out before the new movement settings came in.
    EXPECT_NEAR(move->targetVelocity.x, before, 1e-4f);
    EXPECT_NEAR(move->targetVelocity.y, 0, 1e-4f);
    EXPECT_EQ(kid->settingsManager().currentMovementSettings.get(), &walkOnly);
    // The body's velocity follows the look angle, 0 + 90 = 90, so x is 0 and y holds the top speed
    // of the walk-only settings, which are in force by then.
    EXPECT_NEAR(kid->physicsVelocity().x, 0, 1e-4f);
    EXPECT_NEAR(kid->physicsVelocity().y, after, 1e-4f);
  }
}

TEST_F(WalkRunSpawnSettings, UnsetMovementSettingsAreRefusedNamingTheField) {
  Add<CharacterSpawnSetting_MovementSettings>();
  try {
    Init();
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("movementSettings"), std::string::npos) << e.what();
  }
  // A refused setting leaves the kids with the movement settings they had.
  for (const Character* kid : kids) EXPECT_EQ(kid->settingsManager().currentMovementSettings.get(), settings);
}

TEST_F(WalkRunSpawnSettings, TalkIsEnabledAndVoiceSet) {
  // Talking must be off to begin with, or the check after Init would prove nothing.
  for (Character* kid : kids) ASSERT_FALSE(kid->talkingObject.ref().enabled());
  Add<CharacterSpawnSetting_EnableTalk>();
  Add<CharacterSpawnSetting_Voice>().voiceId = 3;
  Init();
  for (const Character* kid : kids) {
    EXPECT_TRUE(kid->talkingObject.ref().enabled());
    EXPECT_EQ(kid->talkingObject.ref().voiceId, 3);
  }
}

// The collision circle is the radius plus the kid's own random offset, whichever comes last.
TEST_F(WalkRunSpawnSettings, RadiusAndItsRandomizationReachTheCollisionCircle) {
  Add<CharacterSpawnSetting_RandomRadius>().radiusRandomness = 0.25f;
  Add<CharacterSpawnSetting_Radius>().radius = 1.5f;
  engine::Random::InitState(99);
  Init();
  engine::Rng replay(99);
  for (const Character* kid : kids) {
    const float m = replay.Range(-0.25f, 0.25f);
    EXPECT_FLOAT_EQ(kid->radiusComponent.ref().value, 1.5f);
    EXPECT_FLOAT_EQ(kid->bodyState().randomRadiusMultiplier, m);
    ASSERT_TRUE(kid->HasBody());
    // The random value is added to the radius: a draw of 0.1 gives a circle of 1.5 + 0.1 = 1.6,
    // while the radius component itself keeps 1.5.
    EXPECT_NEAR(kid->bodyState().physicsObject->effectorTriggerPhysicsObj->radius.get(), 1.5f + m, 1e-5f);
  }
}

TEST_F(WalkRunSpawnSettings, ResetDropsTheVelocityAndCanWalkBackToTheSpawnPoint) {
  Add<CharacterSpawnSetting_Velocity>().velocity = {5, 1};
  Add<CharacterSpawnSetting_Reset>();
  Add<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>();
  // The start places are stored first, because the reset puts the kids at the origin.
  const std::vector<glm::vec2> spawned = {kids[0]->visiblePosition(), kids[1]->visiblePosition(),
                                          kids[2]->visiblePosition()};
  Init();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // Without a reset mode the reset positions stay at the origin.
    EXPECT_EQ(kids[i]->visiblePosition(), glm::vec2(0.0f));
    EXPECT_EQ(kids[i]->physicsVelocity(), glm::vec2(0.0f));
    const MoveTargetAction* walkBack = CurrentAction<MoveTargetAction>(*kids[i]);
    ASSERT_NE(walkBack, nullptr);
    EXPECT_EQ(walkBack->targetOffset, spawned[i]);
    EXPECT_FALSE(walkBack->targetObject);
    EXPECT_FALSE(walkBack->keepFollowing);
  }
}

TEST_F(WalkRunSpawnSettings, BoundsWinsOverBoundsContainer) {
  engine::GameObject& container = Make("Container");
  WorldRectangle& containerRect = container.AddComponent<WorldRectangle>();
  engine::GameObject& bounds = Make("Bounds");
  WorldRectangle& boundsRect = bounds.AddComponent<WorldRectangle>();
  Add<CharacterSpawnSetting_BoundsContainer>().containerObject = &container;
  // This first call shows that the container alone works, so the later change is due to the bounds
  // setting.
  Init();
  for (const Character* kid : kids) EXPECT_EQ(kid->outOfScreen.ref().containerBounds.get(), &containerRect);
  Add<CharacterSpawnSetting_Bounds>().boundsObject = &bounds;
  Init();
  for (const Character* kid : kids) EXPECT_EQ(kid->outOfScreen.ref().containerBounds.get(), &boundsRect);
}

// An unset container ends the call there: earlier settings stay, later ones and the state
// change do not happen (the machine's own change system enters the request later).
TEST_F(WalkRunSpawnSettings, UnsetContainerEndsTheInitAtThatStep) {
  Add<CharacterSpawnSetting_Voice>().voiceId = 2;
  Add<CharacterSpawnSetting_State>().state = CharacterSpawnSetting_State::State::Lie;
  Add<CharacterSpawnSetting_BoundsContainer>();
  Add<CharacterSpawnSetting_FallInHoleEnabled>().fallInHoleEnabled = true;
  // The exception leaves Init partway, and the voice already set on the kids is not undone.
  EXPECT_THROW(Init(), std::exception);
  for (const Character* kid : kids) {
    EXPECT_EQ(kid->talkingObject.ref().voiceId, 2);
    EXPECT_FALSE(kid->stateManager.ref().fallInHoleEnabled);
    EXPECT_FALSE(InState<CharacterStateLie>(*kid));
    EXPECT_EQ(kid->animationFsm.ref().nextState(), kid->animationFsm.ref().GetState<CharacterStateLie>());
  }
}

TEST_F(WalkRunSpawnSettings, BodySettingsReachTheBodyState) {
  Add<CharacterSpawnSetting_IsKinematic>();
  Add<CharacterSpawnSetting_PhysicsLayer>().physicsLayer = CharacterPhysicsLayer::Layer3;
  Add<CharacterSpawnSetting_DisablePhysicsCollider>();
  Add<CharacterSpawnSetting_FallInHoleEnabled>().fallInHoleEnabled = true;
  Init();
  for (const Character* kid : kids) {
    const CharacterPhysicsRigidbodyState& body = kid->bodyState();
    EXPECT_TRUE(body.isControlledKinematic);
    EXPECT_EQ(body.characterPhysicsLayer, CharacterPhysicsLayer::Layer3);
    EXPECT_FALSE(body.collisionEnabled);
    EXPECT_TRUE(kid->stateManager.ref().fallInHoleEnabled);
  }
}

TEST_F(WalkRunSpawnSettings, OffsetMovesOnlyTheBodyAlongTheLookDirection) {
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 90;
  Add<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>().distance = 14;
  Init();
  // Looking at 90 means +y, so the body goes from (1, 2) to (1, 2 + 14) = (1, 16), while the
  // visible position has to match exactly.
  EXPECT_NEAR(kids[0]->physicsPosition().x, 1, 1e-4f);
  EXPECT_NEAR(kids[0]->physicsPosition().y, 16, 1e-4f);
  EXPECT_EQ(kids[0]->visiblePosition(), glm::vec2(1, 2));
}

// A batch without characters applies nothing: not even a random value is drawn.
TEST_F(WalkRunSpawnSettings, BatchWithoutCharactersDoesNothing) {
  Add<CharacterSpawnSetting_RandomizeMirrored>();
  Add<CharacterSpawnSetting_BoundsContainer>();  // would fail if it were read
  engine::GameObject& plain = Make("Plain");
  FastList<engine::GameObject*> objects(1);
  objects.Add(&plain);
  // If Init drew even once, the next global value would be the second of the sequence and no
  // longer line up with the first value of the replay.
  engine::Random::InitState(5);
  EXPECT_NO_THROW(CharacterWalkRunSpawnUtils::Init(objects, *settingsObj));
  engine::Rng replay(5);
  EXPECT_EQ(engine::Random::value(), replay.Value());
}

// Works on files alone and sets up no kids: the components are registered by hand because the
// loader has to know them by their type names.
class WalkRunSpawnSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCharactersComponents();
    std::filesystem::create_directories(folder.path() / "scenes");
    engine::Resources::SetRoot(folder.path().string());
  }
  void TearDown() override { engine::ResetEngine(); }
  // Takes the inside of the component array, so the caller writes the commas. Truncating replaces
  // the scene of the previous case, and the temporary stream is closed at the end of the
  // statement, before a load can read the file.
  void Write(const std::string& components) {
    std::ofstream(folder.path() / "scenes/spawn.json", std::ios::trunc)
        << R"({"objects": [{"id": 1, "name": "Spawner", "components": [)" << components << "]}]}";
  }
  testing::TempFolder folder;
};

TEST_F(WalkRunSpawnSettingsFile, LoadsSettingsWithEnumsByName) {
  // The reference 1 is the spawner's own id from Write, which lets one object test that links are
  // resolved.
  Write(R"({"type": "CharacterSpawnSetting_State", "state": "FallFromSky"},
      {"type": "CharacterSpawnSetting_SetLookDirAngleRange", "angleRange": {"min": -30, "max": 30}},
      {"type": "CharacterSpawnSetting_PhysicsLayer", "physicsLayer": "Layer2"},
      {"type": "CharacterSpawnSetting_Bounds", "boundsObject": {"ref": 1}},
      {"type": "CharacterSpawnSetting_InitWithRunStep"})");
  engine::GameObject& spawner = engine::SceneFile::Load("scenes/spawn.json").GetRoot(0);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_State>()->state, CharacterSpawnSetting_State::State::FallFromSky);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_SetLookDirAngleRange>()->angleRange, FloatRange(-30, 30));
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_PhysicsLayer>()->physicsLayer, CharacterPhysicsLayer::Layer2);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_Bounds>()->boundsObject.get(), &spawner);
  EXPECT_NE(spawner.GetComponent<CharacterSpawnSetting_InitWithRunStep>(), nullptr);
}

TEST_F(WalkRunSpawnSettingsFile, RefusesBadValuesNamingTheField) {
  // Each case pairs one component with the field that the error has to name. The values are wrong
  // in different ways: an unknown enum name, numbers below the lowest allowed, and numbers far too
  // large.
  const testing::Refusal<> cases[] = {
      {R"({"type": "CharacterSpawnSetting_State", "state": "Fly"})", "state"},
      {R"({"type": "CharacterSpawnSetting_RandomRadius", "radiusRandomness": -0.1})", "radiusRandomness"},
      {R"({"type": "CharacterSpawnSetting_Radius", "radius": 1e30})", "radius"},
      {R"({"type": "CharacterSpawnSetting_Voice", "voiceId": -2})", "voiceId"},
      {R"({"type": "CharacterSpawnSetting_PointAtTargetInGroup", "idInGroup": -1})", "idInGroup"},
      {R"({"type": "CharacterSpawnSetting_SetLookDirAngleRange", "angleRange": {"min": 0, "max": 1e9}})", "angleRange"},
      {R"({"type": "CharacterSpawnSetting_Velocity", "velocity": [0, 1e9]})", "velocity"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(component);
    engine::SceneFile::Load("scenes/spawn.json");
  });
}

}  // namespace
}  // namespace kestrune
