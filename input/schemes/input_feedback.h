#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/tween.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "input/schemes/input_state.h"

namespace kestrune {

// A small scale pulse of chosen objects while a pointer is over this object: they grow by
// scaleAdd while it is over and by half of that while it is pressed, tweened so that a change
// of scaleAdd takes timeForFullScale seconds.
class InputFeedback : public AutoSystemData<InputFeedback>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(InputFeedback, AutoSystemData<InputFeedback>)

 public:
  static void DescribeFields(engine::FieldSet<InputFeedback>& f);

  engine::Handle<InputState> inputStateCached;  // the own object's, found when it wakes
  std::vector<engine::Handle<engine::GameObject>> targetObjects;
  float scaleAdd = 0.02f;
  float timeForFullScale = 0.1f;  // seconds
  // Feedback allowed; characters set it every frame to "not talking".
  bool showFeedback = false;
  bool isOver = false;
  bool isPressed = false;
  float scale = 1;  // current factor of the targets' local scale
  bool lastShowFeedback = false;
  engine::TweenId tween;  // the running scale tween, if any

  void Awake() override;
  void InitFromPoolBeforeEnable() override;
  // The own object's InputState; throws naming the object when it has none.
  InputState& State();
};

struct InputFeedbackUtils {
  // Sets the local scale of every live target to (scale, scale, scale).
  static void UpdateSizeNow(const InputFeedback& feedback);
};

// UpdateSystems 58: follows the InputState and starts a tween towards the new scale.
class InputFeedbackUpdateSystem : public SimpleSystem<InputFeedback> {
 public:
  void OnUpdateInstance(InputFeedback& feedback) override;
};

// ReactiveSystems 32: an enabled feedback puts its targets at its scale at once.
class InputFeedbackReactiveSystem : public ReactiveEnableSystem<InputFeedback> {
 public:
  void OnEnable(InputFeedback& feedback) override { InputFeedbackUtils::UpdateSizeNow(feedback); }
};

}  // namespace kestrune
