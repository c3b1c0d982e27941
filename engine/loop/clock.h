#pragma once

#include <chrono>
#include <cstdint>

namespace kestrune::engine {

// Where the length of a frame comes from: the wall clock, or a fixed delta per frame for tests
// and the headless mode.
class FrameTimeSource {
 public:
  virtual ~FrameTimeSource() = default;
  // Real seconds since the previous call (the first call gives the time since construction).
  virtual double NextFrameDelta() = 0;
};

class RealTimeSource : public FrameTimeSource {
 public:
  RealTimeSource() : last_(std::chrono::steady_clock::now()) {}
  double NextFrameDelta() override;

 private:
  std::chrono::steady_clock::time_point last_;
};

class FakeTimeSource : public FrameTimeSource {
 public:
  explicit FakeTimeSource(double deltaPerFrame) : delta_(deltaPerFrame) {}
  double NextFrameDelta() override { return delta_; }
  void SetDelta(double delta) { delta_ = delta; }

 private:
  double delta_;
};

struct ClockState {
  double unscaledDelta = 0, scaledDelta = 0, timeScale = 1;
  double time = 0, unscaledTime = 0, realTime = 0;
  double fixedDelta = 0.02, fixedTime = 0, maximumDelta = 1.0 / 3.0;
  std::int64_t frameCount = 0;
  int captureFramerate = 0;
  bool inFixedStep = false;
};

// The one clock of the game. The loop advances it once per frame; the fixed-step phase moves
// fixedTime in steps of fixedDeltaTime behind it.
class Clock {
 public:
  // Seconds of the current frame, scaled by timeScale; inside the fixed-step phase the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDelta); }
  static float timeScale() { return static_cast<float>(s_.timeScale); }
  // How fast game time runs against real time (user-interface states pause the game with 0).
  // A negative scale counts as 0; one that is not finite throws.
  static void SetTimeScale(float scale);
  // Game time: the sum of scaled deltas (the fixed time inside the fixed-step phase).
  static float time();
  static double timeAsDouble() { return s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  // Real seconds since start-up, also when the frame's delta is fixed by a capture frame rate.
  static float realtimeSinceStartup() { return static_cast<float>(s_.realTime); }
  static std::int64_t frameCount() { return s_.frameCount; }
  // Frames begun since the process started (or since a test's Reset). Unlike frameCount it goes
  // on across the reload of build index 0 (Restart): what follows the process's run, such as a
  // scripted input, does not go back to its start with the game.
  static std::int64_t framesSinceLaunch() { return framesSinceLaunch_; }
  static float fixedDeltaTime() { return static_cast<float>(s_.fixedDelta); }
  static void SetFixedDeltaTime(float step) { s_.fixedDelta = step; }
  static float fixedTime() { return static_cast<float>(s_.fixedTime); }
  static double fixedTimeAsDouble() { return s_.fixedTime; }
  static bool inFixedTimeStep() { return s_.inFixedStep; }
  // With a capture frame rate above 0 every frame lasts exactly 1 / rate seconds of game time.
  static int captureFramerate() { return s_.captureFramerate; }
  static void SetCaptureFramerate(int rate) { s_.captureFramerate = rate < 0 ? 0 : rate; }
  // A frame never counts for more than this many seconds (a stalled frame is not made up).
  static float maximumDeltaTime() { return static_cast<float>(s_.maximumDelta); }

  // The loop's side: start a frame with the real seconds it took, and step the fixed time.
  static void BeginFrame(double realDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void SkipFixedTimeTo(double time) { s_.fixedTime = time; }
  // Everything as at launch, framesSinceLaunch included (tests between cases).
  static void Reset();
  // As Reset, but framesSinceLaunch goes on: the reload of build index 0 restarts the game, not
  // the process.
  static void Restart();

 private:
  using State = ClockState;
  static inline State s_{};
  static inline std::int64_t framesSinceLaunch_ = 0;
};

}  // namespace kestrune::engine
