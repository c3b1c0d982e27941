#pragma once

namespace kestrune::engine {

// What the platform tells the running application: focus gained or lost, paused or resumed.
namespace Application {
// Coming back (focus gained, resumed) re-reads the stored preferences first, since they may
// have changed while the application was away; then every running scene hears of it.
void SetFocus(bool hasFocus);
void SetPaused(bool paused);
// Asks the application to end: the main loop stops after the frame that asked.
void Quit();
bool quitRequested();
// Forgets a request (tests).
void ResetQuit();
}  // namespace Application

}  // namespace kestrune::engine
