#include "engine/input/sdl_input_device.h"

#include <SDL.h>
#include <algorithm>

#include "engine/loop/clock.h"
#include "engine/platform/device.h"

namespace kestrune::engine {

namespace {
// Mouse fingers get ids above any the touch screen hands out, so the two never meet.
constexpr int kMouseFingerBase = 1000;

glm::vec2 ScreenSize() {
  const DeviceInfo& info = Device::info();
  return {static_cast<float>(info.screenWidth), static_cast<float>(info.screenHeight)};
}

// SDL gives window points from the top-left; the game's screen pixels run from the bottom-left
// of the drawable, which differs from the window size on high-dpi displays.
glm::vec2 WindowToScreen(float x, float y) {
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetMouseFocus()) SDL_GetWindowSize(window, &w, &h);
  const glm::vec2 screen = ScreenSize();
  if (w <= 0 || h <= 0) return {x, screen.y - y};
  return {x * screen.x / static_cast<float>(w), screen.y - y * screen.y / static_cast<float>(h)};
}
}  // namespace

SdlInputDevice::SdlInputDevice() { SDL_AddEventWatch(&Watch, this); }

SdlInputDevice::~SdlInputDevice() { SDL_DelEventWatch(&Watch, this); }

int SdlInputDevice::Watch(void* self, SDL_Event* event) {
  auto& device = *static_cast<SdlInputDevice*>(self);
  const glm::vec2 screen = ScreenSize();
  switch (event->type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto kind = event->type == SDL_FINGERDOWN   ? FingerEvent::Kind::Down
                        : event->type == SDL_FINGERUP ? FingerEvent::Kind::Up
                                                      : FingerEvent::Kind::Move;
      // Touch coordinates are 0..1 of the window, from the top-left.
      const glm::vec2 position{event->tfinger.x * screen.x, (1.0f - event->tfinger.y) * screen.y};
      const std::lock_guard lock(device.pendingMutex_);
      device.pending_.push_back({kind, static_cast<long long>(event->tfinger.fingerId), position});
      break;
    }
    case SDL_MOUSEWHEEL: {
      const float flip = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      const std::lock_guard lock(device.pendingMutex_);
      device.pendingWheel_ += glm::vec2(static_cast<float>(event->wheel.x), static_cast<float>(event->wheel.y)) * flip;
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
      // SDL also turns touches into mouse events; only a real mouse makes the mouse present.
      if (event->motion.which != SDL_TOUCH_MOUSEID) device.realMouseSeen_ = true;
      break;
    default:
      break;
  }
  return 0;
}

void SdlInputDevice::Refresh() {
  if (frame_ == Clock::frameCount()) return;
  frame_ = Clock::frameCount();
  // Fingers listed as ended in the last frame are gone now.
  for (std::size_t i = screenTouches_.size(); i-- > 0;)
    if (screenTouches_[i].phase == TouchPhase::Ended) {
      screenTouches_.erase(screenTouches_.begin() + static_cast<std::ptrdiff_t>(i));
      fingerKeys_.erase(fingerKeys_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  for (Touch& t : screenTouches_) t.phase = TouchPhase::Stationary;
  {
    const std::lock_guard lock(pendingMutex_);
    taken_.swap(pending_);
    wheel_ = pendingWheel_;
    pendingWheel_ = glm::vec2(0.0f);
  }
  for (const FingerEvent& e : taken_) {
    const auto at = std::find(fingerKeys_.begin(), fingerKeys_.end(), e.finger);
    if (at == fingerKeys_.end()) {
      if (e.kind == FingerEvent::Kind::Up) continue;
      // The lowest id no current finger holds, as phones number their fingers.
      int id = 0;
      while (std::any_of(screenTouches_.begin(), screenTouches_.end(), [&](const Touch& t) { return t.fingerId == id; })) ++id;
      screenTouches_.push_back({id, e.position, TouchPhase::Began});
      fingerKeys_.push_back(e.finger);
      continue;
    }
    Touch& t = screenTouches_[static_cast<std::size_t>(at - fingerKeys_.begin())];
    t.position = e.position;
    if (e.kind == FingerEvent::Kind::Up)
      t.phase = TouchPhase::Ended;
    else if (t.phase != TouchPhase::Began)
      t.phase = TouchPhase::Moved;
  }
  taken_.clear();

  int x = 0, y = 0;
  buttons_ = SDL_GetMouseState(&x, &y);
  mouse_ = WindowToScreen(static_cast<float>(x), static_cast<float>(y));
  mouseFingers_.Update((SDL_GetModState() & KMOD_CTRL) != 0, mouse_, (buttons_ & SDL_BUTTON_LMASK) != 0);

  touches_ = screenTouches_;
  for (Touch t : mouseFingers_.touches()) {
    t.fingerId += kMouseFingerBase;
    touches_.push_back(t);
  }
}

glm::vec2 SdlInputDevice::mouseScrollDelta() {
  Refresh();
  return wheel_;
}

bool SdlInputDevice::touchSupported() {
  Refresh();
  return mouseFingers_.active() || SDL_GetNumTouchDevices() > 0;
}

bool SdlInputDevice::mousePresent() {
  Refresh();
  if (mouseFingers_.active()) return false;
  return realMouseSeen_ || SDL_GetNumTouchDevices() == 0;
}

glm::vec2 SdlInputDevice::mousePosition() {
  Refresh();
  return mouse_;
}

bool SdlInputDevice::GetMouseButton(int button) {
  Refresh();
  if (mouseFingers_.active()) return false;  // the button is a finger meanwhile
  if (button < 0 || button > 2) return false;
  static constexpr unsigned kMasks[] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  return (buttons_ & kMasks[button]) != 0;
}

std::span<const Touch> SdlInputDevice::touches() {
  Refresh();
  return touches_;
}

}  // namespace kestrune::engine
