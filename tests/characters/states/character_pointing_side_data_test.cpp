#include "characters/states/character_pointing_side_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "tests/characters/kid_content.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using Data = CharacterPointingSideData;

// The kid's arms: every view angle has an arm, and each arm's exit angles land on the other
// arm, so an arm change never leaves the kid without one.
TEST(CharacterPointingSideDataFiles, KidArmsCoverEveryAngleAndExitOntoEachOther) {
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  auto left = engine::Resources::Load<Data>("pointing/kid_left.json");
  auto right = engine::Resources::Load<Data>("pointing/kid_right.json");
  EXPECT_EQ(right->min, right->minBase - right->interval / 2);
  EXPECT_EQ(right->max, right->maxBase + right->interval / 2);
  for (float angle = -180; angle < 180; angle += 0.5f)
    EXPECT_TRUE(left->IsValid(angle) || right->IsValid(angle)) << angle;
  for (const auto& [arm, other] : {std::pair{left, right}, std::pair{right, left}}) {
    EXPECT_TRUE(other->IsValid(arm->minExitAngle())) << arm.path();
    EXPECT_TRUE(other->IsValid(arm->maxExitAngle())) << arm.path();
    for (const SpriteAnimationRef* anim : {&arm->pointingAnim, &arm->standToPointingAnim, &arm->pointingToStandAnim,
                                           &arm->minExitAnim, &arm->maxExitAnim, &arm->pointingBoilAnim})
      EXPECT_FALSE((*anim)->frames.empty()) << anim->path();
  }
  engine::Resources::ClearCache();
}

// A bad arm file is refused naming the file and the field.
TEST(CharacterPointingSideDataFiles, BadFilesAreRefusedNamingTheField) {
  testing::TempFolder folder;
  testing::LinkKidContent(folder.path());
  engine::Resources::SetRoot(folder.path().string());
  std::filesystem::create_directories(folder.path() / "pointing");
  const nlohmann::json anims = nlohmann::json::parse(R"({
      "pointingAnim": {"asset": "animations/kid/point#right.json"},
      "standToPointingAnim": {"asset": "animations/kid/stand_to_point#right.json"},
      "pointingToStandAnim": {"asset": "animations/kid/point_to_stand#right.json"},
      "minExitAnim": {"asset": "animations/kid/point_exit#right.json"},
      "maxExitAnim": {"asset": "animations/kid/point_exit#right.json"},
      "pointingBoilAnim": {"asset": "animations/kid/point#right+boil.json"}})");
  // The kid's right arm's animations with the given fields written over them.
  auto arm = [&](const std::string& fields) {
    nlohmann::json file = anims;
    file.update(nlohmann::json::parse("{" + fields + "}"));
    return file.dump();
  };
  int n = 0;
  auto load = [&](const std::string& text) {
    const std::string path = "pointing/arm" + std::to_string(n++) + ".json";
    testing::WriteFile(folder.path() / path, text);
    engine::Resources::Load<Data>(path);
  };
  // A good one first, so the rows below fail for their own fault.
  ASSERT_NO_THROW(load(arm(R"("minBase": -90, "maxBase": 90)")));
  const std::vector<testing::Refusal<>> rows = {
      {"[1, 2]", "arm"},
      {arm(R"("min": 10)"), "min"},
      {arm(R"("max": 10)"), "max"},
      {arm(R"("interval": 91)"), "interval"},
      {arm(R"("interval": -1)"), "interval"},
      {arm(R"("minBase": "Infinity")"), "minBase"},
      {arm(R"("minBase": 0, "maxBase": 300, "interval": 30)"), "maxBase"},
      {arm(R"("minBase": 10, "maxBase": 0)"), "maxBase"},  // counter-clockwise: almost a full turn
      {R"({"minBase": 0, "maxBase": 90})", "pointingAnim"},
      {arm(R"("standToPointingAnim": null)"), "standToPointingAnim"},
      {arm(R"("pointingBoilAnim": null)"), "pointingBoilAnim"},
      {arm(R"("maxExitAnim": {"asset": "animations/kid/none.json"})"), "maxExitAnim"},
  };
  testing::ExpectRefusals(rows, load, [&](const auto&, const std::string& message) {
    if (!message.empty()) {
      EXPECT_NE(message.find("pointing/arm"), std::string::npos) << message;
    }
  });
  engine::Resources::ClearCache();
}

}  // namespace
}  // namespace kestrune
