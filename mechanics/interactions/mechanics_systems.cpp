#include "mechanics/interactions/mechanics_systems.h"

#include "characters/entity/character_manager.h"
#include "characters/spawning/character_kind_initialisers.h"
#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/character_parts/cluster_member.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "mechanics/interactions/clapping/new_clap.h"
#include "mechanics/interactions/farter.h"
#include "mechanics/interactions/mechanics_spawn_utils.h"
#include "mechanics/interactions/singing/force_buffer_reset_force_of_not_singing.h"
#include "mechanics/interactions/singing/sing_count_to_int.h"
#include "mechanics/interactions/singing/sing_reset_after_delay.h"
#include "mechanics/interactions/singing/sing_sequence.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "mechanics/interactions/waves/action_create_wave.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "mechanics/interactions/waves/wave_reactions.h"

namespace kestrune {

// The mechanics' systems in frame-table order; the character kinds they bring get their
// initialisers here.
void RegisterMechanicsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(SingCountToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(NewClap::Sys));
  registry.Register(KESTRUNE_SYSTEM(ChildrenToClusterCollection::Sys));
  registry.Register(KESTRUNE_SYSTEM(SingToClusterMemberEnabled::Sys));
  registry.Register(KESTRUNE_SYSTEM(GenerateClustersSystem));
  registry.Register(KESTRUNE_SYSTEM(Action_CreateWave::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_NewClap::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_Falling::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_Sing::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_MoveToScaledPosition::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHoleInputAutoRelease::ResetFastLerpSys));
  registry.Register(KESTRUNE_SYSTEM(SingResetAfterDelay::Sys));
  registry.Register(KESTRUNE_SYSTEM(Farter::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(Singer::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(NewClapAudio::Sys));
  registry.Register(KESTRUNE_SYSTEM(Singer::LateUpdateSys));
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHole::PhysicsSys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferResetForceOfNotSinging::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHole::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(Farter::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(Singer::ReactiveSys));

  using T = CharacterRepresentationType;
  CharacterKindInitialisers::Set(T::FallingInHole, &CharacterFallingInHoleSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Clap, &CharacterClapSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Dive, &CharacterDiveSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Swim, &CharacterSwimSpawnUtils::Init);
}

void RegisterMechanicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Farter>();
  ComponentRegistry::Register<Singer>();
  ComponentRegistry::Register<SingSequenceState>();
  ComponentRegistry::Register<SingResetAfterDelay>();
  ComponentRegistry::Register<SingCountToInt>();
  ComponentRegistry::Register<ClusterCollection>();
  ComponentRegistry::Register<ClusterSettings>();
  ComponentRegistry::Register<ChildrenToClusterCollection>();
  ComponentRegistry::Register<SingToClusterMemberEnabled>();
  ComponentRegistry::Register<ForceBufferResetForceOfNotSinging>();
  ComponentRegistry::Register<WaveComponent>();
  ComponentRegistry::Register<WaveObjectList>();
  ComponentRegistry::Register<WaveDelayFromPoint>();
  ComponentRegistry::Register<WaveDelayChainReaction>();
  ComponentRegistry::Register<WaveDelayLinear>();
  ComponentRegistry::Register<WaveDelayImmediateInteractionDistance>();
  ComponentRegistry::Register<WaveDelayRandomize>();
  ComponentRegistry::Register<WaveDelayInverter>();
  ComponentRegistry::Register<Wave_Falling>();
  ComponentRegistry::Register<Wave_Sing>();
  ComponentRegistry::Register<Wave_MoveToScaledPosition>();
  ComponentRegistry::Register<Action_CreateWave>();
  ComponentRegistry::Register<Wave_NewClap>();
  ComponentRegistry::Register<NewClap>();
  ComponentRegistry::Register<NewClapAudio>();
  ComponentRegistry::Register<CharacterSpawnSetting_StartClapping>();
  ComponentRegistry::Register<TalkingObject>();
  ComponentRegistry::Register<ClusterMember>();
  ComponentRegistry::Register<CharacterFallingInHole>();
  ComponentRegistry::Register<CharacterFallingInHoleInputSwitch>();
  ComponentRegistry::Register<CharacterFallingInHoleInputAutoRelease>();
}

}  // namespace kestrune
