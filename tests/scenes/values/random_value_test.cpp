/*
 * Checks that a random value is drawn from the shared source when its object first wakes and is
 * kept from then on. Each test seeds that source and gives a separate Rng the same seed; comparing
 * the two checks the number of draws as well as the values, since one extra draw would shift all
 * that follow.
 */
#include "scenes/values/random_value.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scenes/instantiate.h"
#include "engine/platform/random.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class RandomValueTest : public testing::EngineFixture {
 protected:
  // The values of n new objects, each drawn as its object wakes.
  std::vector<float> Draw(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Make("Kid").AddComponent<RandomValue>().value);
    return out;
  }
};

TEST_F(RandomValueTest, DrawsInRangeAndRepeatsWithTheSameSeed) {
  engine::Random::InitState(7);
  const std::vector<float> first = Draw(200);
  // Without seeding again, the second batch would carry on from draw 201.
  engine::Random::InitState(7);
  EXPECT_EQ(Draw(200), first);
  engine::Rng expected(7);  // the shared source's sequence, one draw per object
  for (float v : first) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    EXPECT_EQ(v, expected.Value());
  }
  engine::Random::InitState(8);
  EXPECT_NE(Draw(200), first);
}

TEST_F(RandomValueTest, DrawsOnceWhenItsObjectFirstWakesAndEachCopyDrawsItsOwn) {
  engine::Random::InitState(3);
  engine::GameObject& sleeper = Make("Sleeper");
  // Switched off before the component is added, so that adding it does not wake it.
  sleeper.SetActive(false);
  RandomValue& value = sleeper.AddComponent<RandomValue>();
  EXPECT_EQ(value.value, 0.0f);  // not awake yet: nothing drawn
  engine::Rng expected(3);
  sleeper.SetActive(true);
  const float drawn = value.value;
  EXPECT_EQ(drawn, expected.Value());
  sleeper.SetActive(false);
  sleeper.SetActive(true);
  value.SetEnabled(false);
  value.SetEnabled(true);
  EXPECT_EQ(value.value, drawn);  // never redrawn

  // The source is active again, so its copy wakes at once and takes the second draw. A match here
  // also shows that the toggling above used up no draw.
  RandomValue& copy = *engine::Instantiate(sleeper).GetComponent<RandomValue>();
  EXPECT_EQ(copy.value, expected.Value());
  EXPECT_EQ(value.value, drawn);
}

}  // namespace
}  // namespace kestrune
