/*
 * Checks how character physics layers map to engine layer numbers and masks. LayerManager builds
 * its tables when it is enabled and the utility functions read them, so a read before that throws.
 */
#include "framework/platform/layer_manager.h"

#include "engine/platform/layers.h"
#include "engine/platform/log.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using LayerManagerTest = testing::GameFixture;

TEST_F(LayerManagerTest, TablesBuiltOnEnableFromTheEngineLayers) {
  StartGame();
  auto& manager = Make("Layers").AddComponent<LayerManager>();
  EXPECT_EQ(LayerManagerUtils::GetLayerIndex(manager, CharacterPhysicsLayer::Layer1), 8);
  EXPECT_EQ(LayerManagerUtils::GetLayerIndex(manager, CharacterPhysicsLayer::Layer3), 10);
  EXPECT_EQ(LayerManagerUtils::GetNocollisionLayerIndex(manager), 11);
  // Bits 8, 9 and 10 make 1792; the no-collision layer 11 is not part of the mask.
  EXPECT_EQ(LayerManagerUtils::GetAllCharacterLayersMask(manager), (1 << 8) | (1 << 9) | (1 << 10));
}

TEST_F(LayerManagerTest, ReadingBeforeEnableFails) {
  engine::GameObject& object = Make("Layers");
  // Switched off before the component is added, so the component is never enabled.
  object.SetActive(false);
  auto& manager = object.AddComponent<LayerManager>();
  EXPECT_THROW(LayerManagerUtils::GetLayerIndex(manager, CharacterPhysicsLayer::Layer1), std::logic_error);
  EXPECT_THROW(LayerManagerUtils::GetAllCharacterLayersMask(manager), std::logic_error);
}

TEST_F(LayerManagerTest, MissingLayerIsLoggedAndLeftOutOfTheMask) {
  // Takes the name away from layer 9, so PHYSICS2 is not found. Its slot stays as -1, which keeps
  // PHYSICS3 at index 2.
  engine::Layers::SetName(9, "");
  engine::LogCapture log;
  LayerCache cache({"PHYSICS1", "PHYSICS2", "PHYSICS3"});
  EXPECT_EQ(cache.layerIds(), (std::vector<int>{8, -1, 10}));
  EXPECT_EQ(cache.allLayersMask(), (1 << 8) | (1 << 10));  // no bit 31 for the -1
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PHYSICS2"));
}

}  // namespace
}  // namespace kestrune
