/*
 * Lets a pointer steer one diver of a group and measures how far a diver climbs. The selector
 * enables the control on the group's first child and disables it on the one before; that enabled
 * flag is also what the line physics reads to choose drag and group forces. While enabled, the
 * control turns the pointer into wishes on the movement and animation components and switches the
 * body between kinematic and dynamic, and the systems of those components do the moving. Climb
 * progress is separate and reads only the diver's height.
 */
#include "mechanics/interactions/dive/dive_control.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_registration.h"
#include "geometry/math/float_math.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "physics/forces/force_buffer_multiply.h"

namespace kestrune {

namespace {
using HoleState = SimpleHoleObjectState::State;

template <class T>
T& Need(const engine::GameObject& object, const char* who, const char* what) {
  // For components that a child of the group must have: a missing one throws with the object's
  // name, whereas Fetch below just reports false.
  T* c = object.GetComponent<T>();
  if (!c) throw std::runtime_error(fmt::format("{}: '{}' has no {}", who, object.name(), what));
  return *c;
}

// The diver's other components; false when one is missing (the diver is then not steered).
struct SteeredDiver {
  DiveCharacterMovementTarget* movement;
  DiveCharacterAnimationState* animation;
  SimpleHoleReference* reference;
  SimpleHoleObjectState* state;
  engine::Rigidbody2D* body;
  // Must be called before the pointers are used, as they have no initial value, and on false some
  // of them may be null. Components that are only tested for presence are not kept.
  bool Fetch(const engine::GameObject& o) {
    movement = o.GetComponent<DiveCharacterMovementTarget>();
    animation = o.GetComponent<DiveCharacterAnimationState>();
    reference = o.GetComponent<SimpleHoleReference>();
    state = o.GetComponent<SimpleHoleObjectState>();
    body = o.GetComponent<engine::Rigidbody2D>();
    return movement && animation && reference && state && body && o.GetComponent<DiveCharacterSlowdownForce>() &&
           o.GetComponent<SimpleHoleSelector>() && o.GetComponent<SimpleHoleObjectStatePrecise>() &&
           o.GetComponent<PerObjectForceMultiplier>();
  }
};

void SetKinematic(engine::Rigidbody2D& body, bool kinematic) {
  const auto type = kinematic ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic;
  // SetBodyType is called only on a real change, since this runs for the steered diver on each
  // update.
  if (body.bodyType != type) body.SetBodyType(type);
}
}  // namespace

void DiveControlledCharacter::DescribeFields(engine::FieldSet<DiveControlledCharacter>& f) {
  f.Add("minDist", &DiveControlledCharacter::minDist, {0, 1e4});
}

void DiveControlledCharacter::Sys::OnUpdate() {
  auto& controls = AllInstances<DiveControlledCharacter>::list();
  // Leaves before the input lookup, so a scene without such a diver needs no InputManager.
  if (controls.objects.Count() == 0) return;
  const InputManager* input = FirstInstance<InputManager>::Object();
  if (!input) throw std::runtime_error("DiveControlledCharacter.Sys: the scene has no InputManager");
  const glm::vec2 p(input->worldPos());
  const bool pressed = input->IsPointerPressed();
  ForEach<DiveControlledCharacter>([&](DiveControlledCharacter& control) {
    SteeredDiver diver;
    if (!diver.Fetch(control.gameObject())) return;
    // Set when the control is enabled. The first update in which the diver is complete only clears
    // the flag, leaving wishes and body type as they were; steering starts with the following one.
    if (control.floatingThisFrame) {
      control.floatingThisFrame = false;
      return;
    }
    // A pointer closer than minDist counts as released: with 1.8, a press 1.5 units away lets the
    // diver coast, so it does not jitter around the finger.
    const bool steering = pressed && glm::distance(p, diver.body->position()) > control.minDist;
    const bool hasHole = static_cast<bool>(diver.reference->holeObject);
    // A diver without a hole is pulled whatever its last state: one that coasted out of its
    // hole's reach while inside is steered again.
    diver.movement->targetActive = steering && (!hasHole || !diver.state->IsIn());
    // Stricter than the pull above: with a hole, the push animation needs the state Outside, while
    // the pull needs only that IsIn is false.
    diver.animation->targetActive = steering && (!hasHole || diver.state->state == HoleState::Outside);
    // Follows the pointer alone and not the hole state, so a pressed diver inside its hole is
    // kinematic although nothing pulls it.
    SetKinematic(*diver.body, steering);
    // The old target may stay when not steering, because targetActive is false then and the
    // movement system ignores it.
    if (steering) diver.movement->targetPos = p;
  });
}

void DiveControlledCharacter::ReactiveEnableSys::OnEnable(DiveControlledCharacter& control) {
  control.floatingThisFrame = true;
  if (auto* selector = control.GetComponent<SimpleHoleSelector>()) selector->SetEnabled(true);
  if (auto* precise = control.GetComponent<SimpleHoleObjectStatePrecise>()) precise->SetEnabled(true);
}

// The movement and animation systems do not look at this control, so without clearing the wishes a
// deselected diver would go on being pulled to its last target. The hole components stay enabled.
void DiveControlledCharacter::ReactiveDisableSys::OnDisable(DiveControlledCharacter& control) {
  if (auto* movement = control.GetComponent<DiveCharacterMovementTarget>()) movement->targetActive = false;
  if (auto* animation = control.GetComponent<DiveCharacterAnimationState>()) animation->targetActive = false;
  if (auto* body = control.GetComponent<engine::Rigidbody2D>()) SetKinematic(*body, false);
}

void DiveControlledCharacterSelector::DescribeFields(engine::FieldSet<DiveControlledCharacterSelector>& f) {
  f.Add("targetGroupObject", &DiveControlledCharacterSelector::targetGroupObject);
}

void DiveControlledCharacterSelector::Select(DiveControlledCharacterSelector& selector, engine::GameObject* diver) {
  // Nothing to do when the diver is already selected. For a null diver the handle itself must also
  // test false; otherwise the code goes on and stores null in it.
  if (diver == selector.diveCharacter.get() && (diver || !selector.diveCharacter)) return;
  // The old control goes off before the new one goes on, so this selector does not leave two
  // divers enabled. A diver that no longer exists is skipped.
  if (engine::GameObject* old = selector.diveCharacter.get())
    if (auto* control = old->GetComponent<DiveControlledCharacter>()) control->SetEnabled(false);
  selector.diveCharacter = diver;
  if (diver)
    if (auto* control = diver->GetComponent<DiveControlledCharacter>()) control->SetEnabled(true);
}

void DiveControlledCharacterSelector::UpdateSys::OnUpdateInstance(DiveControlledCharacterSelector& selector) {
  engine::GameObject* group = selector.targetGroupObject.get();
  if (!group) return;
  // Checked on each update, so when the first child leaves the group the next one takes over, and
  // an empty group clears the selection. Without a group object the selection stays as it is.
  Select(selector, group->childCount() > 0 ? &group->GetChild(0) : nullptr);
}

void DiveControlledCharacterSelector::ReactiveSys::OnDisable(DiveControlledCharacterSelector& selector) {
  Select(selector, nullptr);
}

void DiveControlledLinePhysics::DescribeFields(engine::FieldSet<DiveControlledLinePhysics>& f) {
  f.Add("targetGroupObject", &DiveControlledLinePhysics::targetGroupObject);
}

void DiveControlledLinePhysics::Sys::OnUpdateInstance(DiveControlledLinePhysics& tuning) {
  engine::GameObject* group = tuning.targetGroupObject.get();
  // Unlike the selector, which waits quietly for its group, this one treats a missing group as an
  // error.
  if (!group)
    throw std::runtime_error(
        fmt::format("DiveControlledLinePhysics on '{}': targetGroupObject names no object", tuning.gameObject().name()));
  constexpr const char* kWho = "DiveControlledLinePhysics";
  for (engine::GameObject* child : group->children()) {
    // The enabled flag set by Select marks the steered diver. Values are written again on each
    // update, so a change of selection needs no extra step and other writes to them do not last.
    const bool steered = Need<DiveControlledCharacter>(*child, kWho, "DiveControlledCharacter").enabled();
    Need<engine::Rigidbody2D>(*child, kWho, "Rigidbody2D").linearDrag = steered ? kSteeredDrag : kOtherDrag;
    Need<PerObjectForceMultiplier>(*child, kWho, "PerObjectForceMultiplier").multiplier = steered ? 0.0f : 1.0f;
  }
}

void DiveProgress::DescribeFields(engine::FieldSet<DiveProgress>& f) {
  // The lower bound of distance keeps the division in the update away from zero.
  f.Add("characterReferenceObject", &DiveProgress::characterReferenceObject)
      .Add("distance", &DiveProgress::distance, {1e-3, 1e6});
}

void DiveProgress::Sys::OnUpdateInstance(DiveProgress& dive) {
  const engine::GameObject* diver = ObjectReferenceUtils::GetObjectOrReference(dive.characterReferenceObject.get());
  if (!diver) return;
  const float y = diver->transform().position().y;
  // The first height seen becomes the starting point, so a diver that begins at y = 40 has a rise
  // of 0 and gains no progress from its position.
  if (!dive.initialized) {
    dive.initialized = true;
    dive.lastPos = y;
  }
  const float rise = y - dive.lastPos;
  dive.isMovingUp = rise > 0;
  // Adds up rises and ignores falls: with distance 200, going from 10 to 14 adds 0.02, sinking
  // back adds nothing, and climbing the same stretch again adds another 0.02. Clamping holds the
  // sum at 1.
  dive.progress = Clamp01(dive.progress + std::max(0.0f, rise / dive.distance));
  dive.lastPos = y;
}

template void engine::ComponentRegistry::Register<DiveControlledCharacter>();
template void engine::ComponentRegistry::Register<DiveControlledCharacterSelector>();
template void engine::ComponentRegistry::Register<DiveControlledLinePhysics>();
template void engine::ComponentRegistry::Register<DiveProgress>();
template void SystemRegistry::Register<DiveControlledCharacter::Sys>(std::string_view);
template void SystemRegistry::Register<DiveControlledCharacter::ReactiveEnableSys>(std::string_view);
template void SystemRegistry::Register<DiveControlledCharacter::ReactiveDisableSys>(std::string_view);
template void SystemRegistry::Register<DiveControlledCharacterSelector::UpdateSys>(std::string_view);
template void SystemRegistry::Register<DiveControlledCharacterSelector::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<DiveControlledLinePhysics::Sys>(std::string_view);
template void SystemRegistry::Register<DiveProgress::Sys>(std::string_view);

}  // namespace kestrune
