#include "mechanics/interactions/singing/singer.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_component.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

// Kids with the manager's singInstantiator making the game's note, and the choir's scale.
class SingerTest : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    engine::GameObject& notes = engine::GameObject::Create("Notes", manager->gameObject());
    notes.AddComponent<BasicInstantiatorComponent>();
    auto& instantiator = notes.AddComponent<InstantiatorComponent>();
    instantiator.template_.asset = engine::Resources::Load<engine::Template>("templates/note.json");
    manager->singInstantiator = &instantiator;
    manager->soundScale = engine::Resources::Load<SoundScale>("tunes/choir_scale.json");
    RunFrames(1);
  }
  void Frame() {
    RunFrames(1);
    update.OnUpdate();
    late.OnUpdate();
  }
  Singer::UpdateSys update;
  Singer::LateUpdateSys late;
};

// A singer shows its note while it sings with showNote, the note following it; a stopped or
// disabled singer loses it. Singing without showNote shows none.
TEST_F(SingerTest, TheNoteFloatsOverASingerUntilItStops) {
  Character& kid = Spawn({1, 2});
  Singer& singer = *kid.GetComponent<Singer>();
  singer.tonePitch = TonePitch::C2;
  singer.isSinging = true;
  Frame();
  EXPECT_FALSE(singer.visualInstance);
  singer.showNote = true;
  Frame();
  engine::GameObject* note = singer.visualInstance.get();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->transform().parent(), &manager->singInstantiator->gameObject().transform());
  for (int i = 0; i < 10; ++i) {
    BodyOf(kid).SetVelocity({3, 0});
    Frame();
  }
  EXPECT_EQ(note->transform().position(), kid.transform().position());
  singer.isSinging = false;
  Frame();
  EXPECT_FALSE(singer.visualInstance);

  singer.isSinging = true;
  Frame();
  ASSERT_TRUE(singer.visualInstance);
  Singer::ReactiveSys disable;
  disable.Register();
  singer.SetEnabled(false);
  disable.Unregister();
  EXPECT_FALSE(singer.visualInstance);
}

// A tone the scale lacks is sung silently, with one warning however long it is sung.
TEST_F(SingerTest, AToneTheScaleLacksIsWarnedAboutOnce) {
  engine::LogCapture log;
  Singer& singer = *Spawn({0, 0}).GetComponent<Singer>();
  singer.tonePitch = TonePitch::A1;
  singer.isSinging = true;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no tone A1"));
  EXPECT_FALSE(singer.soundInstance);
}

}  // namespace
}  // namespace kestrune
