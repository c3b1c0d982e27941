/*
 * Tracks which characters are in a hole and lets the rest of the hole react.
 * SimpleHoleContents::Sys tidies the character list and condenses the characters' states into one
 * flag; other systems use that flag to set the target of the opening spring and to switch
 * colliders. Two further systems walk the same list, one to reparent characters that are in and
 * one to mark completely inside ones for destruction. The flag has to be refreshed before its
 * readers run, or they act on the previous state.
 */
#include "mechanics/interactions/holes/simple_hole.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/collider_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "physics/springs/spring_components.h"

namespace kestrune {

namespace {
// The state of a listed character; a character without one is a scene fault.
const SimpleHoleObjectState& StateOf(const engine::GameObject& character, const engine::GameObject& hole) {
  const auto* state = character.GetComponent<SimpleHoleObjectState>();
  if (!state)
    throw std::runtime_error(fmt::format("SimpleHoleContents on '{}': the listed character '{}' has no SimpleHoleObjectState",
                                         hole.name(), character.name()));
  return *state;
}

// Separates two setup errors: an empty handle is reported with the component and field that should
// name the hole, while a hole lacking SimpleHoleContents is reported by SimpleHoleUtils::Contents.
SimpleHoleContents& ContentsOf(const engine::Handle<engine::GameObject>& hole, const engine::Component& who,
                               const char* component, const char* field) {
  if (!hole)
    throw std::runtime_error(fmt::format("{} on '{}': '{}' names no object", component, who.gameObject().name(), field));
  return SimpleHoleUtils::Contents(hole.ref(), fmt::format("{} on '{}'", component, who.gameObject().name()));
}

// An object that carries no DestroyState counts as not marked.
bool WillBeDestroyed(const engine::GameObject& object) {
  const auto* mark = object.GetComponent<DestroyState>();
  return mark && mark->willBeDestroyed;
}
}  // namespace

SimpleHoleContents& SimpleHoleUtils::Contents(engine::GameObject& hole, std::string_view who) {
  auto* contents = hole.GetComponent<SimpleHoleContents>();
  if (!contents) throw std::runtime_error(fmt::format("{}: the hole '{}' has no SimpleHoleContents", who, hole.name()));
  return *contents;
}

void SimpleHoleContents::Remove(const engine::GameObject& character) {
  auto& list = diveCharactersInside;
  // Entries are matched by object address. Only the first match is erased, the order of the others
  // is kept, and a character that is not listed changes nothing.
  const auto at = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.get() == &character; });
  if (at != list.end()) list.erase(at);
}

void SimpleHoleContents::Sys::OnUpdateInstance(SimpleHoleContents& contents) {
  auto& list = contents.diveCharactersInside;
  // Running from the back keeps the indices valid, since erasing entry i shifts only entries
  // already checked. In [A, empty, empty], entries 2 and 1 go and A is still at 0. This has to
  // come before the flag is computed, because that step dereferences each remaining handle.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (!list[static_cast<std::size_t>(i)]) list.erase(list.begin() + i);
  // An empty list gives false. The search stops at the first character that is in, so a later one
  // without a state component is not reported until the search reaches it.
  contents.isAnyCharacterInsideOrUnder = std::any_of(list.begin(), list.end(), [&](const auto& character) {
    return StateOf(character.ref(), contents.gameObject()).IsIn();
  });
}

void SimpleHoleOpenState::DescribeFields(engine::FieldSet<SimpleHoleOpenState>& f) {
  f.Add("holeOpenLerp", &SimpleHoleOpenState::holeOpenLerp, {-10, 10});
}

void SimpleHoleOpenState::InterpolateSys::OnUpdateInstance(SimpleHoleOpenState& open) {
  // The spring state is blended to the current point between physics steps, so the opening moves
  // smoothly at the frame rate. Without a spring on the object holeOpenLerp keeps the value it
  // has.
  if (const auto* spring = open.GetComponent<Spring1DComponent>())
    open.holeOpenLerp = SpringUtils::Interpolate(spring->springState, PhysicsTime::interpolationLerp());
}

