/*
 * Checks a two-operand arithmetic node at two levels. The static Compute is called directly on
 * ints and floats, with the ends of the int range and zero divisors among the operands. The
 * component is then run inside a game: a test makes objects that hold values, attaches nodes to
 * them through MakeNode, runs frames and reads the results back from the nodes' own objects. The
 * later tests are about order within a frame: nodes reading other nodes, long chains, rings, and
 * sources that are unset or destroyed.
 */
#include "logic/values/do_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "tests/logic/values/logic_values_fixture.h"

namespace kestrune {
namespace {

using Op = DoMath::Operation;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Results keep the low 32 bits: 65536 * 65536 is 2^32 and leaves 0, kMax * 2 is 2^32 - 2 and reads
// as -2, and 0 - kMin is 2^31, which comes back as kMin. A divisor of 0 gives 0 and kMin / -1
// gives kMin, two divisions that C++ leaves undefined. Other quotients truncate toward zero, so -7
// / 2 is -3.
TEST(DoMath, IntOperationsWrapAndDivideWithoutTrapping) {
  struct Case {
    Op op;
    std::int32_t a, b, expected;
  };
  const Case cases[] = {
      {Op::Add, 2, 3, 5},           {Op::Add, kMax, 1, kMin},          {Op::Add, kMin, -1, kMax},
      {Op::Subtract, 2, 5, -3},     {Op::Subtract, kMin, 1, kMax},     {Op::Subtract, 0, kMin, kMin},
      {Op::Multiply, -4, 6, -24},   {Op::Multiply, 65536, 65536, 0},   {Op::Multiply, kMax, 2, -2},
      {Op::Multiply, kMin, -1, kMin}, {Op::Divide, 7, 2, 3},           {Op::Divide, -7, 2, -3},
      {Op::Divide, 7, 0, 0},        {Op::Divide, kMin, -1, kMin},      {Op::Divide, kMin, 0, 0},
      {Op::Max, -3, 2, 2},          {Op::Max, kMin, kMax, kMax},       {Op::Min, -3, 2, -3},
      {Op::Min, kMin, kMax, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.op) << " " << c.a << " " << c.b);
    EXPECT_EQ(DoMath::Compute(c.op, c.a, c.b), c.expected);
  }
  // Numbers outside the enumeration must be refused for both operand types, so one call passes
  // ints and the other floats.
  EXPECT_THROW(DoMath::Compute(static_cast<Op>(6), 1, 1), std::out_of_range);
  EXPECT_THROW(DoMath::Compute(static_cast<Op>(-1), 1.0f, 1.0f), std::out_of_range);
}

TEST(DoMath, FloatOperationsArePlainFloatArithmetic) {
  struct Case {
    Op op;
    float a, b, expected;
  };
  const Case cases[] = {{Op::Add, 1.5f, 2, 3.5f},     {Op::Subtract, 1, 2.5f, -1.5f}, {Op::Multiply, -2, 1.25f, -2.5f},
                        {Op::Divide, 7, 2, 3.5f},      {Op::Divide, 7, 0, INFINITY},   {Op::Divide, -7, 0, -INFINITY},
                        {Op::Max, -1.5f, -2, -1.5f},   {Op::Min, -1.5f, -2, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.op) << " " << c.a << " " << c.b);
    EXPECT_EQ(DoMath::Compute(c.op, c.a, c.b), c.expected);
  }
  // NaN compares unequal even to itself, so this case can't be a row of the table above.
  EXPECT_TRUE(std::isnan(DoMath::Compute(Op::Divide, 0.0f, 0.0f)));
}

class DoMathInGame : public testing::LogicValuesFixture {
 protected:
  DoMath& MakeNode(engine::GameObject& object, engine::GameObject* a, engine::GameObject* b, Op op) {
    DoMath& node = object.AddComponent<DoMath>();
    node.sourceObject1 = a;
    node.sourceObject2 = b;
    node.operation = op;
    return node;
  }
};

