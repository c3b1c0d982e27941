/*
 * Enters the systems of the stream scenes in a SystemRegistry and their component types in the
 * engine's component registry. The two lists are kept by hand and separately, so a new component
 * with a system of its own needs a line in both functions. The Register calls rely on explicit
 * instantiations such as those at the end of turning_stream_state.cpp.
 */
#include "lines/streams/lines_streams_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/streams/force_buffer_force_stream.h"
#include "lines/streams/input_stream_change_dir.h"
#include "lines/streams/spawn_character_on_stream.h"
#include "lines/streams/turning_stream_state.h"

namespace kestrune {

void RegisterLinesStreamsSystems(SystemRegistry& registry) {
  // UpdateSystems 126, 232 and 275.
  registry.Register(KESTRUNE_SYSTEM(SpawnCharacterOnStream::Sys));
  registry.Register(KESTRUNE_SYSTEM(AngleFromStreamDir::Sys));
  registry.Register(KESTRUNE_SYSTEM(TurningStreamState::UpdateStateSystem));
  // PhysicsSystems 27 and 51.
  registry.Register(KESTRUNE_SYSTEM(SetStreamForceFadeDistFromGroupDistance::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_Stream::Sys));
}

// The two stream input schemes run in the one input scheme system; only their components are registered.
void RegisterLinesStreamsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // AngleFromStreamDir and TurningStreamState appear here as well as above: this list takes the
  // component, the other its system.
  ComponentRegistry::Register<ForceBufferForce_Stream>();
  ComponentRegistry::Register<SetStreamForceFadeDistFromGroupDistance>();
  ComponentRegistry::Register<SpawnCharacterOnStream>();
  ComponentRegistry::Register<Input_StreamChangeDir>();
  ComponentRegistry::Register<Input_StreamMigrate>();
  ComponentRegistry::Register<TurningStreamState>();
  ComponentRegistry::Register<AngleFromStreamDir>();
}

}  // namespace kestrune
