#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "mechanics/squeeze/squeeze_occupant.h"
#include "mechanics/squeeze/squeeze_pressure.h"
#include "tests/mechanics/squeeze/squeeze_fixture.h"

namespace kestrune {
namespace {

class SqueezeOccupantTest : public testing::SqueezeFixture {};

// The hole keeps the links it found; after each change they must give what following the slot
// link by link gives, never a kid that is gone or has become a ragdoll.
TEST_F(SqueezeOccupantTest, KeptLinksFollowEveryChangeOfTheSlot) {
  struct Case {
    std::string name;
    std::function<void(SqueezeHole& hole, SqueezeHole& other)> change;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](SqueezeHole&, SqueezeHole&) {}},
      {"the slot is emptied", [](SqueezeHole& hole, SqueezeHole&) { SlotUtils::SetContent(hole.holeSlot(), nullptr); }},
      {"the other hole's kid moves into the slot",
       [](SqueezeHole& hole, SqueezeHole& other) {
         SlotUtils::SetContent(hole.holeSlot(), Content(other));
         SlotUtils::SetContent(other.holeSlot(), nullptr);
       }},
      {"the kid becomes a ragdoll",
       [](SqueezeHole& hole, SqueezeHole&) {
         CharacterRepresentationUtils::SetRepresentation(*Content(hole)->GetComponent<CharacterWrapper>(),
                                                         CharacterRepresentationType::SqueezePuppet);
       }},
      {"the wrapper is destroyed", [](SqueezeHole& hole, SqueezeHole&) { engine::DestroyImmediate(*Content(hole)); }},
      {"the kid's SqueezeCharacter and SqueezePressure are destroyed",
       [](SqueezeHole& hole, SqueezeHole&) {
         engine::DestroyImmediate(*KidIn(hole));
         engine::DestroyImmediate(*squeeze::SqueezeRepresentationOf(*Content(hole))->GetComponent<SqueezePressure>());
       }},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (SqueezeHole* earlier : holes) earlier->holeSlot().isOpen = false;  // this case's kids go to its holes
    SqueezeHole& hole = Hole(-2, static_cast<float>(holes.size()));
    SqueezeHole& other = Hole(2, static_cast<float>(holes.size()));
    Spawner(2);
    RunFrames(1);
    ASSERT_NE(squeeze::OccupantOf(hole).character, nullptr);  // the links are kept from here on
    c.change(hole, other);

    const SqueezeOccupant occupant = squeeze::OccupantOf(hole);
    engine::GameObject* content = SlotUtils::Content(hole.holeSlot());
    EXPECT_EQ(occupant.object, content);
    const auto* wrapper = content ? content->GetComponent<CharacterWrapper>() : nullptr;
    EXPECT_EQ(occupant.representation, wrapper ? wrapper->representation.get() : nullptr);
    EXPECT_EQ(occupant.character, content ? squeeze::SqueezeCharacterOf(*content) : nullptr);
    engine::GameObject* kid = content ? squeeze::SqueezeRepresentationOf(*content) : nullptr;
    EXPECT_EQ(occupant.pressure, kid ? kid->GetComponent<SqueezePressure>() : nullptr);
    RunFrames(1);  // the wall's systems run on what is left without an error
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

}  // namespace
}  // namespace kestrune
