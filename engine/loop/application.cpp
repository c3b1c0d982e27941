#include "engine/loop/application.h"

#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"

namespace kestrune::engine {

void Application::SetFocus(bool hasFocus) {
  if (hasFocus) Preferences::ReloadIfOpen();
  SceneManager::SendApplicationFocus(hasFocus);
}

void Application::SetPaused(bool paused) {
  if (!paused) Preferences::ReloadIfOpen();
  SceneManager::SendApplicationPause(paused);
}

}  // namespace kestrune::engine
