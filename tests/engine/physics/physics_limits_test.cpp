/*
 * Feeds infinities, NaN and oversized numbers into the 2D physics and checks how they are answered
 * on four paths. Values set by game code are clamped with a warning, queries cut the number or
 * find nothing, transforms throw, and scene files are refused while loading. The tests on bodies
 * run from a table: a case makes a ball, steps once, spoils one value, steps on and then empties
 * the scene for the next case.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include <stdexcept>
#include <limits>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/physics_components.h"
#include "engine/platform/log.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune::engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The largest float is about 3.4e38, so 1e39 fits a double but not a float. It is const and not
// constexpr because a conversion outside float's range is undefined, which a constant expression
// may not contain.
const float kHuge = static_cast<float>(1e39);  // beyond float: becomes infinity

class PhysicsLimitsTest : public testing::PhysicsFixture {};

// Each bad value from game code is clamped on its way to Box2D (which would abort), with one
// warning naming the component and field, however many steps it stays bad.
TEST_F(PhysicsLimitsTest, BadValuesFromCodeAreClampedWithOneWarning) {
  // The 1e12 box is reported as 500000000000 because the checked number is the half extent, 1e12 /
  // 2.
  const struct {
    const char* name;
    // Gets a ball that has already been stepped with good values. The box and static position
    // cases leave it alone and add a ground instead, which is why they capture the fixture.
    std::function<void(Rigidbody2D&)> spoil;
    // Matched as a substring, so a case may leave out the component, the object name or the range.
    const char* warning;
  } cases[] = {
      {"radius Infinity", [](Rigidbody2D& b) { b.GetComponent<CircleCollider2D>()->radius = kInf; }, "CircleCollider2D (Ball): radius inf"},
      {"radius 1e20", [](Rigidbody2D& b) { b.GetComponent<CircleCollider2D>()->radius = 1e20f; }, "radius 1e+20 is out of range"},
      {"radius 1e39", [](Rigidbody2D& b) { b.GetComponent<CircleCollider2D>()->radius = kHuge; }, "radius inf"},
      {"radius NaN", [](Rigidbody2D& b) { b.GetComponent<CircleCollider2D>()->radius = std::nanf(""); }, "radius nan"},
      {"box size 1e39 x 1", [this](Rigidbody2D&) { Ground({0, -3}, {kHuge, 1}); }, "BoxCollider2D (Ground): size inf"},
      {"box size 1e12 x 1e12", [this](Rigidbody2D&) { Ground({0, -3}, {1e12f, 1e12f}); }, "BoxCollider2D (Ground): size 500000000000 is out of range"},
      {"static position 1e20", [this](Rigidbody2D&) { Ground({1e20f, 0}); }, "BoxCollider2D (Ground): position 1e+20"},
      {"velocity Infinity", [](Rigidbody2D& b) { b.SetVelocity({kInf, 0}); }, "velocity inf"},
      {"mass NaN", [](Rigidbody2D& b) { b.mass = std::nanf(""); }, "mass nan"},
      {"force Infinity", [](Rigidbody2D& b) { b.AddForce({0, -kInf}); }, "force -inf"},
      {"friction joint maxForce Infinity",
       [](Rigidbody2D& b) { b.gameObject().AddComponent<FrictionJoint2D>().maxForce = kInf; },
       "FrictionJoint2D (Ball): maxForce inf"},
      {"hinge limits NaN",
       [](Rigidbody2D& b) {
         auto& hinge = b.gameObject().AddComponent<HingeJoint2D>();
         hinge.useLimits = true;
         hinge.lowerAngle = std::nanf("");
       },
       "lowerAngle nan"},
      {"spring frequency Infinity",
       [](Rigidbody2D& b) { b.gameObject().AddComponent<SpringJoint2D>().frequency = kInf; }, "frequency inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody2D& ball = Ball({0, 0});
    // This step runs on good values and before the capture starts, so nothing logged while the
    // ball is set up counts towards the one warning.
    Steps(1);
    LogCapture log;
    c.spoil(ball);
    // Five steps, so a warning repeated on each of them would push the count above 1.
    Steps(5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(std::isfinite(ball.position().x) && std::isfinite(ball.position().y));
    // Goes from the last root to the first because destroying one shortens the list while lower
    // indexes stay valid. It also removes a ground added by spoil, so the next case starts in an
    // empty scene.
    for (int i = scene->rootCount() - 1; i >= 0; --i) DestroyImmediate(scene->GetRoot(i));
  }
}

TEST_F(PhysicsLimitsTest, QueriesAboutUnreachablePlacesFindNothing) {
  Ground();
  // The element count is the room for results, so the vectors are filled, not just reserved: a
  // query stops at a full buffer, and an empty one could report nothing.
  std::vector<Collider2D*> found(4);
  std::vector<RaycastHit2D> hits(4);
  EXPECT_EQ(Physics2D::Raycast({kInf, 0}, {-1, 0}, kInf, hits), 0);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}, kInf, hits), 1);  // a long cast is cut, not refused
  EXPECT_EQ(Physics2D::OverlapPoint({std::nanf(""), 0}, found), 0);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, kInf, found), 1);
  // This query and the next differ in the angle alone. With an infinite angle nothing is found,
  // while 1e20 is finite and the oversized box still covers the ground.
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {kHuge, 1e12f}, kHuge, found), 0);
  EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {kHuge, 1e12f}, 1e20f, found), 1);
  LogCapture log;
  // Not clamped to some very strong pull: after the warning, gravity reads as the ordinary (0,
  // -9.81).
  Physics2D::SetGravity({0, -kInf});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "gravity"));
  EXPECT_EQ(Physics2D::gravity(), glm::vec2(0, -9.81f));
}

// Non-finite transform values never reach the physics layer: the transform refuses them and
// keeps its old value, so the body stays where it was.
TEST_F(PhysicsLimitsTest, NonFiniteTransformsAreRefusedBeforePhysicsSeesThem) {
  const std::pair<const char*, std::function<void(Rigidbody2D&)>> cases[] = {
      {"position 1e39", [](Rigidbody2D& b) { b.transform().SetPosition({kHuge, 0, 0}); }},
      {"rotation 1e39", [](Rigidbody2D& b) { b.transform().SetRotationZ(kHuge); }},
      {"scale 1e39", [](Rigidbody2D& b) { b.transform().SetLocalScale({kHuge, kHuge, 1}); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    Rigidbody2D& ball = Ball({0, 0});
    Steps(1);
    LogCapture log;
    EXPECT_THROW(spoil(ball), std::invalid_argument);
    Steps(5);
    // A clamp would have logged here, as in the first test. The count of 0 shows that the throw
    // came before physics had anything to correct.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(std::isfinite(ball.position().x) && std::isfinite(ball.position().y));
    for (int i = scene->rootCount() - 1; i >= 0; --i) DestroyImmediate(scene->GetRoot(i));
  }
}

// The same values from a scene file are refused, naming the field.
TEST_F(PhysicsLimitsTest, BadValuesFromFilesAreRefusedNamingTheField) {
  RegisterPhysics2DComponents();
  kestrune::testing::TempFolder folder;
  // Made up front because opening an ofstream does not create missing folders.
  std::filesystem::create_directories(folder.path() / "scenes");
  Resources::SetRoot(folder.path());
  // JSON has no literal for infinity, so it is written as a string. A single number field reads it
  // and fails its range, while inside the target list it fails as not being a number. 1e39 is
  // reported as not fitting a float, not as out of range. Size is checked whole here, so 1e12
  // appears undivided.
  const kestrune::testing::Refusal<> cases[] = {
      {R"({"type": "CircleCollider2D", "radius": "Infinity"})", "component 'CircleCollider2D': field 'radius': inf is out of range"},
      {R"({"type": "CircleCollider2D", "radius": 1e20})", "field 'radius': 1e+20 is out of range [0, 10000]"},
      {R"({"type": "CircleCollider2D", "radius": 1e39})", "field 'radius': 1e+39 does not fit a float"},
      {R"({"type": "BoxCollider2D", "size": [1e39, 1]})", "component 'BoxCollider2D': field 'size': 1e+39 does not fit a float"},
      {R"({"type": "BoxCollider2D", "size": [1e12, 1e12]})", "field 'size': 1000000000000 is out of range [0, 20000]"},
      {R"({"type": "BoxCollider2D", "offset": [0, -1e39]})", "field 'offset': -1e+39 does not fit a float"},
      {R"({"type": "BoxCollider2D", "friction": -1})", "field 'friction': -1 is out of range"},
      {R"({"type": "Rigidbody2D", "mass": 1e39})", "component 'Rigidbody2D': field 'mass': 1e+39 does not fit a float"},
      {R"({"type": "Rigidbody2D", "gravityScale": "-Infinity"})", "field 'gravityScale': -inf is out of range"},
      {R"({"type": "FrictionJoint2D", "maxForce": "Infinity"})", "component 'FrictionJoint2D': field 'maxForce': inf is out of range"},
      {R"({"type": "HingeJoint2D", "motorSpeed": 1e30})", "field 'motorSpeed': 1e+30 is out of range"},
      {R"({"type": "SpringJoint2D", "anchor": [1e20, 0]})", "field 'anchor': 1e+20 is out of range"},
      {R"({"type": "TargetJoint2D", "target": [0, "Infinity"]})", "field 'target': expected a list of 2 numbers"},
      {R"({"type": "PointEffector2D", "forceMagnitude": 1e30})", "field 'forceMagnitude': 1e+30 is out of range"},
      {R"({"type": "ConstantForce2D", "torque": "Infinity"})", "field 'torque': inf is out of range"},
  };
  kestrune::testing::ExpectRefusals<AssetFileError>(
      cases,
      [&](const std::string& component) {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before Load reads it. Opening it again truncates the file, and nothing of
        // the previous case remains.
        std::ofstream(folder.path() / "scenes/bad.json")
            << R"({"objects": [ {"id": 1, "name": "A", "components": [ )" << component << " ] } ] }";
        SceneFile::Load("scenes/bad.json");
      },
      [](const kestrune::testing::Refusal<>&, const std::string& message) {
        EXPECT_NE(message.find("bad.json: object 'A' (id 1)"), std::string::npos) << message;
      });
}

}  // namespace
}  // namespace kestrune::engine
