/*
 * Checks that LocationBasedMaterial gives its renderer the material for the LocationManager's
 * current location, and disables the renderer when that material is not set. ReactiveSys handles
 * components as they are enabled, so the fixture registers it before a test makes objects; Sys is
 * run by hand through OnUpdate and handles later changes of location. The second fixture loads
 * these and related components from scene files and expects a bad value to be refused with its
 * field named.
 */
#include "presentation/looks/location_based_material.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/looks/looks_systems.h"
#include "presentation/looks/pulsate_scale.h"
#include "presentation/looks/scene_angle_transforms.h"
#include "scenes/values/scenes_components.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class LocationBasedMaterialTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    inside = engine::Resources::Load<engine::Material>("materials/location_inside.json");
    outside = engine::Resources::Load<engine::Material>("materials/location_outside.json");
    reactive.Register();
  }
  void TearDown() override {
    // Unregistered before the base fixture is torn down, in the reverse order of SetUp, so that
    // the registration can't outlast the member it belongs to.
    reactive.Unregister();
    EngineFixture::TearDown();
  }

  LocationManager& Manager(Location location) {
    auto& manager = Make("Managers").AddComponent<LocationManager>();
    manager.currentLocation = location;
    return manager;
  }
  // The object is inactive while it is put together. On an active one, adding
  // LocationBasedMaterial would set off the reactive system before the materials are assigned;
  // here activation does it once, with everything in place.
  engine::SpriteRenderer& Looks(const std::string& name, bool withInside, bool withOutside) {
    engine::GameObject& o = Make(name);
    o.SetActive(false);
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    auto& looks = o.AddComponent<LocationBasedMaterial>();
    if (withInside) looks.insideMaterial = inside;
    if (withOutside) looks.outsideMaterial = outside;
    o.SetActive(true);
    return renderer;
  }

  engine::MaterialRef inside, outside;
  LocationBasedMaterial::ReactiveSys reactive;
};

TEST_F(LocationBasedMaterialTest, EnablingAppliesTheLocationsMaterialOrHidesTheRenderer) {
  enum class Expect { Inside, Outside, Hidden };
  struct Case {
    Location location;
    bool withInside, withOutside;
    Expect expect;
  };
  // Undefined is treated as Outside. If the material for the location is missing, the renderer is
  // hidden even when the other material is set.
  const Case cases[] = {
      {Location::Inside, true, true, Expect::Inside},      {Location::Outside, true, true, Expect::Outside},
      {Location::Undefined, true, true, Expect::Outside},  {Location::Inside, false, true, Expect::Hidden},
      {Location::Undefined, true, false, Expect::Hidden},  {Location::Outside, true, false, Expect::Hidden},
  };
  LocationManager& manager = Manager(Location::Inside);
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    // Set before the row's object is made, since enabling reads it. Objects of earlier rows stay
    // in the scene but are not updated, because Sys never runs here.
    manager.currentLocation = c.location;
    engine::SpriteRenderer& renderer = Looks("Looks", c.withInside, c.withOutside);
    EXPECT_EQ(renderer.enabled(), c.expect != Expect::Hidden);
    // A hidden renderer should still have the empty material it was created with.
    const engine::MaterialRef expected = c.expect == Expect::Inside    ? inside
                                         : c.expect == Expect::Outside ? outside
                                                                       : engine::MaterialRef{};
    EXPECT_TRUE(renderer.material == expected);
    // The location is stored as it is, Undefined included, and also when the renderer gets hidden.
    EXPECT_EQ(renderer.GetComponent<LocationBasedMaterial>()->location, c.location);
  }
}

TEST_F(LocationBasedMaterialTest, SwitchesOnlyWhenTheLocationChanges) {
  LocationManager& manager = Manager(Location::Inside);
  engine::SpriteRenderer& onlyOutside = Looks("OnlyOutside", false, true);
  engine::SpriteRenderer& both = Looks("Both", true, true);
  EXPECT_FALSE(onlyOutside.enabled());
  LocationBasedMaterial::Sys sys;

  // Something else gives the renderer a material: it keeps it while the location stays.
  both.material = {engine::Material::DefaultSprite(), "default"};
  // The stored location still equals the manager's, so the update leaves the renderer alone.
  sys.OnUpdate();
  EXPECT_TRUE(both.material == engine::MaterialRef(engine::Material::DefaultSprite(), "default"));

  // A real change overwrites the foreign material too, and it enables a renderer that was hidden
  // for want of a material.
  manager.currentLocation = Location::Outside;
  sys.OnUpdate();
  EXPECT_TRUE(onlyOutside.enabled());
  EXPECT_TRUE(onlyOutside.material == outside);
  EXPECT_TRUE(both.material == outside);

  manager.currentLocation = Location::Inside;
  sys.OnUpdate();
  EXPECT_FALSE(onlyOutside.enabled());
  EXPECT_TRUE(both.material == inside);
}

