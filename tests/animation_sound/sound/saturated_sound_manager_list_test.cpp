/*
 * Checks the sound lists from two sides. One test uses the objects the shared fixture builds in
 * code and runs a single named system group, then reads the filter's radius. The others write a
 * JSON scene into a temporary folder, load it through the scene loader, and read back either
 * component fields or the text of the error. The scene tests share one file path, so a new load
 * replaces the scene text of the one before.
 */
#include "animation_sound/sound/saturated_sound_manager_list.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "animation_sound/sound/override_audio_scale.h"
#include "animation_sound/sound/set_sound_distance.h"
#include "animation_sound/sound/sound_distance.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "presentation/camera/presentation_systems.h"
#include "tests/animation_sound/sound/saturated_sound_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scene_file_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class SaturatedSoundManagerListTest : public SaturatedSoundFixture {};

// Before a scene's state returns, the step player's filter hears from every distance again; a
// list without a step player is passed over.
TEST_F(SaturatedSoundManagerListTest, BeforeSceneRestoreGroupResetsTheStepFilter) {
  Make("Empty").AddComponent<SaturatedSoundManagerList>();
  Make("Sounds").AddComponent<SaturatedSoundManagerList>().stepPlayer = player;
  // A finite radius is set first because a new filter already starts at infinity; without it the
  // check at the end would pass even if the group did nothing.
  filter->maxDistanceFromCenter = 3;
  // The group is fetched by name and run once, so no scene load is needed. The cast is to a
  // reference, so a system of another kind throws std::bad_cast and fails the test.
  dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem("BeforeSceneRestoreSystemGroup")).OnUpdate();
  EXPECT_EQ(filter->maxDistanceFromCenter, kInfinity);
}

class SaturatedSoundSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterAnimationSoundComponents();
    RegisterPresentationComponents();
    // A real wave file is copied so that the sound reference leads to a clip that can be decoded.
    // step.json lists it as the only clip, which is where the expected clip count of 1 comes from.
    std::filesystem::copy_file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds" / "step_mid.wav",
                               folder.path() / "step.wav");
    std::ofstream(folder.path() / "step.json") << R"({"clips": ["step.wav"]})";
  }
  // A scene of the given objects.
  engine::Scene& Load(const std::string& objects) {
    // The objects are pasted in as they are: the caller passes JSON objects separated by commas,
    // without the surrounding brackets.
    Write(R"({"objects": [)" + objects + "]}", "scenes/steps.json");
    // The qualified name is needed because this Load hides the base one; a plain call would
    // convert the path to a string and call itself without end.
    return SceneFileFixture::Load("scenes/steps.json");
  }
};

TEST_F(SaturatedSoundSceneFile, LoadsPlayersDistancesAndTheirReferences) {
  // Infinity is written as a string because JSON has no number for it. Roots are read back in file
  // order: 0 is Steps, 1 is Sounds, 2 is Camera.
  engine::Scene& scene = Load(R"(
    {"id": 1, "name": "Steps", "components": [
      {"type": "SaturatedSoundPlayer", "sound": {"asset": "step.json"}, "maxPlayCountPerFrame": 6,
       "pitchRangeSingle": {"min": 0.4, "max": 0.6}, "pitchRangeSaturated": {"min": 0.2, "max": 0.8},
       "volumeRangeSingle": {"min": 0.9, "max": 1}, "volumeRangeSaturated": {"min": 0.3, "max": 0.5},
       "saturationRange": {"min": 2, "max": 20}},
      {"type": "SaturatedSoundDistanceFilter", "maxDistanceFromCenter": "Infinity"}]},
    {"id": 2, "name": "Sounds", "components": [
      {"type": "SaturatedSoundManagerList", "stepPlayer": {"ref": 1}, "clapPlayer": null}]},
    {"id": 3, "name": "Camera", "components": [
      {"type": "CameraViewport"}, {"type": "SoundDistance", "soundMargin": 1, "soundFadeDist": 15},
      {"type": "SetSoundDistance", "normalizedHeight": 1.2}, {"type": "OverrideAudioScale", "margin": -2, "fadeDist": 8}]})");
  auto* steps = scene.GetRoot(0).GetComponent<SaturatedSoundPlayer>();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->sound->clips.size(), 1u);
  EXPECT_EQ(steps->maxPlayCountPerFrame, 6);
  EXPECT_EQ(steps->pitchRangeSaturated, FloatRange(0.2f, 0.8f));
  EXPECT_EQ(steps->volumeRangeSingle, FloatRange(0.9f, 1));
  EXPECT_EQ(steps->saturationRange, FloatRange(2, 20));
  EXPECT_EQ(scene.GetRoot(0).GetComponent<SaturatedSoundDistanceFilter>()->maxDistanceFromCenter, kInfinity);
  // The reference names object id 1, but the field must hold the very player component on that
  // object, so pointers are compared.
  EXPECT_EQ(scene.GetRoot(1).GetComponent<SaturatedSoundManagerList>()->stepPlayer.get(), steps);
  engine::GameObject& camera = scene.GetRoot(2);
  EXPECT_EQ(camera.GetComponent<SoundDistance>()->soundFadeDist, 15);
  EXPECT_FLOAT_EQ(camera.GetComponent<SetSoundDistance>()->normalizedHeight, 1.2f);
  EXPECT_EQ(camera.GetComponent<OverrideAudioScale>()->margin, -2);
}

