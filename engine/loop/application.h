#pragma once

#include <string>

namespace kestrune::engine {

// What the platform tells the running application: focus gained or lost, paused or resumed.
namespace Application {
// Coming back (focus gained, resumed) re-reads the stored preferences first, since they may
// have changed while the application was away; then every running scene hears of it.
void SetFocus(bool hasFocus);
void SetPaused(bool paused);
// Asks the application to end: the main loop stops after the frame that asked.
void Quit();
// Asks the application to end because the game can't go on (a base scene that failed): the
// main loop stops after this frame and the process ends with status 1, a window run showing the
// message first. The caller logs the message.
void QuitWithError(std::string message);
bool quitRequested();
// 0, or 1 once QuitWithError was asked; the message it was given (empty without one).
int exitStatus();
const std::string& errorMessage();
// Forgets a request and its error (tests).
void ResetQuit();
}  // namespace Application

}  // namespace kestrune::engine
