#include "mechanics/schemes/input_new_clap_extend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/handles/input_manager.h"
#include "mechanics/interactions/clapping/new_clap.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "scenes/values/action_state.h"
#include "scenes/values/int_value.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

// A row of ten standing clappers along x, the scheme with its normal and final waves, and one
// finger that touches some of them and lifts.
class InputNewClapExtendTest : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    engine::GameObject& row = Make("Row");
    for (int i = 0; i < 10; ++i) {
      engine::GameObject& clapper = engine::GameObject::Create("Clapper" + std::to_string(i), row);
      clapper.transform().SetPosition({static_cast<float>(i), 0, 0});
      clappers.push_back(&clapper.AddComponent<NewClap>());
    }
    engine::GameObject& managerObject = Make("InputManager");
    events = &managerObject.AddComponent<InputEventCollection>();
    manager = &managerObject.AddComponent<InputManager>();
    normal = &Make("Wave").AddComponent<WaveComponent>();
    final = &Make("EndWave").AddComponent<WaveComponent>();
    scheme = &Scheme<Input_NewClapExtend>();
    scheme->gameObject().AddComponent<WaveObjectList>();
    scheme->gameObject().AddComponent<FinishedState>();
    scheme->waveObject = &normal->gameObject();
    scheme->waveEndObject = &final->gameObject();
    engine::GameObject& count = Make("RowSize");
    count.AddComponent<IntValue>().value = 10;
    scheme->targetCountObject = &count;
  }
  // A finger at `at`, pressed over the given clappers, or lifting there.
  void Finger(glm::vec2 at, bool pressed, std::vector<int> touched) {
    if (!handle) {
      handle = &Make("Handle");
      handle->AddComponent<InputHandlePressedState>();
      handle->AddComponent<InputHandleTouchState>();
      handle->AddComponent<InputHandlePositionState>();
      manager->inputHandleIds.push_back(0);
      manager->inputHandles[0] = handle;
    }
    handle->GetComponent<InputHandlePressedState>()->isPointerPressed = pressed;
    handle->GetComponent<InputHandlePositionState>()->position = {at.x, at.y, 0};
    auto& touch = handle->GetComponent<InputHandleTouchState>()->touchedObjects;
    touch.clear();
    for (int i : touched) touch.emplace_back(&clappers[static_cast<std::size_t>(i)]->gameObject());
    events->events.clear();
    if (!pressed) InputHandleGenerateEventsUtils::AddInputEvent(*events, InputEventType::Up, nullptr, handle);
    scheme->OnUpdate();
  }
  std::string Targets(const WaveComponent& wave) const {
    std::string out;
    for (const WaveData& d : wave.actionWaveData) out += d.targetObject->name().back();
    return out;
  }

  std::vector<NewClap*> clappers;
  InputEventCollection* events = nullptr;
  InputManager* manager = nullptr;
  WaveComponent* normal = nullptr;
  WaveComponent* final = nullptr;
  Input_NewClapExtend* scheme = nullptr;
  engine::GameObject* handle = nullptr;
};

// Touched standing clappers raise their hands; the release starts one wave over them from the
// clapper nearest to it.
TEST_F(InputNewClapExtendTest, ReleasingStartsAWaveFromTheNearestTouchedClapper) {
  Finger({2, 0}, true, {2, 3});
  Finger({4, 0}, true, {3, 4});
  for (int i : {2, 3, 4}) {
    EXPECT_EQ(clappers[static_cast<std::size_t>(i)]->clapEndMode, ClapEndMode::Ready);
    EXPECT_EQ(clappers[static_cast<std::size_t>(i)]->clapCount, 0);
  }
  Finger({4.2f, 0}, false, {});
  ASSERT_EQ(normal->actionWaveData.size(), 3u);
  EXPECT_EQ(normal->actionWaveData[0].sourcePosition, glm::vec2(4, 0));
  EXPECT_TRUE(scheme->GetComponent<WaveObjectList>()->targetObjects.empty());
  EXPECT_TRUE(final->actionWaveData.empty());
  EXPECT_FALSE(scheme->GetComponent<FinishedState>()->isFinished);
}

// Nine of a row of ten (9 >= 0.9 x 10) make the release start the final wave over the whole
// row, each clapper once, and finish the scheme.
TEST_F(InputNewClapExtendTest, NineOfTenStartTheFinalWaveOverTheRowOnce) {
  Finger({0, 0}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(scheme->ReadyForEnd());
  Finger({0, 0}, false, {});
  EXPECT_TRUE(normal->actionWaveData.empty());
  EXPECT_EQ(final->actionWaveData.size(), 10u);
  std::string targets = Targets(*final);
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, "0123456789");
  EXPECT_TRUE(scheme->GetComponent<FinishedState>()->isFinished);
}

}  // namespace
}  // namespace kestrune
