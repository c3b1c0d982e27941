#pragma once

#include <memory>
#include <string>

union SDL_Event;

namespace kestrune::engine {

struct DeviceInfo;

// The game's window with an OpenGL context. Each frame: PollEvents hands the window's events
// to the engine (focus changes, closing), then Present shows what was drawn.
class Window {
 public:
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
  ~Window();

  // Called by PollEvents with each event it takes, after the window's own handling; the input
  // layer's FeedKeyboard is one. Null (the default) calls nothing.
  using EventHook = void (*)(const SDL_Event& event);
  void SetEventHook(EventHook hook);
  // False once the window was closed. Each event goes to the event hook; size changes to the
  // device's screen size (0 x 0 while minimised).
  bool PollEvents();
  void Clear(float r, float g, float b);
  // Writes pending screen captures from the drawn frame, then shows it.
  void Present();
  // The display's facts as SDL reports them: drawable size, dpi, refresh rate, memory.
  void FillDeviceInfo(DeviceInfo& info) const;
  // Reads the drawn frame into a PNG file, written whole or not at all (AtomicFile::Write);
  // false (with an error logged) when that fails. Present counts such failures with
  // ScreenCapture::CountFailure.
  bool SaveFramebufferPng(const std::string& path) const;
  int width() const;
  int height() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kestrune::engine
