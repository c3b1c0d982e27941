#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <link.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scenes/scene.h"
#include "engine/loop/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/cursor.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/process_threads.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/gl_context.h"

namespace kestrune::engine {

namespace {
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

// PNG bytes in memory, so that the file is written (and every write checked) in one place;
// empty when the encoder fails.
std::string EncodePng(SDL_Surface* surface) {
  std::string bytes;
  SDL_RWops* out = SDL_AllocRW();
  if (!out) return bytes;
  out->type = SDL_RWOPS_UNKNOWN;
  out->hidden.unknown.data1 = &bytes;
  out->size = [](SDL_RWops* rw) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    // Only "where am I" is answered: the writer appends.
    const auto end = static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    try {
      static_cast<std::string*>(rw->hidden.unknown.data1)
          ->append(static_cast<const char*>(data), size * count);
      return count;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  if (IMG_SavePNG_RW(surface, out, /*freedst=*/1) != 0) bytes.clear();
  return bytes;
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
  EventHook eventHook = nullptr;
  std::vector<pid_t> driverThreads;  // started while the window and its context were made
  ~Impl() {
    ScreenCapture::SetScreenAvailable(false);
    GlContext::SetCurrent(false);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Once video is shut down the GL driver has joined its threads (llvmpipe's drawing, shader and
    // cache threads), but on a busy machine a joined thread can still be in the kernel's exit
    // when the process goes on to end; LeakSanitizer's check at exit stops every thread it
    // lists. Waiting until they are wholly gone ends a run the same way under any load. While
    // another user holds video the threads live on, idle.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) ProcessThreads::WaitUntilGone(driverThreads, std::chrono::seconds(10));
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(fmt::format("SDL video: {}", SDL_GetError()));
  auto impl = std::make_unique<Impl>();
  const std::vector<pid_t> threadsBefore = ProcessThreads::Ids();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // sprite masks
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) throw std::runtime_error(fmt::format("Can't open a window: {}", SDL_GetError()));
  impl->context = SDL_GL_CreateContext(impl->window);
  for (pid_t id : ProcessThreads::Ids())
    if (std::find(threadsBefore.begin(), threadsBefore.end(), id) == threadsBefore.end())
      impl->driverThreads.push_back(id);
  if (!impl->context) throw std::runtime_error(fmt::format("Can't create an OpenGL context: {}", SDL_GetError()));
  SDL_GL_SetSwapInterval(1);
  KeepGlDriversLoaded();
  GlContext::SetCurrent(true);
  ScreenCapture::SetScreenAvailable(true);
  StoreScreenSize(impl->window);
  Cursor::Apply();  // a choice made before the window opened
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::SetEventHook(EventHook hook) { impl_->eventHook = hook; }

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
    if (impl_->eventHook) impl_->eventHook(event);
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
  while (ScreenCapture::TakePending(path))
    if (!SaveFramebufferPng(path)) ScreenCapture::CountFailure();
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
  const std::string png = EncodePng(surface);
  SDL_FreeSurface(surface);
  if (png.empty()) {
    Log::Error(fmt::format("Can't encode the screenshot {}: {}", path, IMG_GetError()));
    return false;
  }
  try {
    AtomicFile::Write(path, png, 0666);
  } catch (const AtomicFileError& e) {
    Log::Error(fmt::format("Screenshot not saved: {}", e.what()));
    return false;
  }
  return true;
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
