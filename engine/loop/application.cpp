/*
 * Passes focus and pause changes to the scenes and holds one quit request for the whole process.
 * Asking to quit only sets fields, which stay until ResetQuit.
 */
#include "engine/loop/application.h"

#include "engine/core/scenes/scene.h"
#include "engine/platform/preference_store.h"

namespace kestrune::engine {

namespace {
struct QuitState {
  bool requested = false;
  int status = 0;
  std::string message;
};
QuitState& QuitRequest() {
  // Never deleted, so it can still be read while static objects are destroyed at exit.
  static auto& quit = *new QuitState;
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

// Leaves status and message alone, so a Quit after QuitWithError keeps exit status 1.
void Application::Quit() { QuitRequest().requested = true; }

void Application::QuitWithError(std::string message) {
  QuitState& quit = QuitRequest();
  quit.requested = true;
  quit.status = 1;
  // The first failure is the cause; later ones follow from it.
  if (quit.message.empty()) quit.message = std::move(message);
}

bool Application::quitRequested() { return QuitRequest().requested; }
int Application::exitStatus() { return QuitRequest().status; }
const std::string& Application::errorMessage() { return QuitRequest().message; }
void Application::ResetQuit() { QuitRequest() = {}; }

}  // namespace kestrune::engine
