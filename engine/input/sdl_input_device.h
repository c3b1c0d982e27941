#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/input/input_device.h"
#include "engine/input/mouse_fingers.h"

union SDL_Event;

namespace kestrune::engine {

// The mouse, touch screen and keyboard through SDL2. Mouse and touch events are watched as SDL
// queues them (the window drains the queue), so this needs no hook in the window's loop; keys
// come from the Keyboard, which the window feeds. Holding Ctrl turns the mouse into extra
// fingers (MouseFingers); meanwhile the device reads as a touch screen without a mouse.
class SdlInputDevice : public InputDevice {
 public:
  SdlInputDevice();
  ~SdlInputDevice() override;
  SdlInputDevice(const SdlInputDevice&) = delete;
  SdlInputDevice& operator=(const SdlInputDevice&) = delete;

  bool touchSupported() override;
  bool mousePresent() override;
  glm::vec2 mousePosition() override;
  bool GetMouseButton(int button) override;
  std::span<const Touch> touches() override;
  bool GetKeyDown(KeyCode key) override { return Keyboard::GetKeyDown(key); }
  bool anyKeyDown() override { return Keyboard::anyKeyDown(); }
  glm::vec2 mouseScrollDelta() override;

 private:
  struct FingerEvent {
    enum class Kind { Down, Move, Up } kind;
    long long finger;
    glm::vec2 position;
  };
  static int Watch(void* self, SDL_Event* event);
  void Refresh();

  std::int64_t frame_ = -1;
  // SDL may queue events from another thread than the frame's (touch screens on some systems).
  std::mutex pendingMutex_;
  std::vector<FingerEvent> pending_;  // since the last refresh
  std::vector<FingerEvent> taken_;    // the pending events being applied
  glm::vec2 pendingWheel_{0.0f};      // wheel steps since the last refresh, under pendingMutex_
  glm::vec2 wheel_{0.0f};             // wheel steps of this frame
  std::vector<Touch> screenTouches_;  // of the touch screen
  std::vector<long long> fingerKeys_;  // SDL's finger id of each screen touch
  std::vector<Touch> touches_;        // screen touches and mouse fingers of this frame
  MouseFingers mouseFingers_;
  glm::vec2 mouse_{0.0f};
  unsigned buttons_ = 0;
  int nextFingerId_ = 0;
  std::atomic<bool> realMouseSeen_ = false;
};

}  // namespace kestrune::engine
