/*
 * Tests which picture CursorManager chooses and what then reaches the operating system. A
 * recording device takes the place of the real cursor, and scripted touches or a scripted mouse
 * drive the input over a few frames. The choice is read back through SystemCursor's picture id,
 * while the device's call list shows that only changes are passed on. The components that set the
 * mode or quit on a click are run by calling their systems directly, without frames.
 */
#include "framework/cursor/cursor_manager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/entity/character.h"
#include "engine/render/system_cursor.h"
#include "framework/cursor/cursor_systems.h"
#include "framework/cursor/quit_on_click.h"
#include "engine/loop/application.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item_bool.h"
#include "input/intents/button_click_state.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune {
namespace {

// Stands for the operating system's cursor: what it was told, in order.
class RecordingCursor : public engine::CursorDevice {
 public:
  // Each call becomes one string, so a test can compare the whole sequence, order included. A null
  // picture means the system's own arrow.
  void SetPicture(const engine::Texture* picture, glm::vec2 hotspot) override {
    calls.push_back(picture ? fmt::format("picture {} at {} {}", picture->id(), hotspot.x, hotspot.y) : "arrow");
  }
  void SetConfined(bool confined) override { calls.push_back(confined ? "confine" : "release"); }
  std::vector<std::string> calls;
};

// The input test types plus the cursor's systems and components, so that running frames also
// updates the cursor manager.
std::vector<testing::LibraryTypes> Types() {
  std::vector<testing::LibraryTypes> types = testing::InputTestTypes();
  types.push_back({&RegisterCursorSystems, &RegisterCursorComponents});
  return types;
}

// One pixel is enough: the tests tell pictures apart by texture id, not by what they show.
std::shared_ptr<engine::Texture> Picture(std::uint8_t red) { return engine::Texture::FromPixels(1, 1, {red, 0, 0, 255}); }

class CursorTest : public testing::InputTest {
 protected:
  CursorTest() : InputTest(Types()) {}
  void SetUp() override {
    InputTest::SetUp();
    // The device is in place before the manager exists, so its first call is recorded too.
    engine::SystemCursor::SetDevice(&cursor);
    engine::GameObject& object = Make("Cursor");
    cm = &object.AddComponent<CursorManager>();
    cm->cursorNormal = {normal, "normal"};
    cm->cursorInteractive = {interactive, "interactive"};
    cm->cursorInteractivePressed = {pressed, "pressed"};
    cm->manualTexture = {manual, "manual"};
    // Unequal numbers, so swapped coordinates would show up.
    cm->hotspot = {3, 4};
  }
  void TearDown() override {
    // SystemCursor outlives the fixture while the device is a member of it, so the device has to
    // be detached before it is destroyed.
    engine::SystemCursor::Reset();
    engine::SystemCursor::SetDevice(nullptr);
    InputTest::TearDown();
  }
  // Which of the pictures the system cursor shows.
  std::string Shown() const {
    // Id 0 means no picture is set; an id that belongs to none of the four is reported as
    // "another" instead of passing for one of them.
    const std::uint32_t id = engine::SystemCursor::pictureId();
    for (const auto& [name, picture] : {std::pair{"normal", normal}, std::pair{"interactive", interactive},
                                        std::pair{"pressed", pressed}, std::pair{"manual", manual}})
      if (picture->id() == id) return name;
    return id == 0 ? "arrow" : "another";
  }

  RecordingCursor cursor;
  std::shared_ptr<engine::Texture> normal = Picture(10), interactive = Picture(20), pressed = Picture(30),
                                   manual = Picture(40);
  // Owned by its game object, which the fixture's scene holds.
  CursorManager* cm = nullptr;
};

// What the pointer does in a case. Fingers press as they touch; the mouse only hovers, as its
// script holds no button.
enum class Pointer { None, FingerOnDisc, FingerOnEmpty, MouseOverDisc, FingerOnTalker };

// One row of the table: the mode and the pointer go in, and the name that Shown() has to return
// comes out.
struct CursorCase {
  const char* name;
  CursorUpdateMode mode;
  Pointer pointer;
  const char* shown;
};

class CursorChoice : public CursorTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorChoice, ShowsThePictureOfTheModeForWhatThePointerDoes) {
  const CursorCase& c = GetParam();
  // The discs stand at (0, 0) and (4, 0), and the point (2, 2) between them serves as the empty
  // spot.
  Disc("Disc", 0, 0);
  engine::GameObject& talker = Disc("Talker", 4, 0);
  TalkingObject& talking = talker.AddComponent<TalkingObject>();
  // The character is linked to a talking object with a pending Talk request. That is what sets
  // this disc apart from the plain one: pressing it in Auto mode leaves the normal picture.
  talker.AddComponent<Character>().talkingObject = &talking;
  talking.newRequest.emplace().type = TalkingObject::TalkRequestType::Talk;
  switch (c.pointer) {
    case Pointer::None: break;
    // The single entry at frame 1 stays in force afterwards, so the finger is still down when the
    // third frame ends.
    case Pointer::FingerOnDisc: Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(0, 0) + "}]}]}"); break;
    case Pointer::FingerOnEmpty: Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(2, 2) + "}]}]}"); break;
    case Pointer::FingerOnTalker: Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(4, 0) + "}]}]}"); break;
    case Pointer::MouseOverDisc:
      // Touch is turned off and a mouse reported, so the pointer can be over the disc without
      // pressing it.
      Script(R"({"touchSupported": false, "mousePresent": true, "frames": [{"frame": 1, "mouse": )" + At(0, 0) + "}]}");
      break;
  }
  cm->updateMode = c.mode;
  RunFrames(3);
  EXPECT_EQ(Shown(), c.shown);
  // The arrow comes without a picture of ours, so there is no hotspot to compare.
  if (Shown() != std::string("arrow")) {
    EXPECT_EQ(engine::SystemCursor::hotspot(), glm::vec2(3, 4));
  }
}

