#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/scene.h"

namespace kestrune::engine {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(fmt::format("SDL video: {}", SDL_GetError()));
  auto impl = std::make_unique<Impl>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) throw std::runtime_error(fmt::format("Can't open a window: {}", SDL_GetError()));
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) throw std::runtime_error(fmt::format("Can't create an OpenGL context: {}", SDL_GetError()));
  SDL_GL_SetSwapInterval(1);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PollEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SceneManager::SendApplicationFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SceneManager::SendApplicationFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SceneManager::SendApplicationPause(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) SceneManager::SendApplicationPause(false);
    }
  }
  return open;
}

void Window::Clear(float r, float g, float b) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}

int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}

}  // namespace kestrune::engine
