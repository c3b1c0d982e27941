/*
 * Drives the grown-ups panel of the whole game with scripted touches and keys, and checks how it
 * opens, what its controls store and whether its texts fit. Set-up plays from the boot scene to
 * the menu; each test then opens the panel by holding three fingers on the screen. Objects are
 * found by name in the tree below the user interface's state machine. A new script replaces the
 * input device, so a test has to run enough frames for one script to act before it plays the next.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/web_link.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item_bool.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/settings/game_settings_item_string.h"
#include "framework/ui_states/object_fsm.h"
#include "presentation/localization/localized_text.h"
#include "presentation/ui/buttons/ui_button_web_link.h"
#include "tests/app/game_from_boot_fixture.h"

namespace kestrune {
namespace {

using namespace engine;
using nlohmann::json;

class RecordingOpener : public UrlOpener {
 public:
  // Holds a reference to the fixture's list, so the addresses can be read after the opener itself
  // has been handed over to WebLink.
  explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
  bool Open(const std::string& url, std::string&) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

// The game from its start, in its menu over the running meadow, and the grown-ups panel beside it.
class GrownUpsPanel : public testing::GameFromBootFixture {
 protected:
  void SetUp() override {
    GameFromBootFixture::SetUp();
    WebLink::SetOpener(std::make_unique<RecordingOpener>(opened));
    LoadBootScene();
    // Steps one frame at a time and stops on the first frame in the state, with 600 frames as the
    // limit, so a start that hangs fails instead of looping on.
    for (int frame = 0; frame < 600 && !InState("InGame"); ++frame) RunFrames(1);
    ASSERT_TRUE(InState("InGame")) << "the first level did not start";
    Play({Tap(2, {100, 620})});  // Home
    RunFrames(20);
    ASSERT_TRUE(InState("Menu")) << "Home did not open the menu";
  }

  // An input script from the next frame on: each entry is (frames from now, the fingers then).
  static json Fingers(int at, const std::vector<glm::vec2>& where) {
    json touches = json::array();
    // A finger's id is its place in the list, so a finger held over several entries must keep its
    // place. An empty list lifts them all.
    for (std::size_t i = 0; i < where.size(); ++i)
      touches.push_back({{"id", static_cast<int>(i)}, {"position", {where[i].x, where[i].y}}});
    return {{"frame", at}, {"touches", touches}};
  }
  static std::vector<json> Tap(int at, glm::vec2 where) { return {Fingers(at, {where}), Fingers(at + 4, {})}; }
  void Play(const std::vector<json>& steps) {
    json frames = json::array();
    for (json step : steps) {
      // Turns the relative frame into an absolute one: at frame 1000 a tap with at = 0 goes down
      // on 1001 and lifts on 1005. step is a copy, so the caller's steps stay relative.
      step["frame"] = Clock::frameCount() + 1 + step["frame"].get<std::int64_t>();
      frames.push_back(step);
    }
    Input::SetDevice(ScriptedInputDevice::FromJson({{"frames", frames}}, "grown-up"));
  }
  // Taps `where` (screen pixels from the bottom left) and lets the tap act.
  void TapAndRun(glm::vec2 where) {
    Play(Tap(0, where));
    RunFrames(10);
  }

  // The user interface's state object `name`, shown or not.
  static GameObject* State(const std::string& name) {
    const ObjectFSM* machine = FirstInstance<ObjectFSM>::Object();
    if (!machine) return nullptr;
    std::vector<GameObject*> open{&machine->gameObject()};
    while (!open.empty()) {
      GameObject* o = open.back();
      open.pop_back();
      // The walk passes through hidden objects too, so a state is found while it is not shown. An
      // object of the same name without the state component is passed over.
      if (o->name() == name && o->GetComponent<ObjectFSMState>()) return o;
      for (GameObject* child : o->children()) open.push_back(child);
    }
    return nullptr;
  }
  static bool InState(const std::string& name) {
    const ObjectFSM* machine = FirstInstance<ObjectFSM>::Object();
    // currentState may still be null while the game starts, and set-up asks on every frame from
    // the beginning.
    return machine && machine->currentState && machine->currentState->name() == name;
  }
  static GameObject& Child(GameObject& parent, const std::string& name) {
    // Depth first, testing the parent itself before its children. The last child is taken first,
    // so of two siblings with one name the later is found.
    std::vector<GameObject*> open{&parent};
    while (!open.empty()) {
      GameObject* o = open.back();
      open.pop_back();
      if (o->name() == name) return *o;
      for (GameObject* child : o->children()) open.push_back(child);
    }
    // Throws because a reference can't say "not found"; the test then fails with the name it
    // missed.
    throw std::runtime_error("no object " + name + " under " + parent.name());
  }
  // The panel's row `name`, its centre in screen pixels from the bottom left.
  glm::vec2 Centre(const std::string& name) {
    const RectTransform::Rect r = Child(*State("GrownUps"), name).GetComponent<RectTransform>()->CanvasRect();
    return r.min + r.size / 2.0f;
  }
  static GameSettings& Settings() {
    GameSettings* settings = FirstInstance<GameSettings>::Object();
    if (!settings) throw std::runtime_error("no GameSettings");
    return *settings;
  }

  std::vector<std::string> opened;
  WorkerLimit oneThread{1};  // loads take the same frames on every machine
};

TEST_F(GrownUpsPanel, ThreeFingersHeldFiveSecondsOpenItAndBackCloses) {
  LogCapture log;
  GameObject* panel = State("GrownUps");
  ASSERT_NE(panel, nullptr);
  // Three points at one height, 340 pixels apart.
  const std::vector<glm::vec2> sky{{300, 575}, {640, 575}, {980, 575}};
  // Two fingers for six seconds, or three lifted after four, leave it shut.
  Play({Fingers(0, {sky[0], sky[1]}), Fingers(360, {}), Fingers(370, sky), Fingers(610, {})});
  // At 60 frames a second the two fingers stay for 360 frames and the three from 370 to 610, which
  // is 240 frames or four seconds. Running to 640 goes past the last lift, so a late opening would
  // show.
  RunFrames(640);
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_TRUE(State("Menu")->activeInHierarchy());
  Play({Fingers(0, sky), Fingers(320, {})});
  // Five seconds are 300 frames: after 290 the panel must be shut, and 40 more pass the mark while
  // the script holds the fingers until 320.
  RunFrames(290);
  EXPECT_FALSE(panel->activeInHierarchy()) << "open before five seconds";
  RunFrames(40);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_FALSE(State("Menu")->activeInHierarchy());
  EXPECT_EQ(Clock::timeScale(), 0) << "the game stands still behind the panel";
  // Scripts count frames, not game time, so this tap arrives although the time scale is 0.
  TapAndRun(Centre("Back"));
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_TRUE(State("Menu")->activeInHierarchy());
  // Typed on a keyboard, its word opens it too.
  std::vector<json> keys;
  const std::string word = "GROWNUPS";
  for (std::size_t i = 0; i < word.size(); ++i)
    keys.push_back({{"frame", 2 * i}, {"keys", {std::string(1, word[i])}}});
  Play(keys);
  // The letters come two frames apart, G at 0 and S at 14, so 2 * 8 + 4 = 20 frames run past the
  // last one.
  RunFrames(2 * static_cast<int>(word.size()) + 4);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

TEST_F(GrownUpsPanel, EachControlActsOnTheStoredSettings) {
  LogCapture log;
  // Held for 310 frames, ten more than the five seconds need, and 330 are run so that the lift is
  // over before the first tap.
  Play({Fingers(0, {{300, 575}, {640, 575}, {980, 575}}), Fingers(310, {})});
  RunFrames(330);
  ASSERT_TRUE(State("GrownUps")->activeInHierarchy());
  GameObject& web = Child(*State("GrownUps"), "WebLink");
  GameObject& version = Child(*State("GrownUps"), "Version");
  // Read while the row is shown; the place is tapped again after exhibition mode has hidden it.
  const glm::vec2 webAt = Centre("WebLink");

  TapAndRun(Centre("ExhibitionMode"));
  EXPECT_TRUE(GameSettingsUtils::GetBool(Settings().exhibitionMode.get()));
  // The default of -1 can't be mistaken for a stored value, so a key that was never written fails
  // here.
  EXPECT_EQ(Preferences::store().GetInt("exhibitionMode", -1), 1);
  EXPECT_FALSE(web.activeSelf()) << "an exhibition device offers no web page";
  // Hiding the row must also stop it from acting, so its old place is tapped and no address may be
  // recorded.
  TapAndRun(webAt);
  EXPECT_TRUE(opened.empty());

  EXPECT_FALSE(version.activeSelf());
  TapAndRun(Centre("ShowVersion"));
  EXPECT_TRUE(version.activeSelf());
  EXPECT_FALSE(version.GetComponent<Text>()->text.empty());

  TapAndRun(Centre("EveryLevel"));
  EXPECT_EQ(Preferences::store().GetInt("progress", -1), 6);
  TapAndRun(Centre("FirstLevel"));
  EXPECT_EQ(Preferences::store().GetInt("progress", -1), 0);

  // No control used here has written a language, so one is stored by hand to give ResetAll
  // something to erase.
  Preferences::store().SetString("language", "de");
  TapAndRun(Centre("ResetAll"));
  for (const char* key : {"progress", "exhibitionMode", "language"}) EXPECT_FALSE(Preferences::store().HasKey(key)) << key;
  // The setting the running game holds must follow as well, not only the stored key.
  EXPECT_FALSE(GameSettingsUtils::GetBool(Settings().exhibitionMode.get()));
  EXPECT_TRUE(web.activeSelf()) << "out of exhibition mode the web page is offered again";

  TapAndRun(webAt);
  // The whole list is compared, so this also shows that exactly one tap of the test opened a page.
  EXPECT_EQ(opened, std::vector<std::string>{"https://kestrune.example/grown-ups"});
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

// Every text of the panel in every language stands on one line inside its own rectangle, and
// every rectangle inside the screen.
TEST_F(GrownUpsPanel, ItsTextsFitInsideTheScreenInEveryLanguage) {
  LogCapture log;
  Play({Fingers(0, {{300, 575}, {640, 575}, {980, 575}}), Fingers(310, {})});
  RunFrames(330);
  GameObject* panel = State("GrownUps");
  ASSERT_TRUE(panel->activeInHierarchy());
  std::set<std::string> titles;
  for (const char* language : {"en", "de", "fr", "el"}) {
    SCOPED_TRACE(language);
    GameSettingsUtils::SetString(Settings().language.get(), language);
    // Gives the texts a few frames to take up the new language before they are measured.
    RunFrames(3);
    int texts = 0;
    std::vector<GameObject*> open{panel};
    while (!open.empty()) {
      GameObject& o = *open.back();
      open.pop_back();
      // Children are pushed before the checks below, so an object without a rectangle doesn't cut
      // off what lies under it.
      for (GameObject* child : o.children()) open.push_back(child);
      const auto* rect = o.GetComponent<RectTransform>();
      if (!rect || !o.activeInHierarchy()) continue;
      const RectTransform::Rect r = rect->CanvasRect();
      EXPECT_GE(r.min.x, 0) << o.name();
      EXPECT_GE(r.min.y, 0) << o.name();
      EXPECT_LE(r.min.x + r.size.x, 1280) << o.name();
      EXPECT_LE(r.min.y + r.size.y, 720) << o.name();
      Text* text = o.GetComponent<Text>();
      if (!text || !o.GetComponent<LocalizedText>()) continue;
      ++texts;
      // Lays the text out now, so that the line count and size below belong to the new language's
      // words.
      text->ForceMeshUpdate();
      EXPECT_EQ(text->lineCount(), 1) << o.parent()->name() << ": " << text->text;
      EXPECT_LE(text->preferredSize().x, r.size.x) << o.parent()->name() << ": " << text->text;
      EXPECT_LE(text->preferredSize().y, r.size.y) << o.parent()->name() << ": " << text->text;
    }
    // 1 + 6 + 1 = 8; the count also catches a walk that met no texts and so checked nothing.
    EXPECT_EQ(texts, 8) << "the title, six rows and Back";
    // A set keeps equal titles once, so four entries at the end mean that each language gave its
    // own title.
    titles.insert(Child(*panel, "Title").GetComponent<Text>()->text);
  }
  EXPECT_EQ(titles.size(), 4u) << "the language did not change";
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(LogLevel::Error));
}

}  // namespace
}  // namespace kestrune
