#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrune::engine {

// Where a reset hook's library stands in the library stack, bottom to top (the engine's own
// libraries at and below the loop reset in engine_reset.cpp and take no hooks).
enum class ResetLevel : std::uint8_t {
  EngineInput,
  EnginePhysics,
  EngineAudio,
  EngineRender,
  EngineUi,
  Framework,
  GeometryMath,
  SharedPieces,  // the small pieces of the higher subsystems that lower ones use
  GeometryComponents,
  InputAnimationSound,
  Characters,
  Forces,
  Lines,
  Mechanics,
  SceneFlow,
  UserInterface,
  App,
};

// The resets of the statics that outlive a scene in the libraries above the engine's loop, so
// that the engine clears them without including those libraries. Each library adds its hooks in
// its registration function; engine::ResetEngine() and the reload of the bootstrap scene run
// them once every scene is gone, highest level first (within a level in the order added), and
// then reset the engine's own statics. docs/global_state.md lists every static and its reset.
namespace ResetHooks {

using ResetFn = void (*)();

struct Hook {
  std::string name;  // "<library>.<what it resets>", unique
  ResetLevel level;
  ResetFn reset;
};

// Adds a hook. Registration functions run again and again (each test registers), so adding a
// name that is there already replaces its level and function and keeps its place.
void Add(std::string name, ResetLevel level, ResetFn reset);

// Runs every hook, highest level first. A hook that throws is logged with its name and the
// rest still run.
void RunAll();

// The hooks in the order RunAll runs them.
std::vector<Hook> hooks();

}  // namespace ResetHooks

}  // namespace kestrune::engine
