/*
 * Exercises a component that holds one of three states and tells listeners when it changes. The
 * fixture puts the component on an object and can record each notification along with the state
 * current at that moment, so the tests compare whole sequences as text. They cover the order of
 * exit and enter, listeners that leave, join, throw or ask for another change in the middle of a
 * notification, and the rule for counting as talking. A final test loads the component's voice
 * number from scene files.
 */
#include "mechanics/character_parts/talking_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using State = TalkingObject::State;
using RequestType = TalkingObject::TalkRequestType;

const char* Name(State s) { return s == State::Idle ? "Idle" : s == State::Talking ? "Talking" : "Input"; }

class TalkingObjectTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    talking = &Make("Kid").AddComponent<TalkingObject>();
  }
  // Records every notification as "exit Idle (now Idle)": the state passed, then currentState.
  void Record(engine::Object* owner = nullptr) {
    // Listeners are tied to the owner, and destroying it removes them; with a null owner they stay
    // until removed by id.
    talking->onExitState.Add(owner, [this](State s) { Log("exit", s); });
    talking->onEnterState.Add(owner, [this](State s) { Log("enter", s); });
  }
  // The current state is read while the notification runs, which shows that exit listeners still
  // see the old state and enter listeners already see the new one.
  void Log(const char* what, State s) {
    heard.push_back(std::string(what) + " " + Name(s) + " (now " + Name(talking->currentState()) + ")");
  }

  TalkingObject* talking = nullptr;
  std::vector<std::string> heard;
};

TEST_F(TalkingObjectTest, AChangeRaisesExitWithTheOldStateThenEnterWithTheNew) {
  Record();
  EXPECT_EQ(talking->currentState(), State::Idle);
  talking->SetState(State::Talking);
  talking->SetState(State::Talking);  // no change, no notification
  talking->SetState(State::Input);
  EXPECT_EQ(heard, (std::vector<std::string>{"exit Idle (now Idle)", "enter Talking (now Talking)",
                                             "exit Talking (now Talking)", "enter Input (now Input)"}));
}

TEST_F(TalkingObjectTest, IsTalkingWhileTalkingOrWhileATalkRequestWaits) {
  struct Case {
    State state;
    std::optional<RequestType> request;
    bool talking;
  };
  // A waiting request counts only when its type is Talk; the None, DontTalk and Input rows stay
  // false while Idle. A DontTalk request doesn't silence a component that is already in Talking.
  const Case cases[] = {
      {State::Idle, std::nullopt, false},          {State::Talking, std::nullopt, true},
      {State::Input, std::nullopt, false},         {State::Idle, RequestType::Talk, true},
      {State::Input, RequestType::Talk, true},     {State::Idle, RequestType::None, false},
      {State::Idle, RequestType::DontTalk, false}, {State::Idle, RequestType::Input, false},
      {State::Talking, RequestType::DontTalk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.state)) + " request " +
                 (c.request ? std::to_string(static_cast<int>(*c.request)) : "none"));
    talking->SetState(c.state);
    // Clears the request of the row before, which would otherwise decide the rows that have none.
    talking->newRequest.reset();
    if (c.request) talking->newRequest.emplace().type = *c.request;
    EXPECT_EQ(talking->isTalking(), c.talking);
    EXPECT_EQ(talking->isTalking(), c.talking);  // reading changes nothing
    EXPECT_EQ(talking->currentState(), c.state);
    EXPECT_EQ(talking->newRequest.has_value(), c.request.has_value());
  }
}

TEST_F(TalkingObjectTest, ListenersLeaveSafelyByIdByOwnerAndDuringARaise) {
  engine::GameObject& owner = Make("Listener");
  Record(&owner);
  int removedSelf = 0, lateAdded = 0;
  // Declared ahead of the lambda, which captures it by reference and reads the id only when it
  // runs, after Add has returned it.
  int selfId = 0;
  selfId = talking->onEnterState.Add(nullptr, [&](State) {
    ++removedSelf;
    talking->onEnterState.Remove(selfId);
    talking->onEnterState.Add(nullptr, [&](State) { ++lateAdded; });
  });
  const int idleOnly = talking->onExitState.Add(nullptr, [&](State) { heard.push_back("removed one"); });
  talking->onExitState.Remove(idleOnly);
  talking->onExitState.Remove(12345);  // not there: nothing happens

  talking->SetState(State::Talking);
  EXPECT_EQ(removedSelf, 1);
  EXPECT_EQ(lateAdded, 0);  // added during the raise: waits for the next one
  // One exit and one enter from the recorder; the listener removed by id added nothing.
  EXPECT_EQ(heard.size(), 2u);

  engine::DestroyImmediate(owner);  // its listeners never run again
  EXPECT_EQ(talking->onExitState.listenerCount(), 0);
  // The recorder went with its owner and the other listener removed itself, so what remains is the
  // one added during the raise. It runs at the next change.
  EXPECT_EQ(talking->onEnterState.listenerCount(), 1);
  talking->SetState(State::Idle);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(removedSelf, 1);
  EXPECT_EQ(lateAdded, 1);
}

