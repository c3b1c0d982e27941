#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <dlfcn.h>
#include <link.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stdexcept>
#include <vector>

#include "engine/core/scene.h"
#include "engine/loop/application.h"
#include "engine/input/keyboard.h"
#include "engine/platform/cursor.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/gl_context.h"

namespace kestrune::engine {

namespace {
KeyCode ToKeyCode(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// SDL unloads the GL driver libraries when video shuts down, while the drivers still hold memory
// from their globals; that memory then reads as leaked, and the next window loads them all again.
// Keeping every library loaded by then in memory for the rest of the process avoids both.
void KeepGlDriversLoaded() {
  static bool done = false;
  if (done) return;
  done = true;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

void StoreScreenSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  Device::info().screenWidth = w;
  Device::info().screenHeight = h;
}
}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Impl() {
    ScreenCapture::SetScreenAvailable(false);
    GlContext::SetCurrent(false);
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
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // sprite masks
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) throw std::runtime_error(fmt::format("Can't open a window: {}", SDL_GetError()));
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) throw std::runtime_error(fmt::format("Can't create an OpenGL context: {}", SDL_GetError()));
  SDL_GL_SetSwapInterval(1);
  KeepGlDriversLoaded();
  GlContext::SetCurrent(true);
  ScreenCapture::SetScreenAvailable(true);
  StoreScreenSize(impl->window);
  Cursor::Apply();  // a choice made before the window opened
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PollEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        Device::info().screenWidth = Device::info().screenHeight = 0;
        Application::SetPaused(true);
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        StoreScreenSize(impl_->window);
        Application::SetPaused(false);
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) StoreScreenSize(impl_->window);
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat) Keyboard::Press(ToKeyCode(event.key.keysym.sym));
    if (event.type == SDL_KEYUP) Keyboard::Release(ToKeyCode(event.key.keysym.sym));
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

void Window::Present() {
  std::string path;
  while (ScreenCapture::TakePending(path)) SaveFramebufferPng(path);
  SDL_GL_SwapWindow(impl_->window);
}

bool Window::SaveFramebufferPng(const std::string& path) const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  if (w <= 0 || h <= 0) {
    Log::Error("Can't capture a screen of size 0 into " + path);
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<unsigned char> pixels(row * static_cast<std::size_t>(h));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up, image rows top-down.
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.data() + row * static_cast<std::size_t>(h - 1 - y), row, flipped.data() + row * y);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, static_cast<int>(row), SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error(fmt::format("Can't capture the screen: {}", SDL_GetError()));
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) Log::Error(fmt::format("Can't write the screenshot {}: {}", path, IMG_GetError()));
  return saved;
}

void Window::FillDeviceInfo(DeviceInfo& info) const {
  SDL_GL_GetDrawableSize(impl_->window, &info.screenWidth, &info.screenHeight);
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  float ddpi = 0;
  // A display that can't tell its dpi leaves 0, which the game replaces by its default.
  info.dpi = display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 ? ddpi : 0;
  SDL_DisplayMode mode{};
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    info.refreshRate = mode.refresh_rate;
  info.systemMemoryMB = SDL_GetSystemRAM();
}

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
