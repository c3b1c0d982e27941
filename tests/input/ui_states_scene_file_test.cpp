/*
 * Checks that state machine, enter reaction and click trigger components load from JSON scenes
 * with their values and references intact, and that bad values are refused. Setup registers three
 * component libraries and places a mixer file in the temporary asset folder, because a snapshot
 * reference is resolved against a real mixer while the scene loads. The tests then hand over
 * object lists, which the fixture wraps into a document, loads and returns as a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/sound/enter_state_audio_mixer_snapshot.h"
#include "engine/core/scenes/scene_file.h"
#include "framework/system/framework_systems.h"
#include "framework/ui_states/enter_state_settings.h"
#include "framework/ui_states/object_fsm.h"
#include "input/schemes/change_state_on_click.h"
#include "input/intents/click_triggers.h"
#include "input/schemes/enter_state_input_enabled.h"
#include "input/input_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class UIStatesSceneFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterFrameworkComponents();
    RegisterInputComponents();
    RegisterAnimationSoundComponents();
    // The directory has to exist before the copy, since copy_file does not create missing parents
    // and throws when it fails.
    std::filesystem::create_directories(folder.path() / "sounds");
    std::filesystem::copy_file(std::filesystem::path(KESTRUNE_ASSET_DIR) / "sounds" / "mixer.json",
                               folder.path() / "sounds" / "mixer.json");
  }
  // Takes the objects without the enclosing array, so a test can pass several, separated by
  // commas, or just one.
  engine::Scene& Load(const std::string& objects) {
    Write(R"({"objects": [)" + objects + "]}");
    return SceneFileFixture::Load();
  }
};

TEST_F(UIStatesSceneFile, LoadsStatesReactionsAndTriggers) {
  // Objects 1 and 2 refer to each other, so whichever is read first holds a reference to an object
  // that comes later in the text. Loading therefore cannot depend on the order of the objects.
  engine::Scene& scene = Load(R"(
    {"id": 1, "name": "UI", "components": [{"type": "ObjectFSM", "currentState": {"ref": 2}, "targetState": {"ref": 2}}]},
    {"id": 2, "name": "Menu", "components": [
      {"type": "ObjectFSMState", "fsmObject": {"ref": 1}}, {"type": "EnterState_TimeScale", "timeScale": 0},
      {"type": "EnterState_InputEnabled", "inputEnabled": false}, {"type": "EnterState_MouseVisible", "mouseVisible": false},
      {"type": "EnterState_AudioMixerSnapshot", "snapshot": {"mixer": "sounds/mixer.json", "snapshot": "Quiet"},
       "transitionTime": 2}]},
    {"id": 3, "name": "Button", "components": [
      {"type": "ButtonClickState"}, {"type": "ChangeStateOnClick", "targetState": {"ref": 2}},
      {"type": "ClickButtonWithKeyboard", "key": "Escape"}, {"type": "ClickButtonDebugKeySequence", "sequence": "abc"},
      {"type": "TouchDebugInput", "requiredTouchCount": 4, "targetPressTime": 2.5}]})");
  engine::GameObject& menu = scene.GetRoot(1);
  EXPECT_EQ(scene.GetRoot(0).GetComponent<ObjectFSM>()->targetState.get(), &menu);
  EXPECT_EQ(menu.GetComponent<ObjectFSMState>()->fsmObject.get(), &scene.GetRoot(0));
  // Zero is a valid time scale, while the refusal test below shows that -1 is not.
  EXPECT_EQ(menu.GetComponent<EnterState_TimeScale>()->timeScale, 0);
  EXPECT_FALSE(menu.GetComponent<EnterState_InputEnabled>()->inputEnabled);
  EXPECT_FALSE(menu.GetComponent<EnterState_MouseVisible>()->mouseVisible);
  auto* audio = menu.GetComponent<EnterState_AudioMixerSnapshot>();
  // A fatal check, because the next line dereferences the snapshot pointer. The name was looked up
  // in the copied mixer file, so a null here means that the lookup gave nothing.
  ASSERT_NE(audio->snapshot.snapshot, nullptr);
  EXPECT_EQ(audio->snapshot.snapshot->name, "Quiet");
  EXPECT_EQ(audio->transitionTime, 2);
  engine::GameObject& button = scene.GetRoot(2);
  EXPECT_EQ(button.GetComponent<ChangeStateOnClick>()->targetState.get(), &menu);
  // The scene stores the key by its name, and loading turns it into the enum value; an unknown
  // name such as "Hyper" is refused below.
  EXPECT_EQ(button.GetComponent<ClickButtonWithKeyboard>()->key, engine::KeyCode::Escape);
  EXPECT_EQ(button.GetComponent<ClickButtonDebugKeySequence>()->sequence, "abc");
  EXPECT_EQ(button.GetComponent<TouchDebugInput>()->requiredTouchCount, 4);
  EXPECT_EQ(button.GetComponent<TouchDebugInput>()->targetPressTime, 2.5f);
}

TEST_F(UIStatesSceneFile, RefusesBadValuesNamingTheField) {
  // The second entry of a row is text the error must contain. That is usually the field name, but
  // the "Loud" row expects the missing snapshot's name, because there the mixer file loads and the
  // name within it does not exist. The row with sounds/none.json fails one step earlier, at the
  // file, and the row after it gives a plain string where an object with mixer and snapshot
  // belongs.
  const Refusal<> cases[] = {
      {R"({"type": "EnterState_TimeScale", "timeScale": -1})", "timeScale"},
      {R"({"type": "EnterState_TimeScale", "timeScale": "NaN"})", "timeScale"},
      {R"({"type": "EnterState_AudioMixerSnapshot", "transitionTime": -1})", "transitionTime"},
      {R"({"type": "EnterState_AudioMixerSnapshot", "snapshot": {"mixer": "sounds/mixer.json", "snapshot": "Loud"}})",
       "no mixer snapshot named \"Loud\""},
      {R"({"type": "EnterState_AudioMixerSnapshot", "snapshot": {"mixer": "sounds/none.json", "snapshot": "Quiet"}})", "snapshot"},
      {R"({"type": "EnterState_AudioMixerSnapshot", "snapshot": "Quiet"})", "snapshot"},
      {R"({"type": "ClickButtonWithKeyboard", "key": "Hyper"})", "key"},
      {R"({"type": "ClickButtonDebugKeySequence", "sequence": 5})", "sequence"},
      {R"({"type": "TouchDebugInput", "requiredTouchCount": 0})", "requiredTouchCount"},
      {R"({"type": "TouchDebugInput", "targetPressTime": -1})", "targetPressTime"},
      {R"({"type": "ObjectFSMState", "fsmObject": {"ref": 9}})", "fsmObject"},
  };
  // Each component is loaded on a single object with id 1, so a reference to 9 cannot resolve.
  // Every message must also contain the scene path, in addition to the text of its row.
  ExpectRefusals<engine::AssetFileError>(
      cases, [&](const std::string& component) { Load(std::string(R"({"id": 1, "name": "A", "components": [)") + component + "]}"); },
      [](const Refusal<>&, const std::string& message) { EXPECT_THAT(message, ::testing::HasSubstr("scenes/test.json")); });
}

}  // namespace
}  // namespace kestrune::testing
