#include "mechanics/interactions/clapping/new_clap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "tests/animation_sound/animation/animation_player_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using State = NewClap::State;
using P = ClapPosition;

// Clappers on one-frame animations named after their list and height ("ready1": readyAnims,
// Mid), so a queue reads as the table's cells.
class NewClapTest : public testing::AnimationPlayerFixture {
 protected:
  void SetUp() override {
    AnimationPlayerFixture::SetUp();
    auto& r = *resources;
    const std::pair<const char*, NewClapResources::List*> lists[] = {
        {"clapToReady", &r.clapToReadyAnims},     {"ready", &r.readyAnims},
        {"standToClap", &r.standToClapAnims},     {"clap", &r.clapAnims},
        {"clapToClap", &r.clapToClapAnims},       {"standToReady", &r.standToReadyAnims},
        {"readyToStand", &r.readyToStandAnims},   {"clapToStand", &r.clapToStandAnims},
        {"readyToClapLow", &r.readyToClapLowAnims}, {"readyToClapMid", &r.readyToClapMidAnims},
        {"readyToClapHigh", &r.readyToClapHighAnims}};
    for (auto [name, list] : lists)
      for (int p = 0; p < 3; ++p) list->push_back(testing::AnimationBuilder::Make(name + std::to_string(p), 1));
    r.standAnims = {testing::AnimationBuilder::Make("stand", 1)};
  }
  NewClap& Clapper() {
    SpriteAnimationPlayer& player = MakePlayer("Clapper");
    player.queueEndMode = SpriteAnimationPlayer::QueueEndMode::Clear;
    player.endMode = SpriteAnimationPlayer::EndMode::Clear;
    NewClap& clap = player.gameObject().AddComponent<NewClap>();
    clap.clapResources = {resources, "clap.json"};
    clap.standAnimId = 0;
    return clap;
  }
  static std::string Queue(const NewClap& clap) {
    std::string out;
    for (const auto& item : clap.GetComponent<SpriteAnimationPlayer>()->animQueue)
      out += (out.empty() ? "" : " ") + item.animation->baseName();
    return out;
  }
  // The states a clapper goes through, one per played-out queue, over `ticks` ticks.
  std::string Run(NewClap& clap, int ticks) {
    std::string states;
    NewClap::Sys sys;
    State last = clap.currentState;
    for (int i = 0; i < ticks; ++i) {
      sys.OnUpdateInstance(clap);
      if (clap.currentState != last || Queue(clap).find("clap") == 0) {
        states += engine::EnumName(clap.currentState)[0];
        last = clap.currentState;
      }
      Tick();
    }
    return states;
  }
  std::shared_ptr<NewClapResources> resources = std::make_shared<NewClapResources>();
};

// The nine transitions of the table, at height Mid (1) and, into clapping from ready, to High (2).
TEST_F(NewClapTest, EachTransitionQueuesTheTablesAnimations) {
  const struct {
    State from, to;
    const char* queue;
  } cells[] = {
      {State::Standing, State::Standing, "stand"},
      {State::Standing, State::Ready, "standToReady1 ready1"},
      {State::Standing, State::Clapping, "standToClap1 clap1"},
      {State::Ready, State::Standing, "readyToStand1 stand"},
      {State::Ready, State::Ready, "ready1"},
      {State::Ready, State::Clapping, "readyToClapHigh1 clap2"},
      {State::Clapping, State::Standing, "clapToStand1 stand"},
      {State::Clapping, State::Ready, "clapToReady1 ready1"},
      {State::Clapping, State::Clapping, "clapToClap1 clap1"},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(::testing::Message() << engine::EnumName(cell.from) << " to " << engine::EnumName(cell.to));
    NewClap& clap = Clapper();
    clap.currentState = cell.from;
    clap.newState = cell.to;
    clap.currentClapPosition = P::Mid;
    clap.requestedClapPosition = P::High;
    NewClapUtils::QueueTransition(clap, *clap.GetComponent<SpriteAnimationPlayer>());
    EXPECT_EQ(Queue(clap), cell.queue);
    EXPECT_EQ(clap.currentState, cell.to);
    EXPECT_FALSE(clap.requestStateChange);
    // From ready into clapping the pose takes the new height at once, so the next decision
    // compares with it and does not turn back to ready.
    if (cell.from == State::Ready && cell.to == State::Clapping) EXPECT_EQ(clap.currentClapPosition, P::High);
    clap.gameObject().SetActive(false);
  }
}

