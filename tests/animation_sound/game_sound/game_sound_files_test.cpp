/*
 * Loads game sound components from scene text and checks the values they take and the errors they
 * raise. LoadObject wraps component text in a scene with a single object, writes it to the
 * fixture's folder and loads it, so both tests use the same path from file to component. Sound
 * references resolve against a small sound file that SetUp writes there.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/game_sound/animation_event_to_audio.h"
#include "animation_sound/game_sound/game_sound_systems.h"
#include "animation_sound/game_sound/input_feedback_audio.h"
#include "animation_sound/game_sound/linear_sound.h"
#include "animation_sound/game_sound/looping_sound.h"
#include "animation_sound/game_sound/play_sound_once_after_enable.h"
#include "animation_sound/game_sound/sound_on_collision_enter.h"
#include "animation_sound/game_sound/sound_on_collision_stay.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "physics/physics_systems.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class GameSoundFiles : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // SetUp runs for each test, but the component types belong to the whole process, so the
    // static's initializer registers them only once.
    static const bool registered = [] {
      RegisterAnimationSoundComponents();
      RegisterPhysicsComponents();
      RegisterScenesComponents();
      RegisterGameSoundComponents();
      return true;
    }();
    (void)registered;
    std::filesystem::create_directories(folder.path() / "sounds");
    // An empty clip list is enough for a reference to resolve. The stream is a temporary, closed
    // at the end of this statement, so the file is complete before a scene is loaded.
    std::ofstream(folder.path() / "sounds" / "tap.json") << R"({"clips": []})";
  }
  // Loads one object with these components and returns it.
  engine::GameObject& LoadObject(const std::string& components) {
    // The argument is one or more JSON objects separated by commas, without the brackets around
    // them.
    Write(R"({"objects": [{"id": 1, "name": "A", "components": [)" + components + "]}]}");
    // Returns the first root; the throw below is reached only when the scene has none.
    for (engine::GameObject* root : Load().roots()) return *root;
    throw std::runtime_error("the scene has no object");
  }
};

TEST_F(GameSoundFiles, ReadsTheAuthoredFields) {
  // The collectors are listed with the collision sounds here, but loading does not demand them:
  // the bare component further down comes without one.
  engine::GameObject& a = LoadObject(R"(
    {"type": "OnCollisionEnterCollector"}, {"type": "OnCollisionStayCollector"},
    {"type": "SoundOnCollisionEnter", "sound": {"asset": "sounds/tap.json"}, "impactVelocityRange": {"min": 2, "max": 8}},
    {"type": "SoundOnCollisionStay", "sound": {"asset": "sounds/tap.json"}, "impactVelocityRange": {"min": 0, "max": 3}},
    {"type": "LoopingSound", "sound": {"asset": "sounds/tap.json"}}, {"type": "AudioVolume", "volume": 0.25},
    {"type": "LinearSound", "sound": {"asset": "sounds/tap.json"}, "volume": 0.5},
    {"type": "PlaySoundOnceAfterEnable", "soundDefinition": {"asset": "sounds/tap.json"}},
    {"type": "AnimationEventToAudio", "animationEventName": "clap", "soundDefinition": {"asset": "sounds/tap.json"}},
    {"type": "InputFeedbackAudio", "soundDefinitions": [{"asset": "sounds/tap.json"}, {"asset": "sounds/tap.json"}]})");
  EXPECT_EQ(a.GetComponent<SoundOnCollisionEnter>()->impactVelocityRange, FloatRange(2, 8));
  EXPECT_TRUE(a.GetComponent<SoundOnCollisionEnter>()->sound.shared());
  EXPECT_EQ(a.GetComponent<SoundOnCollisionStay>()->impactVelocityRange, FloatRange(0, 3));
  EXPECT_TRUE(a.GetComponent<LoopingSound>()->sound.shared());
  EXPECT_EQ(a.GetComponent<AudioVolume>()->volume, 0.25f);
  EXPECT_EQ(a.GetComponent<LinearSound>()->volume, 0.5f);
  // Loading alone does not start the sound.
  EXPECT_EQ(a.GetComponent<LinearSound>()->state, LinearSound::State::Waiting);
  EXPECT_TRUE(a.GetComponent<PlaySoundOnceAfterEnable>()->soundDefinition.shared());
  EXPECT_EQ(a.GetComponent<AnimationEventToAudio>()->animationEventName, "clap");
  // The file holds only the name. The id stays at -1 until the component first resolves it while
  // running.
  EXPECT_EQ(a.GetComponent<AnimationEventToAudio>()->animationEventId, -1);
  // Naming the same asset twice keeps two entries. This must be an ASSERT because the next line
  // reads index 1.
  ASSERT_EQ(a.GetComponent<InputFeedbackAudio>()->soundDefinitions.size(), 2u);
  EXPECT_TRUE(a.GetComponent<InputFeedbackAudio>()->soundDefinitions[1].shared());

  // Defaults of a bare component.
  engine::GameObject& bare = LoadObject(R"({"type": "SoundOnCollisionEnter"}, {"type": "AudioVolume"})");
  // A range left out of the file becomes 1 to 10, which differs from the 2 to 8 authored above, so
  // the two cases can't be confused.
  EXPECT_EQ(bare.GetComponent<SoundOnCollisionEnter>()->impactVelocityRange, FloatRange(1, 10));
  EXPECT_EQ(bare.GetComponent<AudioVolume>()->volume, 1);
}

TEST_F(GameSoundFiles, RefusesBadValuesNamingTheField) {
  // The second value is the field the error must name. Ranges are refused when reversed, negative
  // or infinite. Infinity and NaN are written as strings because JSON has no number for them, and
  // sounds/none.json is a file that SetUp does not create.
  const Refusal<> cases[] = {
      {R"({"type": "SoundOnCollisionEnter", "impactVelocityRange": {"min": 10, "max": 1}})", "impactVelocityRange"},
      {R"({"type": "SoundOnCollisionStay", "impactVelocityRange": {"min": 4, "max": 2}})", "impactVelocityRange"},
      {R"({"type": "SoundOnCollisionEnter", "impactVelocityRange": {"min": -1, "max": 1}})", "impactVelocityRange"},
      {R"({"type": "SoundOnCollisionStay", "impactVelocityRange": {"min": 0, "max": "Infinity"}})", "impactVelocityRange"},
      {R"({"type": "SoundOnCollisionEnter", "sound": {"asset": "sounds/none.json"}})", "sound"},
      {R"({"type": "AudioVolume", "volume": 2})", "volume"},
      {R"({"type": "LinearSound", "volume": "NaN"})", "volume"},
      {R"({"type": "AnimationEventToAudio", "animationEventName": ""})", "animationEventName"},
      {R"({"type": "PlaySoundOnceAfterEnable", "soundDefinition": 7})", "soundDefinition"},
      {R"({"type": "InputFeedbackAudio", "soundDefinitions": [{"asset": "sounds/none.json"}]})", "soundDefinitions"},
  };
  // Each row is loaded as a scene of its own, so one refusal can't hide another, and the error has
  // to be an AssetFileError.
  ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) { LoadObject(component); });
}

}  // namespace
}  // namespace kestrune::testing
