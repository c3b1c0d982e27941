/*
 * Drives a frame as a walk over a tree of entries. RunFrame advances the clock, puts a waiting
 * loop in place, then runs the top-level phases in list order: the fixed phase as often as fixed
 * time needs to catch up with game time, the others once. The default tree calls the behaviours,
 * sequences, tweens and scene operations, and looks up the render and particle hooks in the shared
 * state when their entries run.
 */
#include "engine/loop/player_loop.h"

#include <fmt/format.h>
#include <exception>
#include <memory>

#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/object.h"
#include "engine/loop/behaviour.h"
#include "engine/loop/clock.h"
#include "engine/loop/scene_operations.h"
#include "engine/loop/sequence.h"
#include "engine/platform/log.h"
#include "engine/platform/tween.h"

namespace kestrune::engine {

namespace {
struct LoopState {
  // Built while State() is still constructing this object. That works because the hook lambdas
  // call State() when they run, not when the tree is made.
  PlayerLoopSystem current = PlayerLoop::GetDefaultPlayerLoop();
  // A loop set during a frame takes over at the start of the next one, so the running tree is
  // never changed under its own walk.
  std::unique_ptr<PlayerLoopSystem> pending;
  std::function<void()> render;
  void (*particles)(float) = nullptr;
  int fixedSteps = 0;
};
LoopState& State() {
  static auto& state = *new LoopState;
  return state;
}

// Depth first, an entry's own function before its sub-entries; one without a function only groups
// those below it.
void RunEntry(const PlayerLoopSystem& entry) {
  if (entry.updateDelegate) {
    LogOnThrow([&] { return entry.type; }, entry.updateDelegate);
  }
  for (const auto& sub : entry.subSystemList) RunEntry(sub);
}

void RunFixedPhase(const PlayerLoopSystem& phase) {
  int steps = 0;
  // With a step of 0.02, fixed time 0 and game time 0.05, steps run to 0.02 and 0.04, and the
  // remaining 0.01 waits for a later frame. The 1e-9 keeps rounding from putting off a step that
  // is just due.
  while (Clock::fixedTimeAsDouble() + Clock::fixedDeltaTime() <= Clock::timeAsDouble() + 1e-9) {
    // Reached only when a ninth step is due: from 0 to 0.3 s of game time, eight steps of 0.02
    // reach 0.16 and fixed time then jumps to 0.3.
    if (steps == PlayerLoop::kMaxFixedStepsPerFrame) {
      Clock::SkipFixedTimeTo(Clock::timeAsDouble());
      break;
    }
    Clock::BeginFixedStep();
    RunEntry(phase);
    Clock::EndFixedStep();
    ++steps;
  }
  State().fixedSteps = steps;
}
}  // namespace

PlayerLoopSystem PlayerLoop::GetDefaultPlayerLoop() {
  PlayerLoopSystem root{"PlayerLoop", nullptr, {}};
  root.subSystemList.push_back({PlayerLoopPhase::kInitialization,
                                nullptr,
                                {{"AsyncSceneOperations", [] { SceneOperations::Update(); }, {}}}});
  root.subSystemList.push_back({PlayerLoopPhase::kFixedUpdate,
                                nullptr,
                                {{"ScriptRunBehaviourFixedUpdate", [] { Behaviour::RunFixedUpdates(); }, {}},
                                 // The engine's automatic physics step; the game steps its world itself.
                                 {"Physics2DFixedUpdate", nullptr, {}}}});
  root.subSystemList.push_back({PlayerLoopPhase::kUpdate,
                                nullptr,
                                {{"ScriptRunBehaviourStart", [] { RunPendingStarts(); }, {}},
                                 {"ScriptRunBehaviourUpdate", [] { Behaviour::RunUpdates(); }, {}},
                                 {"ScriptRunDelayedDynamicFrameRate", [] { SequenceRunner::RunPhase(); }, {}},
                                 // Value tweens run on real time, so fades go on while the game is paused.
                                 {"TweenUpdate", [] { Tweens::Update(Clock::unscaledDeltaTime()); }, {}}}});
  root.subSystemList.push_back({PlayerLoopPhase::kPreLateUpdate,
                                nullptr,
                                {{"ScriptRunBehaviourLateUpdate", [] { Behaviour::RunLateUpdates(); }, {}},
                                 {"ParticleSystemUpdate",
                                  [] {
                                    if (State().particles) State().particles(Clock::deltaTime());
                                  },
                                  {}}}});
  root.subSystemList.push_back({PlayerLoopPhase::kPostLateUpdate,
                                nullptr,
                                {{"Render",
                                  [] {
                                    if (State().render) State().render();
                                  },
                                  {}},
                                 {"EndOfFrame",
                                  [] {
                                    // The graveyard is freed last, so that what the deferred
                                    // destroys and a replacing load leave there goes in this same
                                    // frame.
                                    ProcessDeferredDestroys();
                                    SceneOperations::EndOfFrame();
                                    FreeGraveyard();
                                  },
                                  {}}}});
  return root;
}

PlayerLoopSystem PlayerLoop::GetCurrentPlayerLoop() {
  // A waiting loop counts as the current one, so several get, change and set rounds within a frame
  // build on each other.
  return State().pending ? *State().pending : State().current;
}
void PlayerLoop::SetPlayerLoop(PlayerLoopSystem loop) {
  State().pending = std::make_unique<PlayerLoopSystem>(std::move(loop));
}
void PlayerLoop::SetRenderHook(std::function<void()> hook) { State().render = std::move(hook); }
void PlayerLoop::SetParticleHook(void (*simulate)(float)) { State().particles = simulate; }
int PlayerLoop::fixedStepsLastFrame() { return State().fixedSteps; }

void PlayerLoop::RunFrame(double realDelta) {
  Clock::BeginFrame(realDelta);
  auto& state = State();
  if (state.pending) {
    state.current = std::move(*state.pending);
    state.pending.reset();
  }
  const PlayerLoopSystem& loop = state.current;
  for (const auto& phase : loop.subSystemList) {
    // Phases are told apart by their tag's text, and only here at the top level: a "FixedUpdate"
    // entry nested deeper runs like any other, without repeated steps.
    if (phase.type == PlayerLoopPhase::kFixedUpdate)
      RunFixedPhase(phase);
    else
      RunEntry(phase);
  }
}

}  // namespace kestrune::engine