TEST_F(SaturatedSoundSceneFile, RefusesBadValuesNamingTheField) {
  // Rows pair a component with text its error must hold. In the stepPlayer row, id 1 is the object
  // carrying the list itself, so the reference finds an object but no player on it. A margin of
  // 1e30 still fits a float, so it is a limit that refuses it, not overflow.
  const Refusal<> cases[] = {
      {R"({"type": "SaturatedSoundPlayer", "maxPlayCountPerFrame": -1})", "maxPlayCountPerFrame"},
      {R"({"type": "SaturatedSoundPlayer", "maxPlayCountPerFrame": 100000})", "maxPlayCountPerFrame"},
      {R"({"type": "SaturatedSoundPlayer", "volumeRangeSingle": {"min": 0, "max": 2}})", "volumeRangeSingle"},
      {R"({"type": "SaturatedSoundPlayer", "pitchRangeSaturated": {"min": -0.5, "max": 1}})", "pitchRangeSaturated"},
      {R"({"type": "SaturatedSoundPlayer", "saturationRange": {"min": 0, "max": "Infinity"}})", "saturationRange"},
      {R"({"type": "SaturatedSoundPlayer", "sound": {"asset": "none.json"}})", "sound"},
      {R"({"type": "SaturatedSoundDistanceFilter", "maxDistanceFromCenter": -1})", "maxDistanceFromCenter"},
      {R"({"type": "SoundDistance", "soundFadeDist": -1})", "soundFadeDist"},
      {R"({"type": "SetSoundDistance", "normalizedHeight": "Infinity"})", "normalizedHeight"},
      {R"({"type": "OverrideAudioScale", "margin": 1e30})", "margin"},
      {R"({"type": "SaturatedSoundManagerList", "stepPlayer": {"ref": 1}})", "stepPlayer"},
      {R"({"type": "SaturatedSoundPlayer", "volumeRangeSingle": {"min": 0.8, "max": 0.3}})",
       "field 'volumeRangeSingle': min 0.8 is above max 0.3"},
      {R"({"type": "SaturatedSoundPlayer", "saturationRange": {"min": 20, "max": 0}})", "field 'saturationRange': min"},
      {R"({"type": "SoundSource", "startVolume": 1e6})", "startVolume"},
      {R"({"type": "SoundSource", "startPitch": -1e6})", "startPitch"},
  };
  // The component is wrapped in an object with id 1, which the stepPlayer row relies on. The last
  // callback also demands the scene's path in the message, so an error that names only the field
  // fails.
  ExpectRefusals<engine::AssetFileError>(
      cases, [&](const std::string& component) { Load(std::string(R"({"id": 1, "name": "A", "components": [)") + component + "]}"); },
      [](const Refusal<>&, const std::string& message) { EXPECT_THAT(message, ::testing::HasSubstr("scenes/steps.json")); });
}

}  // namespace
}  // namespace kestrune::testing
