/*
 * Applies the pending entries of a wave to their targets, with one reaction component per kind of
 * effect. Each system's OnUpdateInstance passes a lambda to the shared ApplyDue, which finds the
 * sibling WaveComponent, calls the lambda for the due entries and then erases them. The lambda
 * returns false when the target lacks what it needs. Reactions on one object share one list, so an
 * entry applied by one is gone for the others.
 */
#include "mechanics/interactions/waves/wave_reactions.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/positions/position_2d.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/waves/wave_component.h"

namespace kestrune {

// Called at the start of ApplyDue, so a missing WaveComponent throws on the reaction's first
// update, not when an entry falls due.
WaveComponent& WaveReactionUtils::WaveOf(const engine::Component& reaction, const char* name) {
  auto* wave = reaction.GetComponent<WaveComponent>();
  if (!wave)
    throw std::runtime_error(fmt::format("{} on '{}' has no WaveComponent beside it", name, reaction.gameObject().name()));
  return *wave;
}

// The flag belongs to the reaction, so after one warning further lost targets, in later waves too,
// are dropped silently.
void WaveReactionUtils::WarnOnce(bool& warned, const engine::Component& reaction, const char* name, const char* needs) {
  if (warned) return;
  warned = true;
  engine::Log::Warning(fmt::format("{} on '{}': a wave target is gone or has no {}; its entry is dropped", name,
                                   reaction.gameObject().name(), needs));
}

// The body is in this .cpp, so a reaction defined in another file could not instantiate it.
// Entries at 1.0, 1.2 and 1.5 with now = 1.2: strictlyBefore false applies 1.2 then 1.0, true
// applies just 1.0.
template <class Reaction, class Apply>
void WaveReactionUtils::ApplyDue(Reaction& reaction, bool strictlyBefore, Apply&& apply) {
  auto& entries = WaveOf(reaction, Reaction::kName).actionWaveData;
  const float now = engine::Clock::time();
  const auto due = [&](const WaveData& d) { return strictlyBefore ? d.time < now : d.time <= now; };
  // Applied last to first, then the applied ones are closed up in one pass.
  bool any = false;
  // Indexes, not iterators, because `apply` may append entries and reallocate the vector. Entries
  // appended meanwhile lie above i and wait for a later pass.
  for (std::size_t i = entries.size(); i-- > 0;) {
    // No early stop at the first entry not yet due: overlapping waves leave the list unsorted as a
    // whole.
    if (!due(entries[i])) continue;
    any = true;
    // The copy is taken before the mark below, so `apply` still sees the real rank, which
    // Wave_Sing reads.
    const WaveData entry = entries[i];  // a reaction may start another wave on this object
    entries[i].idInWave = -1;  // marks it applied
    if (!apply(entry)) WarnOnce(reaction.warned, reaction, Reaction::kName, Reaction::kNeeds);
  }
  if (any) std::erase_if(entries, [](const WaveData& d) { return d.idInWave == -1; });
}

namespace {
// Null both for a target that is gone and for one without a Character, so either case ends in
// WarnOnce.
Character* CharacterOf(const WaveData& d) {
  engine::GameObject* target = d.targetObject.get();
  return target ? target->GetComponent<Character>() : nullptr;
}
}  // namespace

void Wave_NewClap::DescribeFields(engine::FieldSet<Wave_NewClap>& f) { f.Add("clapPosition", &Wave_NewClap::clapPosition); }

void Wave_NewClap::Sys::OnUpdateInstance(Wave_NewClap& reaction) {
  WaveReactionUtils::ApplyDue(reaction, false, [&](const WaveData& d) {
    engine::GameObject* target = d.targetObject.get();
    NewClap* clap = target ? target->GetComponent<NewClap>() : nullptr;
    if (!clap) return false;
    clap->requestedClapPosition = reaction.clapPosition;
    // Set rather than added, so two due entries for one clapper in the same pass still ask for a
    // single clap.
    clap->clapCount = 1;
    clap->clapEndMode = ClapEndMode::Stand;
    return true;
  });
}

void Wave_MoveToScaledPosition::DescribeFields(engine::FieldSet<Wave_MoveToScaledPosition>& f) {
  f.Add("scale", &Wave_MoveToScaledPosition::scale, {-1e3, 1e3});
}

void Wave_Falling::Sys::OnUpdateInstance(Wave_Falling& reaction) {
  // Optional; each character that falls appends one position, and nothing in this reaction empties
  // the list.
  auto* list = reaction.GetComponent<Position2DList>();
  WaveReactionUtils::ApplyDue(reaction, false, [&](const WaveData& d) {
    Character* character = CharacterOf(d);
    if (!character) return false;
    // Comes first so that a target kept inactive until its turn is switched on before its state is
    // replaced.
    character->gameObject().SetActive(true);
    CharacterStateUtils::ResetWithState<CharacterStateFallFromSky>(*character);
    // Read after the reset, so it is the position as the new state left it.
    if (list) list->positions.push_back(character->visiblePosition());
    return true;
  });
}

void Wave_SwimState::DescribeFields(engine::FieldSet<Wave_SwimState>& f) { f.Add("state", &Wave_SwimState::state); }

void Wave_SwimState::Sys::OnUpdateInstance(Wave_SwimState& reaction) {
  WaveReactionUtils::ApplyDue(reaction, false, [&](const WaveData& d) {
    engine::GameObject* target = d.targetObject.get();
    SwimCharacterState* swimmer = target ? target->GetComponent<SwimCharacterState>() : nullptr;
    if (!swimmer) return false;
    swimmer->targetState = reaction.state;
    return true;
  });
}

void Wave_Sing::Sys::OnUpdateInstance(Wave_Sing& reaction) {
  WaveReactionUtils::ApplyDue(reaction, false, [](const WaveData& d) {
    engine::GameObject* target = d.targetObject.get();
    Singer* singer = target ? target->GetComponent<Singer>() : nullptr;
    if (!singer) return false;
    singer->isSinging = true;
    // Rank 0 is the smallest delay, ties going to the first in target order. Other ranks clear the
    // flag, also on a singer that led an earlier wave.
    singer->showNote = d.idInWave == 0;
    return true;
  });
}

void Wave_MoveToScaledPosition::Sys::OnUpdateInstance(Wave_MoveToScaledPosition& reaction) {
  WaveReactionUtils::ApplyDue(reaction, true, [&](const WaveData& d) {
    Character* character = CharacterOf(d);
    if (!character) return false;
    auto intent = std::make_shared<CharacterIntent<MoveTargetAction>>();
    // Scales about the origin: visible position (4, -6) with scale 0.5 gives (2, -3). A negative
    // scale mirrors to the opposite side.
    intent->action.targetOffset = character->visiblePosition() * reaction.scale;
    character->intents().Do(intent);
    return true;
  });
}

template void engine::ComponentRegistry::Register<Wave_NewClap>();
template void SystemRegistry::Register<Wave_NewClap::Sys>(std::string_view);
template void engine::ComponentRegistry::Register<Wave_Falling>();
template void engine::ComponentRegistry::Register<Wave_Sing>();
template void engine::ComponentRegistry::Register<Wave_SwimState>();
template void SystemRegistry::Register<Wave_SwimState::Sys>(std::string_view);
template void engine::ComponentRegistry::Register<Wave_MoveToScaledPosition>();
template void SystemRegistry::Register<Wave_Falling::Sys>(std::string_view);
template void SystemRegistry::Register<Wave_Sing::Sys>(std::string_view);
template void SystemRegistry::Register<Wave_MoveToScaledPosition::Sys>(std::string_view);

}  // namespace kestrune
