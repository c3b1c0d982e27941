#include "engine/render/sprite_slot.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrune::engine {
namespace {

std::shared_ptr<Sprite> MakeSprite() {
  return Sprite::Create(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255)));
}

// What lends sprites in the game: an animation holding them.
struct Sheet {
  std::vector<std::shared_ptr<Sprite>> sprites{MakeSprite(), MakeSprite()};
};

TEST(SpriteSlot, LentSpritesCountNoReferencesAndStayAliveWithTheLender) {
  auto sheet = std::make_shared<Sheet>();
  Sprite* first = sheet->sprites[0].get();
  SpriteSlot slot;
  slot.Lend(first, sheet);
  for (int frame = 0; frame < 10; ++frame) slot.Lend(sheet->sprites[static_cast<std::size_t>(frame % 2)].get(), sheet);
  EXPECT_EQ(sheet->sprites[0].use_count(), 1);  // the sprite itself is not referenced
  EXPECT_EQ(sheet.use_count(), 2);              // the lender once, however often it lent
  slot.Lend(first, sheet);
  const std::weak_ptr<Sheet> lender = sheet;
  sheet.reset();
  ASSERT_FALSE(lender.expired());  // the slot keeps what it shows alive
  EXPECT_EQ(slot.get(), first);
  EXPECT_EQ(slot->pixelsPerUnit(), 100);
  EXPECT_TRUE(slot);

  auto other = std::make_shared<Sheet>();
  slot.Lend(nullptr, other);  // showing nothing from another lender lets the first go
  EXPECT_TRUE(lender.expired());
  EXPECT_FALSE(slot);
}

TEST(SpriteSlot, AnOwnReferenceReplacesALenderAndTheOtherWayRound) {
  auto sheet = std::make_shared<Sheet>();
  SpriteSlot slot;
  slot.Lend(sheet->sprites[0].get(), sheet);
  const SpriteRef own{MakeSprite(), "sprites/own.sprite.json"};
  slot = own;
  EXPECT_EQ(sheet.use_count(), 1);
  EXPECT_EQ(slot.get(), own.get());
  EXPECT_EQ(slot.own().path(), "sprites/own.sprite.json");
  EXPECT_EQ(own.shared().use_count(), 2);

  slot.Lend(sheet->sprites[1].get(), sheet);
  EXPECT_EQ(own.shared().use_count(), 1);
  EXPECT_FALSE(slot.own());
  EXPECT_EQ(slot.get(), sheet->sprites[1].get());

  const SpriteSlot copy = slot;  // a clone's renderer shows the same and holds the lender too
  EXPECT_EQ(copy.get(), sheet->sprites[1].get());
  EXPECT_EQ(sheet.use_count(), 3);
  slot = {};
  EXPECT_FALSE(slot);
  EXPECT_EQ(sheet.use_count(), 2);
}

}  // namespace
}  // namespace kestrune::engine
