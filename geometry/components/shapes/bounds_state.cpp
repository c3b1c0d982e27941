/*
 * Works out whether an object lies outside a container rectangle, per side, per axis and overall,
 * and remembers the previous answer so that leaving and entering can be told apart. UpdateState
 * does the comparison, while ResetState and DisableState set the flags without leaving a false
 * change behind. The remaining code supplies the container, either from the nearest ancestor with
 * a rectangle or from a named object for a whole group. A state without a container counts as in.
 */
#include "geometry/components/shapes/bounds_state.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"

namespace kestrune {

std::string BoundsState::InOutState::ToString() const {
  return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "isOut", isOut, "lastIsOut", lastIsOut,
                     "hasLeft", hasLeft(), "hasEntered", hasEntered());
}

void BoundsState::DescribeFields(engine::FieldSet<BoundsState>& f) {
  f.Add("cachedWorldBounds", &BoundsState::cachedWorldBounds)
      .Add("containerBounds", &BoundsState::containerBounds);
}

// Clears the flags only; the handles to both rectangles stay set.
void BoundsState::ResetForPooling() { BoundsStateUtils::DisableState(*this); }

void BoundsStateUtils::UpdateState(BoundsState& s) {
  BoundsState::InOutState* all[] = {&s.stateXMin, &s.stateXMax, &s.stateYMin, &s.stateYMax,
                                    &s.stateX,    &s.stateY,    &s.state};
  // The old answers must be saved before any is overwritten. An object that has just gone out then
  // has isOut true and lastIsOut false, and a further call without movement makes both true, which
  // ends the change.
  for (auto* side : all) side->lastIsOut = side->isOut;
  const WorldRectangle* container = s.containerBounds.get();
  // The history was already shifted above, so an object that loses its container while out still
  // shows one change from out to in.
  if (!container) {
    for (auto* side : all) side->isOut = false;
    return;
  }
  glm::vec2 ownMin, ownMax;
  if (const WorldRectangle* own = s.cachedWorldBounds.get()) {
    ownMin = own->rect.min();
    ownMax = own->rect.max();
  } else {
    // Without a rectangle of its own the object is tested as a single point.
    const glm::vec3 p = s.transform().position();
    ownMin = ownMax = {p.x, p.y};
  }
  // Out means wholly past an edge. With a container from 0 to 10 in x, a span of 9 to 12 is in, 10
  // to 12 is still in, and 10.5 to 12 is out on the xMax side.
  const Rectangle& c = container->rect;
  // Strict: an object touching the container's edge is still in.
  s.stateXMin.isOut = ownMax.x < c.xMin();
  s.stateXMax.isOut = ownMin.x > c.xMax();
  s.stateYMin.isOut = ownMax.y < c.yMin();
  s.stateYMax.isOut = ownMin.y > c.yMax();
  // The combined flags are built from the side flags, so they have to come after them.
  s.stateX.isOut = s.stateXMin.isOut || s.stateXMax.isOut;
  s.stateY.isOut = s.stateYMin.isOut || s.stateYMax.isOut;
  s.state.isOut = s.stateX.isOut || s.stateY.isOut;
}

void BoundsStateUtils::ResetState(BoundsState& s) {
  if (!s.isActiveAndEnabled()) {
    DisableState(s);
    return;
  }
  // The first call finds the current answer and the second copies it into lastIsOut. An object
  // that starts out of bounds therefore does not appear to have just left.
  UpdateState(s);
  UpdateState(s);
}

void BoundsStateUtils::DisableState(BoundsState& s) {
  for (auto* side : {&s.stateXMin, &s.stateXMax, &s.stateYMin, &s.stateYMax, &s.stateX, &s.stateY, &s.state})
    *side = {};
}

void BoundsStateReactiveEnableSystem::OnEnable(BoundsState& s) {
  // An already assigned rectangle wins over the object's own. This has to happen before the reset,
  // which measures with it.
  if (!s.cachedWorldBounds) s.cachedWorldBounds = s.gameObject().GetComponent<WorldRectangle>();
  BoundsStateUtils::ResetState(s);
}

void BoundsStateGetContainerFromParentUtils::GetContainerBoundsFromParent(
    BoundsStateGetContainerFromParent& c) {
  auto& state = RequireComponent<BoundsState>(c.gameObject(), "BoundsStateGetContainerFromParent");
  // An existing container is kept, so once one is found a later change of parent does not replace
  // it while the handle still resolves.
  if (state.containerBounds) return;
  // Starts at the parent, so the object's own rectangle cannot become its container.
  for (engine::GameObject* up = c.gameObject().parent(); up; up = up->parent()) {
    if (auto* rect = up->GetComponent<WorldRectangle>()) {
      state.containerBounds = rect;
      // Until now the state was worked out without a container, so it is reset to keep the first
      // real comparison from looking like a change.
      BoundsStateUtils::ResetState(state);
      return;
    }
  }
}

void BoundsStateGetContainerFromParent::ReactiveSys::OnEnable(BoundsStateGetContainerFromParent& c) {
  BoundsStateGetContainerFromParentUtils::GetContainerBoundsFromParent(c);
}
// Repeats the search that OnEnable may have finished without a result, for instance when the
// object gets a suitable parent later.
void BoundsStateGetContainerFromParent::UpdateSys::OnUpdateInstance(BoundsStateGetContainerFromParent& c) {
  BoundsStateGetContainerFromParentUtils::GetContainerBoundsFromParent(c);
}

void BoundsStateSetContainer::DescribeFields(engine::FieldSet<BoundsStateSetContainer>& f) {
  f.Add("rectObject", &BoundsStateSetContainer::rectObject)
      .Add("groupObject", &BoundsStateSetContainer::groupObject);
}

// Runs on every update, so it overwrites containers set elsewhere and also reaches children added
// later. An unset handle or a child without a BoundsState throws. The state is not reset here, so
// the next UpdateState may report a change.
void BoundsStateSetContainer::Sys::OnUpdateInstance(BoundsStateSetContainer& c) {
  const engine::GameObject& rectObject = RequireObject(c.rectObject, c.gameObject(), "rectObject");
  const engine::GameObject& group = RequireObject(c.groupObject, c.gameObject(), "groupObject");
  WorldRectangle* rect = rectObject.GetComponent<WorldRectangle>();
  for (int i = 0; i < group.childCount(); ++i)
    RequireComponent<BoundsState>(group.GetChild(i), "BoundsStateSetContainer").containerBounds = rect;
}

template void engine::ComponentRegistry::Register<BoundsState>();
template void engine::ComponentRegistry::Register<BoundsStateGetContainerFromParent>();
template void engine::ComponentRegistry::Register<BoundsStateSetContainer>();
template void SystemRegistry::Register<BoundsStateGetContainerFromParent::UpdateSys>(std::string_view);
template void SystemRegistry::Register<BoundsStateSetContainer::Sys>(std::string_view);
template void SystemRegistry::Register<BoundsStateUpdateSystem>(std::string_view);
template void SystemRegistry::Register<BoundsStateGetContainerFromParent::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<BoundsStateReactiveEnableSystem>(std::string_view);
template void SystemRegistry::Register<BoundsStateReactiveDisableSystem>(std::string_view);

}  // namespace kestrune
