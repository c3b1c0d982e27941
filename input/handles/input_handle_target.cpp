/*
 * Finds what lies under each input handle, both among physics colliders and in the user interface.
 * Colliders are mapped to the object that input counts for, through their rigidbody and an
 * optional InputRedirect, and the results go into the handle's selection and touch state. The UI
 * queries share one hit list and feed the isOverUI flag and the check that cancels presses over
 * selectable elements. Selection and touch read the committed press, so it has to be up to date
 * before they run.
 */
#include <algorithm>
#include <array>

#include "engine/loop/clock.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/events/ui_raycaster.h"
#include "framework/system/system_registration.h"
#include "input/grabbing/grabbable.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_pipeline.h"

namespace kestrune {

namespace {
// Shared by the user-interface queries; emptied before and after each use.
std::vector<engine::UIRaycastResult>& UIHits() {
  // Being static, the list keeps its capacity from query to query. A caller must be done with it
  // before another query starts, since both would write to the same list.
  static std::vector<engine::UIRaycastResult> hits;
  return hits;
}

// Whether pointers on the collider are meant for something: its hits are redirected, or the
// object they count for can be grabbed or hears input events. A trigger that only senses bodies
// (an effector's reach, a goal area) has no such role and must not hide what lies under it.
bool HasInputRole(const engine::Collider2D& collider) {
  // The object is resolved as in GetInputObject, and the two must stay in step. A redirect counts
  // as a role even if its target is empty: such a collider can win the selection and yield no
  // object.
  const engine::Rigidbody2D* body = collider.attachedRigidbody();
  const engine::GameObject& object = body ? body->gameObject() : collider.gameObject();
  return object.GetComponent<InputRedirect>() || object.GetComponent<Grabbable>() ||
         object.GetComponent<InputEventCollection>();
}
}  // namespace

// All colliders of one body count for the body's object, and the redirect is read from that
// object, not from the collider's own. Only one redirect is followed; a redirect on the target is
// not looked at.
engine::GameObject* InputHandleUtils::GetInputObject(const engine::Collider2D& collider) {
  const engine::Rigidbody2D* body = collider.attachedRigidbody();
  engine::GameObject& object = body ? body->gameObject() : collider.gameObject();
  if (const auto* redirect = object.GetComponent<InputRedirect>()) return redirect->target.get();
  return &object;
}

bool PointerUtils::IsSelectableUIElementAtScreenPos(glm::vec2 screenPos) {
  std::vector<engine::UIRaycastResult>& hits = UIHits();
  hits.clear();
  engine::UIRaycaster::RaycastAll(screenPos, hits);
  bool found = false;
  for (const engine::UIRaycastResult& hit : hits) {
    // An element that is not interactable does not end the search, so an enabled button beneath a
    // disabled one is still found.
    const engine::Selectable* selectable = hit.gameObject ? engine::UIRaycaster::FindSelectable(*hit.gameObject) : nullptr;
    if (selectable && selectable->IsInteractable()) {
      found = true;
      break;
    }
  }
  // The loop breaks instead of returning so that the shared list is emptied on this path too.
  hits.clear();
  return found;
}

void InputHandleRaycastToObjectSystem::OnUpdateInstance(InputHandleSelectionState& state) {
  const auto* position = state.GetComponent<InputHandlePositionState>();
  const glm::vec2 point = position ? glm::vec2(position->position) : glm::vec2(state.transform().position());
  // Shared by all handles and not cleared: only the first `found` entries belong to this query,
  // the rest are leftovers.
  static std::array<engine::Collider2D*, InputHandleTouchSystem::kMaxResults> hits;
  const int found = engine::Physics2D::OverlapPoint(point, hits, {state.layerMask, true});
  // The first collider with an input role, else the first of all.
  engine::Collider2D* hit = found > 0 ? hits[0] : nullptr;
  // With a goal area at index 0 and a grabbable ball at index 1, the ball is taken. With the goal
  // area alone, no role is found and index 0 stands.
  for (int i = 0; i < found; ++i)
    if (HasInputRole(*hits[static_cast<std::size_t>(i)])) {
      hit = hits[static_cast<std::size_t>(i)];
      break;
    }
  engine::GameObject* target = hit ? InputHandleUtils::GetInputObject(*hit) : nullptr;
  // Must precede the next assignment, or the object of the previous frame would be lost.
  state.lastPointerObj = state.currentPointerObj;
  state.currentPointerObj = target;
  const auto* pressed = state.GetComponent<InputHandlePressedState>();
  // Stays fixed while the pointer moves on and after release, until the next press. A press on
  // empty space stores null over the older object.
  if (pressed && pressed->IsPointerDown()) state.pointerDownObj = target;
}

void InputHandleTouchSystem::OnUpdateInstance(InputHandleTouchState& state) {
  static std::array<engine::Collider2D*, kMaxResults> results;
  const TouchSettings& s = state.touchSettings;
  const auto* pressed = state.GetComponent<InputHandlePressedState>();
  const float dt = engine::Clock::deltaTime();
  // With a touchGrowTime of 0.2 s and a frame of 0.02 s the lerp rises by 0.1 per frame, reaching
  // 1 after ten frames. A press that ends halfway shrinks from the value it has reached. Times of
  // zero or less switch at once and avoid the division.
  if (pressed && pressed->IsPointerPressed())
    state.touchRadiusLerp = s.touchGrowTime > 0 ? state.touchRadiusLerp + dt / s.touchGrowTime : 1.0f;
  else
    state.touchRadiusLerp = s.touchShrinkTime > 0 ? state.touchRadiusLerp - dt / s.touchShrinkTime : 0.0f;
  state.touchRadiusLerp = std::clamp(state.touchRadiusLerp, 0.0f, 1.0f);
  // A minimum of 0.1, a maximum of 0.5 and a lerp of 0.5 give a radius of 0.3.
  state.currentTouchRadius = s.minTouchRadius + (s.maxTouchRadius - s.minTouchRadius) * state.touchRadiusLerp;

  const auto* position = state.GetComponent<InputHandlePositionState>();
  const glm::vec2 center = (position ? glm::vec2(position->position) : glm::vec2(state.transform().position())) + s.offset;
  const int found = engine::Physics2D::OverlapCircle(center, state.currentTouchRadius, results, {state.touchLayerMask, true});
  state.touchedObjects.clear();
  // One entry per collider, so an object with two colliders in the circle appears twice, and a
  // redirect with an empty target adds an empty handle. Readers must cope with both.
  for (int i = 0; i < found; ++i) state.touchedObjects.emplace_back(InputHandleUtils::GetInputObject(*results[static_cast<std::size_t>(i)]));
}

void InputHandleUISystem::OnUpdate() {
  ForEach<InputHandleUIState, InputHandleRaycastState>([](InputHandleUIState& ui, InputHandleRaycastState& raycast) {
    std::vector<engine::UIRaycastResult>& hits = UIHits();
    hits.clear();
    engine::UIRaycaster::RaycastAll(glm::vec2(raycast.screenPosition), hits);
    // Any element counts here, interactable or not, unlike in IsSelectableUIElementAtScreenPos.
    ui.isOverUI = std::any_of(hits.begin(), hits.end(), [](const engine::UIRaycastResult& h) { return h.gameObject != nullptr; });
    hits.clear();
  });
}

template void SystemRegistry::Register<InputHandleRaycastToObjectSystem>(std::string_view);
template void SystemRegistry::Register<InputHandleTouchSystem>(std::string_view);
template void SystemRegistry::Register<InputHandleUISystem>(std::string_view);

}  // namespace kestrune