void SimpleHoleOpenIfObjectsAreNear::Sys::OnUpdate() {
  ForEach<SimpleHoleOpenIfObjectsAreNear, SimpleHoleContents, Spring1DComponent>(
      [](SimpleHoleOpenIfObjectsAreNear&, SimpleHoleContents& contents, Spring1DComponent& spring) {
        // Only the target is switched here, so the hole opens and closes through the motion of the
        // spring and not in one jump; holeOpenLerp picks the result up in InterpolateSys.
        spring.springState.targetPos = contents.isAnyCharacterInsideOrUnder ? kOpen : kResting;
      });
}

void SimpleHoleCollider::DescribeFields(engine::FieldSet<SimpleHoleCollider>& f) {
  f.Add("hole", &SimpleHoleCollider::hole).Add("mode", &SimpleHoleCollider::mode);
}

void SimpleHoleCollider::Sys::OnUpdateInstance(SimpleHoleCollider& c) {
  auto* collider = c.GetComponent<engine::Collider2D>();
  if (!collider) return;
  const SimpleHoleContents& contents = ContentsOf(c.hole, c, "SimpleHoleCollider", "hole");
  // The comparison flips the flag for one mode. In ActiveIfEmpty an occupied hole gives true !=
  // true, so the collider is off, and an empty one gives false != true, so it is on. In the other
  // mode the collider is on exactly while the hole is occupied.
  collider->SetEnabled(contents.isAnyCharacterInsideOrUnder != (c.mode == Mode::ActiveIfEmpty));
}

void SimpleHoleTakeOverContents::DescribeFields(engine::FieldSet<SimpleHoleTakeOverContents>& f) {
  f.Add("holeObject", &SimpleHoleTakeOverContents::holeObject)
      .Add("holeCharactersGroup", &SimpleHoleTakeOverContents::holeCharactersGroup);
}

void SimpleHoleTakeOverContents::Sys::OnUpdateInstance(SimpleHoleTakeOverContents& takeOver) {
  SimpleHoleContents& contents = ContentsOf(takeOver.holeObject, takeOver, "SimpleHoleTakeOverContents", "holeObject");
  engine::GameObject* group = takeOver.holeCharactersGroup.get();
  for (const auto& character : contents.diveCharactersInside) {
    engine::GameObject* object = character.get();
    // The parent test makes the takeover happen once per character instead of on every run.
    // Characters that are listed but not yet in keep their parent.
    if (!object || !StateOf(*object, contents.gameObject()).IsIn() || object->parent() == group) continue;
    object->SetParent(group, true);
  }
}

void SimpleHoleDestroyContents::DescribeFields(engine::FieldSet<SimpleHoleDestroyContents>& f) {
  f.Add("holeObject", &SimpleHoleDestroyContents::holeObject);
}

// A character already marked is skipped, so a pooled diver is handed back once; its own pool
// return takes it out of the list and resets its state.
void SimpleHoleDestroyContents::Sys::OnUpdateInstance(SimpleHoleDestroyContents& destroy) {
  SimpleHoleContents& contents = ContentsOf(destroy.holeObject, destroy, "SimpleHoleDestroyContents", "holeObject");
  // The loop holds iterators into the list, so marking must not erase from it before the loop
  // ends.
  for (const auto& character : contents.diveCharactersInside) {
    engine::GameObject* object = character.get();
    // The mark is tested before the state is read, so a character on its way out is no longer
    // required to have a SimpleHoleObjectState.
    if (!object || WillBeDestroyed(*object)) continue;
    // The condition is one specific state and not IsIn(), which the flag and the takeover use.
    if (StateOf(*object, contents.gameObject()).state == SimpleHoleObjectState::State::InsideCompletely)
      DestroyStateUtils::MarkForDestroy(*object);
  }
}

// Emits the registration code for this group of components and their systems, nested Sys types
// included.
template void engine::ComponentRegistry::Register<SimpleHoleContents>();
template void engine::ComponentRegistry::Register<SimpleHoleOpenState>();
template void engine::ComponentRegistry::Register<SimpleHoleOpenIfObjectsAreNear>();
template void engine::ComponentRegistry::Register<SimpleHoleCollider>();
template void engine::ComponentRegistry::Register<SimpleHoleTakeOverContents>();
template void engine::ComponentRegistry::Register<SimpleHoleDestroyContents>();
template void SystemRegistry::Register<SimpleHoleContents::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleOpenState::InterpolateSys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleOpenIfObjectsAreNear::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleCollider::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleTakeOverContents::Sys>(std::string_view);
template void SystemRegistry::Register<SimpleHoleDestroyContents::Sys>(std::string_view);

}  // namespace kestrune
