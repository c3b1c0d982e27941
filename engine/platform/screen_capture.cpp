/*
 * Passes screenshot paths from the code that asks to the owner of the screen, oldest first. The
 * owner has to announce the screen with SetScreenAvailable before requests are accepted;
 * withdrawing it discards those still waiting, but keeps the failure count.
 */
#include "engine/platform/screen_capture.h"

#include <deque>

#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
struct CaptureState {
  bool available = false;
  std::deque<std::string> pending;
  int failures = 0;
};
CaptureState& State() {
  // Built on the first call, so it is ready whichever function runs first.
  static CaptureState state;
  return state;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
  if (!State().available) {
    Log::Warning("No screen to capture into " + path);
    return;
  }
  State().pending.push_back(path);
}

void ScreenCapture::SetScreenAvailable(bool available) {
  State().available = available;
  if (!available) State().pending.clear();
}

bool ScreenCapture::screenAvailable() { return State().available; }

bool ScreenCapture::TakePending(std::string& path) {
  auto& pending = State().pending;
  if (pending.empty()) return false;
  path = std::move(pending.front());
  pending.pop_front();
  return true;
}

void ScreenCapture::CountFailure() { ++State().failures; }
int ScreenCapture::failureCount() { return State().failures; }

}  // namespace kestrune::engine
