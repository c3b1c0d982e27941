/*
 * Nodes that each apply one prepared effect, such as starting a sound, blending a mixer,
 * requesting an action or changing an object or spawner. Each node is plain data, and its nested
 * system resolves the references and makes the change. A missing required reference throws before
 * anything is changed, with the single-snapshot node as the exception. The systems do not write to
 * their nodes, so nothing here records that an effect was applied: running a node twice applies it
 * twice.
 */
#include "scenes/flow/enter_scene_nodes.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "animation_sound/sound/audio_atmo_selector.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "scenes/values/action_state.h"

namespace kestrune {
namespace {

constexpr engine::NumberRange kTransitionTime{0, 3600};  // s
constexpr engine::NumberRange kCount{0, 10000};          // characters, as a spawner's own count

}  // namespace

void EnterScene_CreateOneToManyFallScene::DescribeFields(engine::FieldSet<EnterScene_CreateOneToManyFallScene>& f) {
  f.Add("slotGroup", &EnterScene_CreateOneToManyFallScene::slotGroup)
      .Add("slotRefiller", &EnterScene_CreateOneToManyFallScene::slotRefiller)
      .Add("mainSlot", &EnterScene_CreateOneToManyFallScene::mainSlot);
}

// Presets the idle time of the group's spawn slots from the refiller's delay, so the two
// references must belong to the same slot setup.
void EnterScene_CreateOneToManyFallScene::EnterSceneSys::OnUpdateInstance(EnterScene_CreateOneToManyFallScene& node) {
  SlotGroup* group = node.slotGroup.get();
  if (!group)
    throw std::runtime_error(fmt::format("EnterScene_CreateOneToManyFallScene on '{}' has no slotGroup", node.gameObject().name()));
  const FallSlotRefillSpawner* refiller = node.slotRefiller.get();
  if (!refiller)
    throw std::runtime_error(
        fmt::format("EnterScene_CreateOneToManyFallScene on '{}' has no slotRefiller", node.gameObject().name()));
  // Leaves each slot one short of the fall delay: a slotFallDelay of 5 sets 4. A delay below 1
  // gives a negative time, for example 0.5 gives -0.5. Empty handles in the list are skipped.
  for (const engine::Handle<Slot>& handle : group->spawnSlots)
    if (Slot* slot = handle.get()) slot->timeSinceLastActivity = refiller->slotFallDelay - 1;
}

void EnterScene_PlaySound::DescribeFields(engine::FieldSet<EnterScene_PlaySound>& f) {
  f.Add("sound", &EnterScene_PlaySound::sound);
}

void EnterScene_PlaySound::EnterSceneSys::OnUpdateInstance(EnterScene_PlaySound& node) {
  if (!node.sound) throw std::runtime_error(fmt::format("EnterScene_PlaySound on '{}' has no sound", node.gameObject().name()));
  // The node's own object is passed along with the sound.
  SoundInstanceUtils::Play(node.sound.shared(), &node.gameObject(), 1, 1);
}

void EnterScene_RequestAction::DescribeFields(engine::FieldSet<EnterScene_RequestAction>& f) {
  f.Add("targetObject", &EnterScene_RequestAction::targetObject);
}

// Needs an ActionState directly on the target object; the two failures have separate messages, so
// the log tells an empty reference from a wrong one.
void EnterScene_RequestAction::EnterSceneSys::OnUpdateInstance(EnterScene_RequestAction& node) {
  engine::GameObject* target = node.targetObject.get();
  if (!target)
    throw std::runtime_error(fmt::format("EnterScene_RequestAction on '{}' has no targetObject", node.gameObject().name()));
  ActionState* action = target->GetComponent<ActionState>();
  if (!action)
    throw std::runtime_error(
        fmt::format("EnterScene_RequestAction on '{}': targetObject '{}' has no ActionState", node.gameObject().name(), target->name()));
  // Overwrites whatever state the action was in, and only marks the request; the action itself is
  // not run here.
  action->state = ActionState::State::Requested;
}

void EnterScene_SetMixerSnapshot::DescribeFields(engine::FieldSet<EnterScene_SetMixerSnapshot>& f) {
  f.Add("mixerSnapshot", &EnterScene_SetMixerSnapshot::mixerSnapshot)
      .Add("transitionTime", &EnterScene_SetMixerSnapshot::transitionTime, kTransitionTime);
}

void EnterScene_SetMixerSnapshot::EnterSceneSys::OnUpdateInstance(EnterScene_SetMixerSnapshot& node) {
  const MixerSnapshotRef& ref = node.mixerSnapshot;
  // An unset mixer or snapshot means no change and is not an error, unlike the references of the
  // other nodes.
  if (!ref.mixer || !ref.snapshot) return;
  ref.mixer->TransitionTo(*ref.snapshot, node.transitionTime);
}

void EnterScene_SetAtmo::DescribeFields(engine::FieldSet<EnterScene_SetAtmo>& f) {
  f.Add("sound", &EnterScene_SetAtmo::sound);
}

// The selector is found in the scene and not through a field, so the first instance is the one
// that changes.
void EnterScene_SetAtmo::EnterSceneSys::OnUpdateInstance(EnterScene_SetAtmo& node) {
  AudioAtmoSelector* selector = FirstInstance<AudioAtmoSelector>::Object();
  if (!selector) throw std::runtime_error("EnterScene_SetAtmo: no AudioAtmoSelector is enabled");
  if (!node.sound) throw std::runtime_error(fmt::format("EnterScene_SetAtmo on '{}' has no sound", node.gameObject().name()));
  // The node only hands the sound over; the selector does the fading.
  AudioAtmoSelectorUtils::FadeInSound(*selector, node.sound.shared());
}

void EnterScene_SetMixerSnapshots::DescribeFields(engine::FieldSet<EnterScene_SetMixerSnapshots>& f) {
  f.Add("mixerSnapshots1", &EnterScene_SetMixerSnapshots::mixerSnapshots1)
      .Add("mixerSnapshots2", &EnterScene_SetMixerSnapshots::mixerSnapshots2)
      .Add("lerp", &EnterScene_SetMixerSnapshots::lerp, engine::NumberRange{0, 1})
      .Add("transitionTime", &EnterScene_SetMixerSnapshots::transitionTime, kTransitionTime);
}

// Blends two snapshots of one mixer by lerp, where 0 is wholly the first and 1 wholly the second.
void EnterScene_SetMixerSnapshots::EnterSceneSys::OnUpdateInstance(EnterScene_SetMixerSnapshots& node) {
  const MixerSnapshotRef& a = node.mixerSnapshots1;
  const MixerSnapshotRef& b = node.mixerSnapshots2;
  if (!a.snapshot || !b.snapshot)
    throw std::runtime_error(fmt::format("EnterScene_SetMixerSnapshots on '{}' needs both snapshots", node.gameObject().name()));
  // A blend only means something within one mix.
  if (a.mixer != b.mixer)
    throw std::runtime_error(
        fmt::format("EnterScene_SetMixerSnapshots on '{}': the two snapshots belong to different mixers", node.gameObject().name()));
  const std::array<const engine::AudioMixerSnapshot*, 2> snapshots{a.snapshot, b.snapshot};
  // The weights add up to 1 and must stay in the order of the snapshots array: a lerp of 0.25
  // gives 0.75 to the first snapshot and 0.25 to the second.
  const std::array<float, 2> weights{1 - node.lerp, node.lerp};
  a.mixer->TransitionToSnapshots(snapshots, weights, node.transitionTime);
}

void EnterScene_SetObjectActiveState::DescribeFields(engine::FieldSet<EnterScene_SetObjectActiveState>& f) {
  f.Add("targetObject", &EnterScene_SetObjectActiveState::targetObject)
      .Add("activeState", &EnterScene_SetObjectActiveState::activeState);
}

void EnterScene_SetObjectActiveState::EnterSceneSys::OnUpdateInstance(EnterScene_SetObjectActiveState& node) {
  engine::GameObject* target = node.targetObject.get();
  if (!target)
    throw std::runtime_error(fmt::format("EnterScene_SetObjectActiveState on '{}' has no targetObject", node.gameObject().name()));
  // Sets the state outright, so an object that is already in it needs no special case.
  target->SetActive(node.activeState);
}

void EnterScene_SetSpawnCount::DescribeFields(engine::FieldSet<EnterScene_SetSpawnCount>& f) {
  f.Add("spawnCount", &EnterScene_SetSpawnCount::spawnCount).Add("count", &EnterScene_SetSpawnCount::count, kCount);
}

// spawnCount refers to the component to change, while count is the number written to it.
void EnterScene_SetSpawnCount::EnterSceneSys::OnUpdateInstance(EnterScene_SetSpawnCount& node) {
  SpawnCount* target = node.spawnCount.get();
  if (!target)
    throw std::runtime_error(fmt::format("EnterScene_SetSpawnCount on '{}' has no spawnCount", node.gameObject().name()));
  // Replaces the old count and does not add to it: a node count of 3 leaves 3, whatever was there
  // before.
  target->count = node.count;
}

// Explicit instantiations put the Register code for these types in this translation unit, where
// the types are complete, so that code elsewhere can link to it. A new node needs a line here for
// its component and another below for its system.
template void engine::ComponentRegistry::Register<EnterScene_CreateOneToManyFallScene>();
template void engine::ComponentRegistry::Register<EnterScene_PlaySound>();
template void engine::ComponentRegistry::Register<EnterScene_RequestAction>();
template void engine::ComponentRegistry::Register<EnterScene_SetMixerSnapshot>();
template void engine::ComponentRegistry::Register<EnterScene_SetAtmo>();
template void engine::ComponentRegistry::Register<EnterScene_SetMixerSnapshots>();
template void engine::ComponentRegistry::Register<EnterScene_SetObjectActiveState>();
template void engine::ComponentRegistry::Register<EnterScene_SetSpawnCount>();
template void SystemRegistry::Register<EnterScene_CreateOneToManyFallScene::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_PlaySound::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_RequestAction::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_SetMixerSnapshot::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_SetAtmo::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_SetMixerSnapshots::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_SetObjectActiveState::EnterSceneSys>(std::string_view);
template void SystemRegistry::Register<EnterScene_SetSpawnCount::EnterSceneSys>(std::string_view);

}  // namespace kestrune