TEST_F(LocationBasedMaterialTest, MissingRendererOrManagerIsAnAuthoringError) {
  engine::LogCapture log;
  engine::GameObject& bare = Make("Bare");
  // Bare is active already, so the component is handled inside AddComponent. Here the mistake is
  // only logged; the same one throws from OnUpdate below.
  bare.AddComponent<LocationBasedMaterial>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocationBasedMaterial on Bare needs a renderer"));
  Looks("NoManager", true, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LocationBasedMaterial on NoManager needs a LocationManager"));

  LocationBasedMaterial::Sys sys;
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);
  // With a manager in place only Bare is still at fault, so the exact message can be compared.
  Manager(Location::Outside);
  try {
    sys.OnUpdate();
    ADD_FAILURE() << "accepted a location-based material without a renderer";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "LocationBasedMaterial on Bare needs a renderer");
  }
}

class LocationLooksFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // A static initialiser runs once per process while SetUp runs for each test, so the component
    // types are registered a single time.
    static const bool registered = [] {
      engine::RegisterRenderComponents();
      RegisterScenesComponents();
      RegisterLooksComponents();
      return true;
    }();
    (void)registered;
    namespace fs = std::filesystem;
    const fs::path assets = KESTRUNE_ASSET_DIR;
    // The scene's asset paths are resolved against the temporary folder, so the real materials and
    // shader files have to be there.
    fs::copy(assets / "materials", folder.path() / "materials");
    fs::create_directories(folder.path() / "shaders");
    for (const char* file : {"sprite_tint.vert", "sprite_tint.frag"})
      fs::copy(assets / "shaders" / file, folder.path() / "shaders" / file);
  }
};

TEST_F(LocationLooksFile, ReadsTheLooksAndRefusesBadValues) {
  Write(R"({"objects": [
    {"id": 1, "name": "Managers", "components": [{"type": "LocationManager", "currentLocation": "Outside"}]},
    {"id": 2, "name": "Wall", "components": [
      {"type": "SpriteRenderer"},
      {"type": "LocationBasedMaterial", "insideMaterial": {"asset": "materials/location_inside.json"},
                                        "outsideMaterial": {"asset": "materials/location_outside.json"}},
      {"type": "PulsateScale", "frequency": 1, "baseScale": 2, "amplitude": 0.5},
      {"type": "MirrorPositionBasedOnSceneAngle", "offset": 4}]}]})");
  engine::Scene& scene = Load();
  auto find = [&scene](const std::string& name) -> engine::GameObject* {
    for (engine::GameObject* root : scene.roots())
      if (root->name() == name) return root;
    return nullptr;
  };
  engine::GameObject* wall = find("Wall");
  ASSERT_NE(wall, nullptr);
  const auto* looks = wall->GetComponent<LocationBasedMaterial>();
  ASSERT_NE(looks, nullptr);
  ASSERT_TRUE(looks->insideMaterial && looks->outsideMaterial);
  EXPECT_EQ(looks->outsideMaterial->properties.empty(), false);
  const auto* pulse = wall->GetComponent<PulsateScale>();
  EXPECT_EQ(pulse->frequency, 1);
  EXPECT_EQ(pulse->baseScale, 2);
  EXPECT_EQ(pulse->amplitude, 0.5f);
  EXPECT_EQ(wall->GetComponent<MirrorPositionBasedOnSceneAngle>()->offset, 4);
  EXPECT_EQ(find("Managers")->GetComponent<LocationManager>()->currentLocation, Location::Outside);

  // 1e9 is a finite number and refused all the same, so amplitude has a limit below it. A missing
  // material file is reported under the field that names it.
  const testing::Refusal<> cases[] = {
      {R"({"type": "LocationBasedMaterial", "insideMaterial": {"asset": "materials/none.json"}})", "insideMaterial"},
      {R"({"type": "LocationBasedMaterial", "outsideMaterial": 3})", "outsideMaterial"},
      {R"({"type": "PulsateScale", "frequency": "Infinity"})", "frequency"},
      {R"({"type": "PulsateScale", "amplitude": 1e9})", "amplitude"},
      {R"({"type": "MirrorPositionBasedOnSceneAngle", "offset": "NaN"})", "offset"},
      {R"({"type": "LocationManager", "currentLocation": "Garden"})", "currentLocation"},
  };
  // Each component is wrapped in an otherwise complete scene, so it is the only thing that can be
  // refused.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune
