/*
 * Carries the bools of conditions over to sounds, slots, squeeze holes, objects, components,
 * bodies, scenes, actions and floats. Each system update reads its bool afresh, then looks up its
 * target and writes or switches it. Six of the consumers get the bool through one shared helper
 * that can follow a BoolValueReference; the other three use an object field of the node. Apart
 * from the held sound play, no consumer remembers an earlier bool: what to do follows from the
 * bool and the target's present state.
 */
#include "logic/conditions/condition_consumers.h"

#include <fmt/format.h>

#include <stdexcept>

#include "animation_sound/sound/sound_instance_utils.h"
#include "characters/slots/slot.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "logic/conditions/condition_lookup.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "physics/bodies/physics_body_1d.h"
#include "scenes/values/action_state.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/float_value.h"
#include "scenes/values/scene_finished_state.h"

namespace kestrune {
namespace {

// Just inside the finite float range, so the bounds still fit the float fields they limit.
constexpr engine::NumberRange kFloat{-3.4e38, 3.4e38};

// The bool of the node's own object, or of the object its BoolValueReference names.
template <class Node>
bool OwnOrReferencedBool(const Node& node) {
  // Resolved again on each call, so a reference that now names another object takes effect at the
  // next update. A null result becomes an error naming the consumer's type and object.
  engine::GameObject* object = BoolValueReferenceUtils::GetBoolValueReferenceObject(node.gameObject());
  if (!object)
    throw std::runtime_error(fmt::format("{} on '{}': BoolValueReference.boolValueObject is not set or was destroyed",
                                         Node::kTypeName, node.gameObject().name()));
  return conditions::NeedOn<BoolValue>(*object, node, "the bool object").isTrue;
}

}  // namespace

void GameplayConditionToSound::DescribeFields(engine::FieldSet<GameplayConditionToSound>& f) {
  f.Add("sound", &GameplayConditionToSound::sound);
}

// Compares the bool with whether a play is held, so no previous bool is needed. On without a play
// starts one, off with a play stops it, and the other two combinations do nothing.
void GameplayConditionToSound::Sys::OnUpdateInstance(GameplayConditionToSound& node) {
  const bool on = OwnOrReferencedBool(node);
  // A held play that ended (by itself or for any other reason) reads as none here.
  SoundInstance* playing = node.instance.get();
  if (on && !playing) {
    // Checked only when a play is due, so a node without a sound raises no error while its bool is
    // false.
    if (!node.sound)
      throw std::runtime_error(fmt::format("GameplayConditionToSound on '{}' has no sound", node.gameObject().name()));
    // Keeping the play in the node is what stops the next update from starting a second one while
    // this one runs.
    node.instance = SoundInstanceUtils::Play(node.sound.shared(), &node.gameObject(), 1, 1);
  } else if (!on && playing) {
    // The pointer was taken from the handle above, so the handle can be cleared first; the node
    // then holds no play by the time the stop runs.
    node.instance = {};
    SoundInstanceUtils::StopAndDestroy(*playing);
  }
}

void GameplayConditionToOpenSlot::DescribeFields(engine::FieldSet<GameplayConditionToOpenSlot>& f) {
  f.Add("slotObject", &GameplayConditionToOpenSlot::slotObject);
}

void GameplayConditionToOpenSlot::Sys::OnUpdateInstance(GameplayConditionToOpenSlot& node) {
  const bool open = OwnOrReferencedBool(node);
  // Assigned without a comparison, so a value written to isOpen elsewhere lasts only until this
  // system's next update.
  conditions::NeedOn<Slot>(node.slotObject, node, "slotObject").isOpen = open;
}

void GameplayConditionToAutoFlutsch::DescribeFields(engine::FieldSet<GameplayConditionToAutoFlutsch>& f) {
  f.Add("slotObject", &GameplayConditionToAutoFlutsch::slotObject);
}

void GameplayConditionToAutoFlutsch::Sys::OnUpdateInstance(GameplayConditionToAutoFlutsch& node) {
  const bool on = OwnOrReferencedBool(node);
  // Written on each update like the slot's flag, so it returns to false at the first update that
  // finds the bool false.
  conditions::NeedOn<SqueezeHole>(node.slotObject, node, "slotObject").autoFlutsch = on;
}

void GameplayConditionToObjectActiveState::DescribeFields(engine::FieldSet<GameplayConditionToObjectActiveState>& f) {
  f.Add("invertActivation", &GameplayConditionToObjectActiveState::invertActivation)
      .Add("targetObject", &GameplayConditionToObjectActiveState::targetObject);
}

void GameplayConditionToObjectActiveState::Sys::OnUpdateInstance(GameplayConditionToObjectActiveState& node) {
  // On bools, != is an exclusive or: a true bool with invertActivation set gives x = false, which
  // deactivates the target.
  const bool x = OwnOrReferencedBool(node) != node.invertActivation;
  engine::GameObject& target = conditions::NeedObject(node.targetObject, node, "targetObject");
  // Calls SetActive only on a difference, so a bool that holds for 100 frames causes one call if
  // nothing else switches the object.
  if (target.activeSelf() != x) target.SetActive(x);
}

void GameplayConditionToComponentEnabledState::DescribeFields(
    engine::FieldSet<GameplayConditionToComponentEnabledState>& f) {
  f.Add("invertActivation", &GameplayConditionToComponentEnabledState::invertActivation)
      .Add("targetObject", &GameplayConditionToComponentEnabledState::targetObject);
}

void GameplayConditionToComponentEnabledState::Sys::OnUpdateInstance(GameplayConditionToComponentEnabledState& node) {
  const bool x = OwnOrReferencedBool(node) != node.invertActivation;
  // This handle names a component rather than an object, so it is resolved directly and the null
  // case gets its own error.
  engine::Component* target = node.targetObject.get();
  if (!target)
    throw std::runtime_error(fmt::format("GameplayConditionToComponentEnabledState on '{}': targetObject is not set or was destroyed",
                                         node.gameObject().name()));
  // The difference is measured at the target, not against an earlier x, so a component switched
  // elsewhere is put back at the next update.
  if (target->enabled() != x) target->SetEnabled(x);
}

void GameplayConditionToPhysicsBody1DFixed::DescribeFields(engine::FieldSet<GameplayConditionToPhysicsBody1DFixed>& f) {
  f.Add("invertActivation", &GameplayConditionToPhysicsBody1DFixed::invertActivation)
      .Add("targetObject", &GameplayConditionToPhysicsBody1DFixed::targetObject);
}

void GameplayConditionToPhysicsBody1DFixed::Sys::OnUpdateInstance(GameplayConditionToPhysicsBody1DFixed& node) {
  const bool x = OwnOrReferencedBool(node) != node.invertActivation;
  // With invertActivation set, the body stays fixed while the bool is false and is released once
  // it turns true.
  conditions::NeedOn<PhysicsBody1D>(node.targetObject, node, "targetObject").isFixed = x;
}

void GameplayConditionToSceneFinished::DescribeFields(engine::FieldSet<GameplayConditionToSceneFinished>& f) {
  f.Add("source", &GameplayConditionToSceneFinished::source);
}

void GameplayConditionToSceneFinished::Sys::OnUpdateInstance(GameplayConditionToSceneFinished& node) {
  engine::GameObject* source = node.source.get();
  if (!source) return;
  if (!conditions::NeedOn<BoolValue>(*source, node, "source").isTrue) return;
  // Looked up only after the bool holds, so the object needs a SceneFinishedState only once a
  // finish is due.
  SceneFinishedState& finished = conditions::NeedOn<SceneFinishedState>(node.gameObject(), node, "its own object");
  // Which of a scene's conditions ended it (play, or a time-out) shows in the run's log.
  if (!finished.waitingForFinish)
    engine::Log::Info(fmt::format("Scene '{}' finishes after frame {}: '{}' holds", node.gameObject().name(),
                                  engine::Clock::framesSinceLaunch(), source->name()));
  // Must come after the log test above, which uses this flag to write the message once; setting it
  // first would silence the message.
  finished.waitingForFinish = true;
}

void GameplayConditionToActionRequest::DescribeFields(engine::FieldSet<GameplayConditionToActionRequest>& f) {
  // The lower bound admits -1, the value for no limit; the upper bound is the largest 32-bit int.
  f.Add("maxFinishCount", &GameplayConditionToActionRequest::maxFinishCount, engine::NumberRange{-1, 2147483647.0})
      .Add("sourceObject", &GameplayConditionToActionRequest::sourceObject)
      .Add("targetActionObject", &GameplayConditionToActionRequest::targetActionObject);
}

void GameplayConditionToActionRequest::Sys::OnUpdateInstance(GameplayConditionToActionRequest& node) {
  // Returns before targetActionObject is resolved, so the target is needed only while the bool is
  // true.
  if (!conditions::NeedOn<BoolValue>(node.sourceObject, node, "sourceObject").isTrue) return;
  ActionState& action = conditions::NeedOn<ActionState>(node.targetActionObject, node, "targetActionObject");
  // With maxFinishCount 2, finish counts 0 and 1 pass and 2 does not; a maxFinishCount of 0
  // already blocks at count 0.
  const bool underLimit = node.maxFinishCount == -1 || action.finishCount < node.maxFinishCount;
  // Only an idle action is requested, so one under way is not disturbed. If the bool still holds
  // when the action is idle again, it is requested anew until the limit is reached.
  if (underLimit && action.state == ActionState::State::Idle) action.state = ActionState::State::Requested;
}

void GameplayConditionToFloat::DescribeFields(engine::FieldSet<GameplayConditionToFloat>& f) {
  f.Add("boolObject", &GameplayConditionToFloat::boolObject)
      .Add("trueValue", &GameplayConditionToFloat::trueValue, kFloat)
      .Add("falseValue", &GameplayConditionToFloat::falseValue, kFloat);
}

// Visits each node together with the FloatValue beside it, so boolObject is the only object looked
// up here. A BoolValueReference plays no part.
void GameplayConditionToFloat::Sys::OnUpdate() {
  ForEach<GameplayConditionToFloat, FloatValue>([](GameplayConditionToFloat& node, FloatValue& value) {
    const bool on = conditions::NeedOn<BoolValue>(node.boolObject, node, "boolObject").isTrue;
    value.value = on ? node.trueValue : node.falseValue;
  });
}

// Each of the nine consumers has a component line here and a system line further down; a new
// consumer needs both.
template void engine::ComponentRegistry::Register<GameplayConditionToSound>();
template void engine::ComponentRegistry::Register<GameplayConditionToOpenSlot>();
template void engine::ComponentRegistry::Register<GameplayConditionToAutoFlutsch>();
template void engine::ComponentRegistry::Register<GameplayConditionToObjectActiveState>();
template void engine::ComponentRegistry::Register<GameplayConditionToComponentEnabledState>();
template void engine::ComponentRegistry::Register<GameplayConditionToPhysicsBody1DFixed>();
template void engine::ComponentRegistry::Register<GameplayConditionToSceneFinished>();
template void engine::ComponentRegistry::Register<GameplayConditionToActionRequest>();
template void engine::ComponentRegistry::Register<GameplayConditionToFloat>();
template void SystemRegistry::Register<GameplayConditionToSound::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToOpenSlot::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToAutoFlutsch::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToObjectActiveState::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToComponentEnabledState::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToPhysicsBody1DFixed::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToSceneFinished::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToActionRequest::Sys>(std::string_view);
template void SystemRegistry::Register<GameplayConditionToFloat::Sys>(std::string_view);

}  // namespace kestrune
