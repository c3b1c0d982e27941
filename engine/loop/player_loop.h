#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrune::engine {

class FrameTimeSource;

// One entry of the player loop: a type tag, an update function, and sub-entries. The top level
// lists the phases of a frame in order; each phase runs its sub-entries in order.
struct PlayerLoopSystem {
  std::string type;
  std::function<void()> updateDelegate;
  std::vector<PlayerLoopSystem> subSystemList;
};

// Type tags of the phases and of the engine's own entries.
namespace PlayerLoopPhase {
inline constexpr const char* kInitialization = "Initialization";
inline constexpr const char* kFixedUpdate = "FixedUpdate";
inline constexpr const char* kUpdate = "Update";
inline constexpr const char* kPreLateUpdate = "PreLateUpdate";
inline constexpr const char* kPostLateUpdate = "PostLateUpdate";
}  // namespace PlayerLoopPhase

namespace PlayerLoop {
// The engine's loop, before anything was inserted:
//   Initialization: clock, a step of the pending scene loads and unloads
//   FixedUpdate (run as often as game time needs): behaviours' fixed update, physics auto-step
//   Update: pending Start calls, behaviours' update (the frame phase), resumable sequences
//   PreLateUpdate: behaviours' late update (the user interface's scroll views move their content),
//     particle systems
//   PostLateUpdate: drawing, end of frame (deferred destruction, a load replacing every scene)
PlayerLoopSystem GetDefaultPlayerLoop();
PlayerLoopSystem GetCurrentPlayerLoop();
void SetPlayerLoop(PlayerLoopSystem loop);

// Runs one frame with the given real seconds: advances the clock, then every phase.
void RunFrame(double realDelta);
// Fixed steps per frame at most; game time beyond that is dropped so a slow frame can't
// snowball into ever more catch-up steps.
inline constexpr int kMaxFixedStepsPerFrame = 8;
int fixedStepsLastFrame();

// The drawing hook of the PostLateUpdate phase (the window sets it; headless leaves it empty).
void SetRenderHook(std::function<void()> hook);
// What moves the particle systems after the late updates, with the frame's delta time (the
// render layer sets it when its first particle system is enabled).
void SetParticleHook(void (*simulate)(float dt));
}  // namespace PlayerLoop

}  // namespace kestrune::engine
