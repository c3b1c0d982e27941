#pragma once

namespace kestrune::engine {

class Scene;

// Brings the engine back to its state at start-up, for tests between cases: the scene state is
// cleared as for a reload of the bootstrap scene (ClearSceneState), and then the process-wide
// settings the scenes don't own are put back too: the clock's frames since launch, the device
// facts, the layer names, analytics the local time, the cursor, the web-link opener and a quit
// request.
void ResetEngine();

// Everything a running game leaves behind once its scenes are gone, put back to its state at
// start-up: sequences stopped and tweens dropped, every scene unloaded and its marked objects
// destroyed and freed, then the reset hooks of the libraries above (ResetHooks, highest first),
// then cached assets, the player loop, the clock (but for its frames since launch), the debug
// lines and the shared random source.
// What stays is what belongs to the process: the window and audio device, the input device, the
// device facts, the preference store, the asset folder and the build list. docs/global_state.md
// lists each static. It destroys the game's system pool with the bootstrap scene, so it runs
// outside the frame's systems and sequences (between frames, or where a queued load is carried
// out).
void ClearSceneState();

// The reload of build index 0 (the bootstrap scene): ClearSceneState, then the scene file at
// position 0 of the build list loaded and started, so the game starts as it did at launch.
// Throws std::runtime_error when no build list is set; a bad file throws as SceneFile::Load
// does, with nothing loaded.
Scene& LoadBootScene();

}  // namespace kestrune::engine