// Decisions: three claps then the end mode; endless claps go on; a new height passes through
// ready at the old one; a standing clapper without claps keeps standing.
TEST_F(NewClapTest, DecisionsFollowTheCountTheHeightAndTheEndMode) {
  const struct {
    State from;
    int count;
    ClapEndMode end;
    P current, requested;
    State next;
    int countAfter;
  } rows[] = {
      {State::Standing, 0, ClapEndMode::Stand, P::Mid, P::Low, State::Standing, 0},
      {State::Standing, 3, ClapEndMode::Stand, P::Mid, P::Low, State::Clapping, 2},
      {State::Ready, 0, ClapEndMode::Ready, P::Mid, P::Mid, State::Ready, 0},
      {State::Ready, -1, ClapEndMode::Stand, P::Mid, P::Mid, State::Clapping, -1},
      {State::Clapping, 0, ClapEndMode::Ready, P::Mid, P::Mid, State::Ready, 0},
      {State::Clapping, 0, ClapEndMode::Stand, P::Mid, P::Mid, State::Standing, 0},
      {State::Clapping, 2, ClapEndMode::Stand, P::Mid, P::High, State::Ready, 2},
      {State::Clapping, 2, ClapEndMode::Stand, P::High, P::High, State::Clapping, 1},
  };
  for (const auto& row : rows) {
    NewClap clap;
    clap.currentState = row.from;
    clap.clapCount = row.count;
    clap.clapEndMode = row.end;
    clap.currentClapPosition = row.current;
    clap.requestedClapPosition = row.requested;
    NewClapUtils::DecideNextState(clap);
    EXPECT_EQ(clap.newState, row.next) << &row - rows;
    EXPECT_EQ(clap.clapCount, row.countAfter) << &row - rows;
    EXPECT_TRUE(clap.requestStateChange);
  }
}

// Played through: a standing clapper asked for three claps claps three times and stands again.
TEST_F(NewClapTest, AClapperClapsItsCountThenEndsInItsEndMode) {
  NewClap& clap = Clapper();
  clap.clapCount = 3;
  std::vector<std::string> queues;
  NewClap::Sys sys;
  const SpriteAnimationPlayer& player = *clap.GetComponent<SpriteAnimationPlayer>();
  for (int i = 0; i < 10; ++i) {
    const bool playedOut = !player.currentAnim;
    sys.OnUpdateInstance(clap);
    if (playedOut) queues.push_back(Queue(clap));
    Tick();
  }
  // Then the standing clapper, with no claps left, loops its standing animation.
  EXPECT_THAT(queues, ::testing::ElementsAre("standToClap1 clap1", "clapToClap1 clap1", "clapToClap1 clap1",
                                             "clapToStand1 stand", "stand", "stand"));
  EXPECT_EQ(clap.currentState, State::Standing);
  EXPECT_EQ(clap.clapCount, 0);
}

// A clap table as a hostile author writes it: each is refused naming the file and the list.
TEST_F(NewClapTest, BadClapTablesAreRefusedNamingTheList) {
  testing::TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  std::ofstream(folder.path() / "a.json") << R"({"frames": [{"spriteData": []}]})";
  const std::string three = R"([{"asset": "a.json"}, {"asset": "a.json"}, {"asset": "a.json"}])";
  auto table = [&](const std::string& skip, const std::string& replace = "") {
    std::string out = "{";
    for (const char* list : {"standAnims", "clapToReadyAnims", "readyAnims", "standToClapAnims", "clapAnims",
                             "clapToClapAnims", "standToReadyAnims", "readyToStandAnims", "clapToStandAnims",
                             "readyToClapLowAnims", "readyToClapMidAnims", "readyToClapHighAnims"}) {
      if (list == skip && replace.empty()) continue;
      out += std::string(out.size() > 1 ? ", " : "") + "\"" + list + "\": " + (list == skip ? replace : three);
    }
    return out + "}";
  };
  const struct {
    std::string file, error;
  } rows[] = {
      {table("readyAnims"), "x.json: field 'readyAnims': needs 3 animations (low, mid, high), not 0"},
      {table("clapAnims", R"([{"asset": "a.json"}])"), "field 'clapAnims': needs 3 animations (low, mid, high), not 1"},
      {table("standAnims"), "field 'standAnims': needs 1 to 100 standing animations"},
      {R"([])", "x.json"},
  };
  for (const auto& row : rows) {
    engine::Resources::ClearCache();
    std::ofstream(folder.path() / "x.json", std::ios::trunc) << row.file;
    std::string error = "no error";
    try {
      engine::Resources::Load<NewClapResources>("x.json");
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_THAT(error, ::testing::HasSubstr(row.error));
  }
}

}  // namespace
}  // namespace kestrune
