#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/files/resources.h"

namespace kestrune::engine {
namespace {

struct Clip {
  int frames = 0;
};

// Copies share the asset and its path, a moved-from reference reads as none (the animation
// player moves its requests out and relies on that), and a reference to no asset keeps its path.
TEST(AssetRef, CopiesShareMovesEmptyAndThePathStays) {
  auto clip = std::make_shared<Clip>(Clip{12});
  std::weak_ptr<Clip> watch = clip;
  AssetRef<Clip> first(std::move(clip), "animations/walk.json");
  AssetRef<Clip> copy = first;
  EXPECT_EQ(copy.get(), first.get());
  EXPECT_EQ(copy->frames, 12);
  EXPECT_EQ(copy.path(), "animations/walk.json");
  EXPECT_EQ(copy.shared().get(), first.get());
  EXPECT_TRUE(copy == first);

  AssetRef<Clip> moved = std::move(copy);
  EXPECT_FALSE(copy);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(copy.shared(), nullptr);
  EXPECT_EQ(copy.path(), "");
  AssetRef<Clip> assigned;
  assigned = std::move(moved);
  EXPECT_FALSE(moved);
  EXPECT_EQ(assigned->frames, 12);
  assigned = std::move(assigned);  // a self-move keeps the asset
  EXPECT_EQ(assigned.get(), first.get());

  first = AssetRef<Clip>();
  EXPECT_FALSE(watch.expired());  // `assigned` still holds it
  assigned = AssetRef<Clip>();
  EXPECT_TRUE(watch.expired());

  AssetRef<Clip> none(nullptr, "animations/missing.json");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.path(), "animations/missing.json");
  EXPECT_TRUE(none == AssetRef<Clip>());
}

// A swap hands the asset and the very same path over without counting a reference (the animation
// player's in-place loop passes its references on that way and tells them apart by the path's
// address).
TEST(AssetRef, SwapHandsAssetAndPathOverWithoutCounting) {
  auto clip = std::make_shared<Clip>(Clip{3});
  AssetRef<Clip> held(clip, "animations/walk.json");
  AssetRef<Clip> none;
  const std::string* path = &held.path();
  held.swap(none);
  EXPECT_FALSE(held);
  EXPECT_EQ(held.path(), "");
  EXPECT_EQ(none.get(), clip.get());
  EXPECT_EQ(&none.path(), path);
  EXPECT_EQ(clip.use_count(), 2);

  AssetRef<Clip> missing(nullptr, "animations/missing.json");
  missing.swap(none);
  EXPECT_EQ(none.path(), "animations/missing.json");
  EXPECT_FALSE(none);
  EXPECT_EQ(missing->frames, 3);
  EXPECT_EQ(clip.use_count(), 2);
}

}  // namespace
}  // namespace kestrune::engine
