#pragma once

#include <memory>
#include <string>

namespace kestrune::engine {

// The game's window with an OpenGL context. Each frame: PollEvents hands the window's events
// to the engine (focus changes, closing), then Present shows what was drawn.
class Window {
 public:
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
  ~Window();

  // False once the window was closed.
  bool PollEvents();
  void Clear(float r, float g, float b);
  void Present();
  int width() const;
  int height() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kestrune::engine
