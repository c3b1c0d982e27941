/*
 * Runs the lie-down script once over a group of kids in different states and checks who receives a
 * LieAction intent and who is turned. The kids are children of the object the script targets, and
 * their idle state is written directly instead of being built up over frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/groups/character_group.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/objects/game_object.h"
#include "input/intents/intent_receiver.h"
#include "scenes/scripts/auto_lie_down_script.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

class AutoLieDownTest : public testing::CharacterFixture {};

// Only a kid that has stood idle with nothing to do for over half a second is laid down,
// turned to look the same way.
TEST_F(AutoLieDownTest, LaysDownKidsIdleForHalfASecondWithNothingToDo) {
  engine::GameObject& groupObject = Make("Sleepers");
  groupObject.AddComponent<CharacterGroup>();
  auto& script = Make("AutoNap").AddComponent<AutoLieDownUpdatableSceneScript>();
  script.groupTargetForAutoLieDown = &groupObject;
  // A child without a Character comes first in the group, so the script must pass over it and
  // still reach the kids.
  Make("NotAKid").SetParent(&groupObject);
  struct Case {
    const char* name;
    bool idle;
    float idleTime;
    bool busy;
    bool liesDown;
  };
  // The second case sits exactly on the limit: 0.5 has an exact float value, so it shows that the
  // comparison is strict.
  const Case cases[] = {{"idle a while", true, 0.6f, false, true},
                        {"idle just now", true, 0.5f, false, false},
                        {"not idle", false, 3, false, false},
                        {"busy", true, 3, true, false}};
  std::vector<Character*> kids;
  float x = -6;
  for (const Case& c : cases) {
    Character& kid = Spawn({x += 3, 0}, &groupObject);
    kid.animationPlayerDirection()->lookDirectionAngle = 135;
    if (c.busy) kid.intents().Do(std::make_shared<CharacterIntent<MoveTargetAction>>());
    kids.push_back(&kid);
  }
  // No frame runs between these writes and OnUpdate, so the script sees exactly these values.
  for (std::size_t i = 0; i < kids.size(); ++i) {
    kids[i]->stateManager->isIdle = cases[i].idle;
    kids[i]->stateManager->idleTime = cases[i].idleTime;
  }
  script.OnUpdate();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The cast gives null both for a kid with no intent and for one with another kind, such as the
    // busy kid's move.
    const auto* lie = dynamic_cast<const CharacterIntent<LieAction>*>(kids[i]->intents().currentIntent().get());
    EXPECT_EQ(lie != nullptr, cases[i].liesDown);
    EXPECT_FLOAT_EQ(kids[i]->animationPlayerDirection()->lookDirectionAngle, cases[i].liesDown ? 0.0f : 135.0f);
  }
}

}  // namespace
}  // namespace kestrune