// The same pointer gives different pictures by mode: a finger on the empty spot is "normal" in
// Auto but "pressed" in HandCursor, which doesn't ask what lies underneath. The cast 9 matches no
// mode and must end in the arrow. Case names become test names, which GoogleTest limits to
// letters, digits and underscores, hence no spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, CursorChoice,
    ::testing::Values(CursorCase{"AutoIdle", CursorUpdateMode::Auto, Pointer::None, "normal"},
                      CursorCase{"AutoPressingAnObject", CursorUpdateMode::Auto, Pointer::FingerOnDisc, "pressed"},
                      CursorCase{"AutoHoveringAnObject", CursorUpdateMode::Auto, Pointer::MouseOverDisc, "interactive"},
                      CursorCase{"AutoPressingNothing", CursorUpdateMode::Auto, Pointer::FingerOnEmpty, "normal"},
                      CursorCase{"AutoPressingATalkingCharacter", CursorUpdateMode::Auto, Pointer::FingerOnTalker, "normal"},
                      CursorCase{"ManualShowsItsOwnPicture", CursorUpdateMode::Manual, Pointer::FingerOnDisc, "manual"},
                      CursorCase{"HandIdle", CursorUpdateMode::HandCursor, Pointer::None, "interactive"},
                      CursorCase{"HandPressingAnywhere", CursorUpdateMode::HandCursor, Pointer::FingerOnEmpty, "pressed"},
                      CursorCase{"NormalWhatever", CursorUpdateMode::NormalCursor, Pointer::FingerOnDisc, "normal"},
                      CursorCase{"TouchedObjectsPressing", CursorUpdateMode::AutoTouchedObjects, Pointer::FingerOnDisc, "pressed"},
                      CursorCase{"TouchedObjectsNothing", CursorUpdateMode::AutoTouchedObjects, Pointer::FingerOnEmpty, "normal"},
                      CursorCase{"UnknownModeLeavesTheArrow", static_cast<CursorUpdateMode>(9), Pointer::FingerOnDisc, "arrow"}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

TEST_F(CursorTest, TellsTheSystemCursorOnlyOfChangesAndConfinesOnlyInExhibitionMode) {
  RunFrames(3);
  // The first frame shows the picture; the same choice later says nothing again. A desktop
  // window never holds the pointer.
  EXPECT_EQ(cursor.calls, std::vector<std::string>{fmt::format("picture {} at 3 4", normal->id())});
  // Forgets the first picture, so that the checks below see only what the exhibition setting
  // causes.
  cursor.calls.clear();

  engine::GameObject& exhibition = Make("Exhibition");
  GameSettingsItemBool& setting = exhibition.AddComponent<GameSettingsItemBool>();
  // The manager finds the setting through GameSettings, which points at the object that carries
  // it.
  Make("Settings").AddComponent<GameSettings>().exhibitionMode = &exhibition;
  RunFrames(1);
  // The setting exists but is still off, so nothing is sent.
  EXPECT_TRUE(cursor.calls.empty());
  setting.currentValue = true;
  // Two frames but one "confine": the second frame finds nothing changed.
  RunFrames(2);
  EXPECT_EQ(cursor.calls, std::vector<std::string>{"confine"});
  setting.currentValue = false;
  RunFrames(1);
  EXPECT_EQ(cursor.calls, (std::vector<std::string>{"confine", "release"}));
}

TEST_F(CursorTest, TheLastModeSetterWinsAndEveryNeedsAManager) {
  // Both setters are active and write the same field; the one made later is applied last and
  // stays.
  Make("First").AddComponent<SetCursorUpdateMode>().updateMode = CursorUpdateMode::HandCursor;
  Make("Second").AddComponent<SetCursorUpdateMode>().updateMode = CursorUpdateMode::NormalCursor;
  SetCursorUpdateMode::Sys setter;
  setter.OnUpdate();
  EXPECT_EQ(cm->updateMode, CursorUpdateMode::NormalCursor);

  // A disabled manager counts as none, and the setter throws instead of skipping its work. It is
  // enabled again for the checks that follow.
  cm->SetEnabled(false);
  EXPECT_THROW(setter.OnUpdate(), std::runtime_error);
  cm->SetEnabled(true);
  manager->SetEnabled(false);  // no input manager: only the modes that ask for input fail
  cm->updateMode = CursorUpdateMode::NormalCursor;
  EXPECT_EQ(ChooseCursorPicture(*cm, nullptr, false), normal.get());
  cm->updateMode = CursorUpdateMode::Auto;
  // With true as the last argument Auto settles on the interactive picture without asking for
  // input; with false it needs the input manager and throws.
  EXPECT_EQ(ChooseCursorPicture(*cm, nullptr, true), interactive.get());
  EXPECT_THROW(ChooseCursorPicture(*cm, nullptr, false), std::runtime_error);
}

TEST_F(CursorTest, AClickOnTheQuitButtonAsksTheApplicationToEnd) {
  engine::GameObject& button = Make("Quit");
  button.AddComponent<QuitOnClick>();
  // The click state sits on the same object as QuitOnClick, and the test sets it by hand, so no
  // input has to be scripted.
  ButtonClickState& click = button.AddComponent<ButtonClickState>();
  QuitOnClick::Sys quit;
  // A first run without a click shows that the button alone doesn't end the application.
  quit.OnUpdate();
  EXPECT_FALSE(engine::Application::quitRequested());
  // Capturing starts only now, so the message found below comes from the clicked run.
  engine::LogCapture log;
  click.clicked = true;
  quit.OnUpdate();
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Quit application"));
}

}  // namespace
}  // namespace kestrune