TEST_F(TalkingObjectTest, AThrowingListenerIsLoggedAndTheChangeCompletes) {
  engine::LogCapture log;
  // Added before the recorder, so the exit entry in heard shows that listeners after the throwing
  // one still run.
  talking->onExitState.Add(nullptr, [](State) { throw std::runtime_error("boom"); });
  Record();
  talking->SetState(State::Input);
  EXPECT_EQ(talking->currentState(), State::Input);
  EXPECT_EQ(heard, (std::vector<std::string>{"exit Idle (now Idle)", "enter Input (now Input)"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TalkingObject (Kid) onExitState: boom"));
}

TEST_F(TalkingObjectTest, AChangeAskedForByAListenerFollowsTheOneBeingRaised) {
  Record();
  talking->onExitState.Add(nullptr, [&](State s) {
    // The request waits until the running change has told its enter listeners. Applied at once, it
    // would announce Input before Talking had been entered. The test for Idle keeps the later exit
    // from Talking from asking again.
    if (s == State::Idle) talking->SetState(State::Input);  // while leaving Idle for Talking
  });
  talking->SetState(State::Talking);
  EXPECT_EQ(heard, (std::vector<std::string>{"exit Idle (now Idle)", "enter Talking (now Talking)",
                                             "exit Talking (now Talking)", "enter Input (now Input)"}));
  EXPECT_EQ(talking->currentState(), State::Input);
}

TEST_F(TalkingObjectTest, ListenersThatSwitchEachOtherBackAreStopped) {
  engine::LogCapture log;
  int enters = 0;
  talking->onEnterState.Add(nullptr, [&](State s) {
    ++enters;
    talking->SetState(s == State::Talking ? State::Idle : State::Talking);
  });
  talking->SetState(State::Talking);
  // Each enter asks for the opposite state, so the chain would never end by itself; it is cut
  // after this many enters, the first one included.
  EXPECT_EQ(enters, TalkingObject::kMaxChainedChanges);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "chained state changes"));
  talking->SetState(State::Input);  // the component still changes state afterwards
  // The limit applies to each outer call. Entering Input makes the listener ask for Talking and
  // starts a second chain, which again runs to the full limit.
  EXPECT_EQ(enters, TalkingObject::kMaxChainedChanges + TalkingObject::kMaxChainedChanges);
}

TEST(TalkingObjectSceneFile, LoadsTheVoiceAndRefusesOneBelowNone) {
  RegisterMechanicsComponents();
  testing::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "scenes");
  // Scene paths are resolved against this root, so the load reads the files written to the
  // temporary folder.
  engine::Resources::SetRoot(folder.path().string());
  auto write = [&](const std::string& component) {
    // Each write replaces the file, and the temporary stream closes at the end of the statement,
    // before the scene is loaded.
    std::ofstream(folder.path() / "scenes/talk.json", std::ios::trunc)
        << R"({"objects": [{"name": "Kid", "components": [)" + component + "]}]}";
  };
  write(R"({"type": "TalkingObject", "voiceId": 3})");
  EXPECT_EQ(engine::SceneFile::Load("scenes/talk.json").GetRoot(0).GetComponent<TalkingObject>()->voiceId, 3);
  write(R"({"type": "TalkingObject"})");
  // A voice left out of the file reads as -1, the lowest number accepted; -2 is refused below.
  EXPECT_EQ(engine::SceneFile::Load("scenes/talk.json").GetRoot(0).GetComponent<TalkingObject>()->voiceId, -1);
  write(R"({"type": "TalkingObject", "voiceId": -2})");
  // The error is caught by hand because its text must name the field, and a load that succeeds has
  // to be reported as a failure.
  try {
    engine::SceneFile::Load("scenes/talk.json");
    ADD_FAILURE() << "loaded";
  } catch (const engine::AssetFileError& e) {
    EXPECT_NE(std::string(e.what()).find("voiceId"), std::string::npos) << e.what();
  }
  // This test uses no fixture, so it resets the engine itself.
  engine::ResetEngine();
}

}  // namespace
}  // namespace kestrune
