#include "engine/loop/application.h"

#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"

namespace kestrune::engine {

namespace {
bool& QuitFlag() {
  static bool quit = false;
  return quit;
}
}  // namespace

void Application::SetFocus(bool hasFocus) {
  if (hasFocus) Preferences::ReloadIfOpen();
  SceneManager::SendApplicationFocus(hasFocus);
}

void Application::SetPaused(bool paused) {
  if (!paused) Preferences::ReloadIfOpen();
  SceneManager::SendApplicationPause(paused);
}

void Application::Quit() { QuitFlag() = true; }
bool Application::quitRequested() { return QuitFlag(); }
void Application::ResetQuit() { QuitFlag() = false; }

}  // namespace kestrune::engine
