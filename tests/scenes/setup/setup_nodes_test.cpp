/*
 * Tests the set-up nodes that prepare a scene: ranges on lines, generated positions, shifted
 * streams, pointing kids, the surface tension band and the kinematic band. Each test builds nodes
 * and the objects they refer to, runs the whole set-up group once, and then reads the components
 * the nodes were meant to fill. Several cases usually share one run, so a node that fails also has
 * to leave its neighbours working. Failures are expected as logged errors, which a LogCapture
 * created before RunSetup collects. Everything a node reads must therefore be in place before that
 * call.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <limits>
#include <string>
#include <vector>

#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/input/character_input_object_state.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_pointing.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/component_fsm.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_1d_generator.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/position_generators.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "lines/base/line_lists.h"
#include "physics/forces/force_buffer_force_surface_tension.h"
#include "scenes/setup/setup_generate_positions.h"
#include "scenes/setup/setup_move_along_stream.h"
#include "scenes/setup/setup_range_on_line.h"
#include "scenes/setup/setup_set_rect_kinematic.h"
#include "scenes/setup/setup_surface_tension.h"
#include "scenes/setup/setup_two_dir_all_pointing_scene.h"
#include "scenes/setup/setup_two_dir_scene.h"
#include "scenes/values/float_range_component.h"
#include "tests/scenes/setup/setup_fixture.h"

namespace kestrune {
namespace {

// Adds makers for the objects that set-up nodes refer to. Each gives an object with just the one
// component a node looks up, which is enough for these tests.
class SetupNodes : public testing::SetupFixture {
 protected:
  engine::GameObject& Line(float length, const std::string& name = "Line") {
    engine::GameObject& line = Make(name);
    line.AddComponent<LineLength>().length = length;
    return line;
  }
  engine::GameObject& Rect(Rectangle r, const std::string& name = "Rect") {
    engine::GameObject& object = Make(name);
    object.AddComponent<WorldRectangle>().rect = r;
    return object;
  }
  // The first test matters: GetState may find no pointing state, and with no current state either,
  // two null pointers would compare equal and count as pointing.
  static bool InPointingState(const Character& c) {
    const ComponentFSM& fsm = c.animationFsm.ref();
    return fsm.currentState() != nullptr && fsm.currentState() == fsm.GetState<CharacterStatePointing>();
  }
};

// Compares within 0.0001 per axis. A failure is reported at the lines in here and not at the
// caller, so the label has to say which case it was.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
}

// Each node's range is its fractions of its own line's length; a reversed range stays reversed.
TEST_F(SetupNodes, RangeOnLineScalesTheFractionsByTheLineLength) {
  // Bounds are fraction times length: 10 x 0.25 = 2.5 and 10 x 0.75 = 7.5. Fractions outside 0 to
  // 1 are not clamped, so on a line of length 4 the pair -0.5 and 2 becomes -2 and 8, and a line
  // of length 0 gives {0, 0}.
  struct Case {
    float length;
    FloatRange normalized;
    FloatRange expected;
  };
  const std::vector<Case> cases = {
      {10, {0.25f, 0.75f}, {2.5f, 7.5f}}, {10, {1, 0}, {10, 0}}, {4, {-0.5f, 2}, {-2, 8}}, {0, {0.2f, 1}, {0, 0}}};
  std::vector<FloatRangeComponent*> ranges;
  for (const Case& c : cases) {
    engine::GameObject& node = Make("Node");
    auto& setup = node.AddComponent<Setup_RangeOnLine>();
    setup.lineObject = &Line(c.length);
    setup.normalizedRange = c.normalized;
    ranges.push_back(&node.AddComponent<FloatRangeComponent>());
    // No case expects -99, so a range the node never wrote is told apart from a correct result,
    // above all from the {0, 0} of the line without length.
    ranges.back()->range = {-99, -99};
  }
  RunSetup();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FLOAT_EQ(ranges[i]->range.min, cases[i].expected.min) << "case " << i;
    EXPECT_FLOAT_EQ(ranges[i]->range.max, cases[i].expected.max) << "case " << i;
  }
}

// A node whose line object lacks a LineLength (or that names none) is logged naming the node and
// the field; the other nodes still set up.
TEST_F(SetupNodes, RangeOnLineWithoutALineIsLoggedAndTheOthersGoOn) {
  engine::GameObject& bad = Make("NoLength");
  // The two bad nodes fail in different ways: this one names an object that has no LineLength,
  // while Unset names no object at all. Each has its own message.
  bad.AddComponent<Setup_RangeOnLine>().lineObject = &Make("Bare");
  bad.AddComponent<FloatRangeComponent>().range = {3, 4};
  engine::GameObject& unset = Make("Unset");
  unset.AddComponent<Setup_RangeOnLine>();
  unset.AddComponent<FloatRangeComponent>();
  engine::GameObject& good = Make("Good");
  auto& setup = good.AddComponent<Setup_RangeOnLine>();
  setup.lineObject = &Line(8);
  setup.normalizedRange = {0, 0.5f};
  auto& range = good.AddComponent<FloatRangeComponent>();

  engine::LogCapture log;
  RunSetup();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_RangeOnLine on 'NoLength': lineObject 'Bare' has no LineLength"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_RangeOnLine on 'Unset': lineObject names no object"));
  // The closing message counts the failed nodes of this type, here NoLength and Unset; the good
  // node is not counted.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2 Setup_RangeOnLine node(s) failed to set up"));
  EXPECT_EQ(bad.GetComponent<FloatRangeComponent>()->range, (FloatRange{3, 4})) << "a failed node changes nothing";
  // Half of a line of length 8 ends at 4. The good node was made after the two bad ones and still
  // got its range.
  EXPECT_EQ(range.range, (FloatRange{0, 4}));
}

// The 2D generators append to what the list holds; a node without a list does nothing.
TEST_F(SetupNodes, GeneratePositionsAppendsTheGeneratorsPoints) {
  engine::GameObject& node = Make("Field");
  node.AddComponent<Setup_GeneratePositions>();
  // The generator reads the transforms of the node's children, so each flower's position, without
  // its z, becomes one point in child order.
  node.AddComponent<TransformPositionsGenerator>();
  for (glm::vec2 p : {glm::vec2{1, 2}, glm::vec2{-3, 0.5f}})
    engine::GameObject::Create("Flower", node).transform().SetPosition({p.x, p.y, 0});
  auto& list = node.AddComponent<Position2DList>();
  // A point already in the list shows that the node appends: it has to stay first, with the two
  // flowers after it.
  list.positions = {{9, 9}};
  engine::GameObject& listless = Make("Listless");
  listless.AddComponent<Setup_GeneratePositions>();
  listless.AddComponent<TransformPositionsGenerator>();

  engine::LogCapture log;
  RunSetup();
  // Covers both nodes, so it also shows that a missing list is accepted without an error.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Setup_GeneratePositions"));
  ASSERT_EQ(list.positions.size(), 3u);
  ExpectVec(list.positions[0], {9, 9}, "kept");
  ExpectVec(list.positions[1], {1, 2}, "first child");
  ExpectVec(list.positions[2], {-3, 0.5f}, "second child");
}

// The 1D generator fills a Position1DList beside the 2D one, appending; its errors are logged by
// node and the 2D list of that node is still filled.
TEST_F(SetupNodes, GeneratePositionsAlsoFillsTheOneDimensionalList) {
  engine::GameObject& node = Make("Track");
  node.AddComponent<Setup_GeneratePositions>();
  // The range 1 to 4 is 3 long, and cutting it at about 1.4 gives two pieces. They are stretched
  // to 1.5 each so that both ends are hit: 1, 2.5 and 4, added after the -1 already there.
  node.AddComponent<FloatRangeComponent>().range = {1, 4};
  node.AddComponent<SubdivideRangePositionGenerator>().itemLength = 1.4f;
  auto& list = node.AddComponent<Position1DList>();
  list.positions = {-1};
  engine::GameObject& broken = Make("Broken");
  broken.AddComponent<Setup_GeneratePositions>();
  broken.AddComponent<SubdivideRangePositionGenerator>();  // no range to cut
  broken.AddComponent<Position1DList>();
  // This node has a working 2D generator beside the failing 1D one, to show how far a node gets
  // before its error.
  broken.AddComponent<TransformPositionsGenerator>();
  engine::GameObject::Create("Flower", broken).transform().SetPosition({2, 3, 0});
  auto& brokenList = broken.AddComponent<Position2DList>();

  engine::LogCapture log;
  RunSetup();
  // Exact comparison is fine here because -1, 1, 2.5 and 4 are all held exactly by a float.
  EXPECT_EQ(list.positions, (std::vector<float>{-1, 1, 2.5f, 4}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "1 Setup_GeneratePositions node(s) failed to set up"));
  ASSERT_EQ(brokenList.positions.size(), 1u) << "the 2D list is filled before the 1D generator fails";
}

// Every member moves by direction x stream length x normalizedOffset: sprite and body alike.
TEST_F(SetupNodes, MoveAlongStreamShiftsEveryMemberByTheScaledStreamLength) {
  struct Case {
    float normalizedOffset;
    glm::vec2 direction;
    FloatRange range;
    glm::vec2 offset;
  };
  // The first case is 4 (from 2 to 6) x -1 x (1, 0) = (-4, 0). In the third, the reversed range
  // {6, 2} still counts as length 4, and the direction is not normalised: 4 x 0.5 x (0, 2) = (0,
  // 4).
  const std::vector<Case> cases = {{-1, {1, 0}, {2, 6}, {-4, 0}},
                                   {0, {1, 0}, {2, 6}, {0, 0}},
                                   {0.5f, {0, 2}, {6, 2}, {0, 4}},
                                   {-1, {0.6f, 0.8f}, {0, 5}, {-3, -4}}};
  std::vector<CharacterGroup*> groups;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each group starts on a row of its own, 3 units from the next, with its two members at x = 0
    // and x = 1.
    const float y = 3.0f * static_cast<float>(i);
    // emplace_back returns the new element, a pointer, so the leading star gives the group itself
    // while the vector keeps the pointer for the checks after RunSetup.
    CharacterGroup& group = *groups.emplace_back(&MakeGroup({{0, y}, {1, y}}, "Stream" + std::to_string(i)));
    group.gameObject().AddComponent<Direction2D>().direction = c.direction;
    group.gameObject().AddComponent<FloatRangeComponent>().range = c.range;
    engine::GameObject& node = Make("Node");
    auto& setup = node.AddComponent<Setup_MoveAlongStream>();
    setup.groupObject = &group.gameObject();
    setup.normalizedOffset = c.normalizedOffset;
  }
  RunSetup();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CharacterGroup& group = *groups[i];
    const float y = 3.0f * static_cast<float>(i);
    for (std::size_t m = 0; m < 2; ++m) {
      const glm::vec2 expected = glm::vec2{static_cast<float>(m), y} + cases[i].offset;
      const std::string label = "case " + std::to_string(i) + " member " + std::to_string(m);
      // Sprite and body are checked apart because they are read from different places; moving only
      // one would leave the kid drawn away from where it collides. No frame runs in between, so
      // the set-up itself must move both.
      ExpectVec(Member(group, m).visiblePosition(), expected, label + " sprite");
      ExpectVec(Member(group, m).physicsPosition(), expected, label + " body");
    }
  }
}

// Without a range on the group nothing moves; a group object without a group, or an offset too
// large to hold, is an error that moves nobody.
TEST_F(SetupNodes, MoveAlongStreamWithoutARangeOrWithABadOffsetMovesNobody) {
  CharacterGroup& rangeless = MakeGroup({{0, 0}}, "Rangeless");
  // The group has a direction but no FloatRangeComponent, so there is no stream length to scale
  // by.
  rangeless.gameObject().AddComponent<Direction2D>();
  Make("NoRange").AddComponent<Setup_MoveAlongStream>().groupObject = &rangeless.gameObject();

  CharacterGroup& huge = MakeGroup({{0, 5}, {1, 5}}, "Huge");
  // 1e30 x 1e30 is 1e60, far above the largest float of about 3.4e38, so the offset overflows and
  // is no longer finite.
  huge.gameObject().AddComponent<Direction2D>().direction = {1e30f, 0};
  huge.gameObject().AddComponent<FloatRangeComponent>().range = {0, 1e30f};
  Make("TooFar").AddComponent<Setup_MoveAlongStream>().groupObject = &huge.gameObject();
  Make("NoGroup").AddComponent<Setup_MoveAlongStream>().groupObject = &Make("Empty");

  engine::LogCapture log;
  RunSetup();
  ExpectVec(Member(rangeless, 0).visiblePosition(), {0, 0}, "no range");
  ExpectVec(Member(huge, 0).visiblePosition(), {0, 5}, "huge offset");
  // The second member is checked as well: the error has to come before anyone moves, not after
  // part of the group has been shifted.
  ExpectVec(Member(huge, 1).visiblePosition(), {1, 5}, "huge offset");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_MoveAlongStream on 'TooFar'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not finite"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_MoveAlongStream on 'NoGroup': groupObject 'Empty' has no CharacterGroup"));
}

// Five members: left, right straight into pointing; then right at odd and left at even indices,
// kept for later while they point at nothing.
TEST_F(SetupNodes, TwoDirSceneSetsTheFirstTwoPointingAndStoresTheRest) {
  UseKidAnimations();
  CharacterGroup& group = MakeGroup({{-4, 0}, {-2, 0}, {0, 0}, {2, 0}, {4, 0}});
  // With a single member there is no second kid to turn right, and the node must not reach past
  // the end of the group.
  CharacterGroup& single = MakeGroup({{0, 4}}, "Single");
  Make("Node").AddComponent<Setup_TwoDirScene>().groupObject = &group.gameObject();
  Make("SingleNode").AddComponent<Setup_TwoDirScene>().groupObject = &single.gameObject();
  RunSetup();

  // One entry per member index: even indices look left (-1) and odd ones right (1), in the first
  // pair as in the rest.
  const std::vector<float> directions = {-1, 1, -1, 1, -1};
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const Character& kid = Member(group, i);
    const CharacterPointingState& pointing = kid.pointingState.ref();
    const std::string label = "member " + std::to_string(i);
    ExpectVec(pointing.pointAtDirection, {directions[i], 0}, label);
    const bool first2 = i < 2;
    // Members 2 to 4 already hold their direction, but their mode is NotPointing and their FSM is
    // not in the pointing state. Reading the direction alone would not tell them from the first
    // two.
    EXPECT_EQ(pointing.pointAtMode, first2 ? CharacterPointAtMode::Direction : CharacterPointAtMode::NotPointing) << label;
    EXPECT_EQ(InPointingState(kid), first2) << label;
  }
  EXPECT_TRUE(InPointingState(Member(single, 0))) << "a group of one sets up the one it has";
  ExpectVec(Member(single, 0).pointingState->pointAtDirection, {-1, 0}, "single");
}

// Here the index plays no part: each of the three members gets the left direction, the Direction
// mode and the pointing state at once. All three are checked because a kid with the mode but not
// the state would be only half set up.
TEST_F(SetupNodes, AllPointingSceneSetsEveryMemberPointingLeft) {
  UseKidAnimations();
  CharacterGroup& group = MakeGroup({{-2, 0}, {0, 0}, {2, 0}});
  Make("Node").AddComponent<Setup_TwoDirAllPointingScene>().groupObject = &group.gameObject();
  RunSetup();
  for (std::size_t i = 0; i < 3; ++i) {
    const Character& kid = Member(group, i);
    EXPECT_EQ(kid.pointingState->pointAtMode, CharacterPointAtMode::Direction) << i;
    ExpectVec(kid.pointingState->pointAtDirection, {-1, 0}, "member " + std::to_string(i));
    EXPECT_TRUE(InPointingState(kid)) << i;
  }
}

// The band is the rectangle's left part; the force range is written right edge first, so min
// is the larger bound (kept as scenes use it).
TEST_F(SetupNodes, SurfaceTensionRangeRunsFromTheBandsRightEdgeToItsLeft) {
  struct Case {
    Rectangle rect;
    float relativeWidth;
    FloatRange expected;
  };
  // The right edge is x + width x relativeWidth: -10 + 20 x 0.5 = 0, and 2 + 8 x 0.25 = 4. A
  // relative width of 1 takes the whole rectangle and 0 shrinks the band to its left edge, with
  // both bounds at -3.
  const std::vector<Case> cases = {{{-10, -5, 20, 10}, 0.5f, {0, -10}},
                                   {{2, 0, 8, 1}, 0.25f, {4, 2}},
                                   {{-3, 0, 6, 1}, 1, {3, -3}},
                                   {{-3, 0, 6, 1}, 0, {-3, -3}}};
  std::vector<ForceBufferForce_SurfaceTension*> forces;
  for (const Case& c : cases) {
    engine::GameObject& force = Make("Force");
    forces.push_back(&force.AddComponent<ForceBufferForce_SurfaceTension>());
    auto& node = Make("Node").AddComponent<Setup_SurfaceTension>();
    node.rectangleObject = &Rect(c.rect);
    // The node writes into a force on another object, so the test keeps pointers to the forces and
    // not to the nodes.
    node.forceObject = &force;
    node.relativeWidth = c.relativeWidth;
  }
  RunSetup();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FLOAT_EQ(forces[i]->xRange.min, cases[i].expected.min) << "case " << i;
    EXPECT_FLOAT_EQ(forces[i]->xRange.max, cases[i].expected.max) << "case " << i;
  }
}

// Kids whose sprite stands in the band (left edge included, right edge not) are held kinematic;
// the others stay free but lose their input colliders.
TEST_F(SetupNodes, RectKinematicHoldsTheKidsInTheBandAndMakesTheOthersUntouchable) {
  struct Kid {
    glm::vec2 at;
    bool inBand;
  };
  // With the rectangle and width below, the band covers x from -10 to -6 and y from 0 to 5. The
  // corner (-10, 0) is inside, while (-6, 0) and (-8, 5) lie on the excluded right and top edges.
  // The kid at (3, 2) is within the rectangle but right of the band.
  const std::vector<Kid> kids = {{{-10, 0}, true},  {{-7, 4.9f}, true}, {{-6, 0}, false},
                                 {{-8, 5}, false}, {{-8, -0.1f}, false}, {{3, 2}, false}};
  std::vector<glm::vec2> points;
  // The group is filled in the order of the points, which is what lets member i be compared with
  // kids[i] below.
  for (const Kid& k : kids) points.push_back(k.at);
  CharacterGroup& group = MakeGroup(points);
  auto& node = Make("Node").AddComponent<Setup_SetRectKinematic>();
  node.rectangleObject = &Rect({-10, 0, 20, 5});
  node.groupObject = &group.gameObject();
  node.width = 4;
  RunSetup();
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const Character& kid = Member(group, i);
    // Both flags follow the band: a held kid is kinematic and can still be touched, a free kid is
    // neither.
    EXPECT_EQ(kid.bodyState().isControlledKinematic, kids[i].inBand) << "kid " << i;
    EXPECT_EQ(kid.inputObjectState->inputColliderEnabled, kids[i].inBand) << "kid " << i;
  }
}

// Nodes that name objects without the components they need are logged by node and field.
TEST_F(SetupNodes, MissingReferencedComponentsAreLoggedByNodeAndField) {
  engine::GameObject& bare = Make("Bare");
  struct Case {
    std::string node;
    std::string message;
  };
  // This node has no force object either, yet the rectangle is what gets reported. The next one
  // has a good rectangle, which brings the missing force to light.
  Make("Tension").AddComponent<Setup_SurfaceTension>().rectangleObject = &bare;
  auto& tension2 = Make("Tension2").AddComponent<Setup_SurfaceTension>();
  tension2.rectangleObject = &Rect({0, 0, 1, 1});
  // The rectangle is valid here so that the message can only be about the missing group.
  Make("Kinematic").AddComponent<Setup_SetRectKinematic>().rectangleObject = &Rect({0, 0, 1, 1});
  Make("TwoDir").AddComponent<Setup_TwoDirScene>().groupObject = &bare;
  Make("AllPointing").AddComponent<Setup_TwoDirAllPointingScene>();
  const std::vector<Case> cases = {
      {"Tension", "Setup_SurfaceTension on 'Tension': rectangleObject 'Bare' has no WorldRectangle"},
      {"Tension2", "Setup_SurfaceTension on 'Tension2': forceObject names no object"},
      {"Kinematic", "Setup_SetRectKinematic on 'Kinematic': groupObject names no object"},
      {"TwoDir", "Setup_TwoDirScene on 'TwoDir': groupObject 'Bare' has no CharacterGroup"},
      {"AllPointing", "Setup_TwoDirAllPointingScene on 'AllPointing': groupObject names no object"}};
  engine::LogCapture log;
  RunSetup();
  // All five nodes fail in one run, so every message found also shows that the errors of other
  // node types did not end the set-up early.
  for (const Case& c : cases) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << c.node;
}

}  // namespace
}  // namespace kestrune
