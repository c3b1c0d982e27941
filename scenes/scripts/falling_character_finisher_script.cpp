/*
 * Ends a falling scene by sweeping a line up the camera view and steering whoever is above it.
 * Each update turns the time into a line height, compares every active child with it, and sets the
 * finished flag when none is above. Nothing is remembered between updates, so the result follows
 * from the current time, view and positions alone.
 */
#include "scenes/scripts/falling_character_finisher_script.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "geometry/components/require.h"
#include "geometry/math/float_math.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"
#include "scenes/values/action_state.h"
#include "scenes/values/float_value.h"

namespace kestrune {

using Script = UpdatableSceneScript_FallingCharacterFinisher;

void Script::DescribeFields(engine::FieldSet<Script>& f) {
  f.Add("groupObject", &Script::groupObject)
      .Add("finishTime", &Script::finishTime, engine::NumberRange{0, 1.0e5})
      .Add("fadeDistance", &Script::fadeDistance, engine::NumberRange{0, 1.0e5})
      .Add("endInput", &Script::endInput);
}

float Script::LineAt(float time) const {
  if (!(finishTime > 0)) return 1;  // no time to rise: the line is at the top at once
  // With finishTime 0.7, a time of 0.35 gives 0.5; times past 0.7 stay at 1.
  return Clamp01(time / finishTime);
}

void Script::OnUpdate() {
  const float time = RequireComponent<FloatValue>(gameObject(), "UpdatableSceneScript_FallingCharacterFinisher").value;
  const CameraGroup* cameras = FirstInstance<CameraGroup>::Object();
  const CameraViewport* viewport = cameras ? cameras->viewport.get() : nullptr;
  if (!viewport)
    throw std::runtime_error("UpdatableSceneScript_FallingCharacterFinisher on " + gameObject().name() +
                             " needs a camera group with a viewport");
  const Rectangle view = viewport->viewRect.boundsRect();
  // For a view from y -10 to 10, a line at 0.5 lies at y 0.
  const float y0 = Lerp(view.yMin(), view.yMax(), LineAt(time));
  bool anyAbove = false;
  for (engine::GameObject* child : RequireObject(groupObject, gameObject(), "groupObject").children()) {
    if (!child->activeInHierarchy()) continue;
    const float y = child->transform().position().y;
    // Any share above 0 counts, not just a full one: with y0 at 0 and fadeDistance 3, a child at
    // 0.3 gives 0.1 and is above, while one at 0 is not.
    if (!(InverseLerp(y0, y0 + fadeDistance, y) > 0)) continue;
    anyAbove = true;
    // A child without the switch gets no input but still counts as above, so it holds the scene
    // open.
    if (auto* input = child->GetComponentInChildren<CharacterFallingInHoleInputSwitch>()) input->inputDir = endInput;
  }
  // A group that is empty or has only inactive children finishes on the first update.
  if (!anyAbove) RequireComponent<FinishedState>(gameObject(), "UpdatableSceneScript_FallingCharacterFinisher").isFinished = true;
}

template void engine::ComponentRegistry::Register<UpdatableSceneScript_FallingCharacterFinisher>();

}  // namespace kestrune