TEST_F(DoMathInGame, ComputesInIntsOnlyWhenBothSourcesAreIntsAndWritesEveryValueOfItsObject) {
  struct Source {
    enum Kind { Int, Float, None } kind;
    // A double holds each int32 exactly; a float would round kMax - 1, 2147483646, up to
    // 2147483648.
    double value;
  };
  struct Case {
    const char* what;
    Source a, b;
    Op op;
    std::int32_t expectedInt;
    float expectedFloat;
  };
  const Case cases[] = {
      {"two ints divide in ints", {Source::Int, 7}, {Source::Int, 2}, Op::Divide, 3, 3},
      {"an int divisor of 0 gives 0", {Source::Int, 7}, {Source::Int, 0}, Op::Divide, 0, 0},
      {"an int and a float divide in floats", {Source::Int, 7}, {Source::Float, 2}, Op::Divide, 3, 3.5f},
      {"a float divisor of 0 gives infinity, saturated in the int", {Source::Float, 7}, {Source::Float, 0}, Op::Divide,
       kMax, INFINITY},
      {"a source with no value counts 0", {Source::None, 0}, {Source::Float, -2.5f}, Op::Subtract, 2, 2.5f},
      {"ints beyond a float's precision stay exact", {Source::Int, kMax - 1}, {Source::Int, 0}, Op::Add, kMax - 1,
       static_cast<float>(kMax - 1)},
      {"int overflow wraps", {Source::Int, kMax}, {Source::Int, 1}, Op::Add, kMin, static_cast<float>(kMin)},
      {"a float result truncates toward zero", {Source::Float, -2.7f}, {Source::Int, 1}, Op::Multiply, -2, -2.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The return type is spelled out because a deduced one would drop the reference and return a
    // copy.
    auto make = [&](const Source& s, const char* name) -> engine::GameObject& {
      if (s.kind == Source::Int) return MakeInt(name, static_cast<std::int32_t>(s.value));
      if (s.kind == Source::Float) return MakeFloat(name, static_cast<float>(s.value));
      return Make(name);
    };
    engine::GameObject& node = Make("Node");
    // Both components sit on the node's object, so one result is checked in its int and its float
    // form: 7 / 2.0 gives 3 and 3.5.
    node.AddComponent<IntValue>();
    node.AddComponent<FloatValue>();
    MakeNode(node, &make(c.a, "A"), &make(c.b, "B"), c.op);
    RunFrames(1);
    EXPECT_EQ(IntOf(node), c.expectedInt);
    EXPECT_EQ(FloatOf(node), c.expectedFloat);
    // Nothing here destroys the objects of a finished case, so its node is switched off to stay
    // out of the later cases' frames.
    node.GetComponent<DoMath>()->SetEnabled(false);
  }
}

TEST_F(DoMathInGame, ComputesSourcesFirstWhateverTheRegistryOrder) {
  // sum = (x * 3) + (x - 1), with the two source nodes made after the node that reads them.
  engine::GameObject& x = MakeInt("X", 4);
  engine::GameObject& three = MakeInt("Three", 3);
  engine::GameObject& one = MakeInt("One", 1);
  engine::GameObject& sum = MakeInt("Sum", 0);
  engine::GameObject& product = MakeInt("Product", 0);
  engine::GameObject& difference = MakeInt("Difference", 0);
  // Computed in the order they are made, Sum would add the starting zeros of Product and
  // Difference and give 0 instead of 12 + 3.
  MakeNode(sum, &product, &difference, Op::Add);
  MakeNode(product, &x, &three, Op::Multiply);
  MakeNode(difference, &x, &one, Op::Subtract);
  RunFrames(1);
  EXPECT_EQ(IntOf(sum), 15);
  // The new sum is 30 + 9; a chain one frame behind would still show 15.
  x.GetComponent<IntValue>()->value = 10;
  RunFrames(1);
  EXPECT_EQ(IntOf(sum), 39) << "the whole chain follows its input in the same frame";
}

TEST_F(DoMathInGame, ALongChainIsComputedInOneFrameWithoutDeepCalls) {
  // node[i] = node[i + 1] + 1, the last one reading constants; the registry meets node 0 first.
  constexpr int kCount = 20000;
  engine::GameObject& one = MakeInt("One", 1);
  std::vector<engine::GameObject*> nodes;
  for (int i = 0; i < kCount; ++i) nodes.push_back(&MakeInt("Node", 0));
  // Node i points at the object after it, so the value objects are all made before the first node.
  // The last node gives 1 + 1 = 2 and each one before it adds 1, which brings node 0 to 20001.
  for (int i = 0; i < kCount; ++i) MakeNode(*nodes[i], i + 1 < kCount ? nodes[i + 1] : &one, &one, Op::Add);
  RunFrames(1);
  EXPECT_EQ(IntOf(*nodes[0]), kCount + 1);
}

// The node's input is its own value from the frame before, so three frames give 2, 4 and 6.
TEST_F(DoMathInGame, ANodeThatReadsItselfAccumulates) {
  engine::GameObject& counter = MakeInt("Counter", 0);
  engine::GameObject& step = MakeInt("Step", 2);
  MakeNode(counter, &counter, &step, Op::Add);
  RunFrames(3);
  EXPECT_EQ(IntOf(counter), 6);
}

TEST_F(DoMathInGame, ACycleUsesLastFrameValuesAndIsLoggedOncePerNode) {
  struct Case {
    const char* what;
    int length;
    std::vector<std::int32_t> firstOfEachFrame;  // the first node's value after each frame
  };
  // Node i adds 1 to node i + 1 (the last to node 0). The pass starts at node 0: the last node of
  // the cycle reads node 0's value from the frame before.
  const Case cases[] = {{"A -> B -> A", 2, {2, 4, 6}}, {"A -> B -> C -> A", 3, {3, 6, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    engine::GameObject& one = MakeInt("One", 1);
    std::vector<engine::GameObject*> nodes;
    for (int i = 0; i < c.length; ++i) nodes.push_back(&MakeInt(("Cycle" + std::to_string(i)).c_str(), 0));
    // The modulo closes the ring. With two nodes, node 1 reads 0 and writes 1 in the first frame,
    // then node 0 writes 2; in the second they write 3 and 4. Node 0 thus gains the ring's length
    // each frame.
    for (int i = 0; i < c.length; ++i) MakeNode(*nodes[i], nodes[(i + 1) % c.length], &one, Op::Add);
    for (std::int32_t expected : c.firstOfEachFrame) {
      RunFrames(1);
      EXPECT_EQ(IntOf(*nodes[0]), expected);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "reported once, not every frame";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DoMath on 'Cycle0': its sources lead back to it"));
    for (engine::GameObject* node : nodes) node->GetComponent<DoMath>()->SetEnabled(false);
  }
}

TEST_F(DoMathInGame, AMissingSourceIsLoggedAndTheNodesComputeAgainOnceItIsSet) {
  engine::LogCapture log;
  engine::GameObject& one = MakeInt("One", 1);
  engine::GameObject& gone = MakeInt("Gone", 5);
  engine::GameObject& top = MakeInt("Top", 0);
  engine::GameObject& middle = MakeInt("Middle", 0);
  MakeNode(top, &middle, &one, Op::Add);
  DoMath& broken = MakeNode(middle, &one, nullptr, Op::Add);
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DoMath on 'Middle': sourceObject2 is unset"));

  // The message tells a destroyed source from an unset one, so the reference is set before its
  // target goes.
  broken.sourceObject2 = &gone;
  engine::DestroyImmediate(gone);
  log.Clear();
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DoMath on 'Middle': sourceObject2 is destroyed"));

  broken.sourceObject2 = &one;
  log.Clear();
  RunFrames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "no node is left marked as in progress";
  // Middle gives 1 + 1 and Top 2 + 1 within this one frame, so the failed frames hold neither node
  // back.
  EXPECT_EQ(IntOf(middle), 2);
  EXPECT_EQ(IntOf(top), 3);
}

}  // namespace
}  // namespace kestrune
