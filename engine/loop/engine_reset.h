#pragma once

namespace kestrune::engine {

// Brings the engine back to its state at start-up, for tests between cases: sequences stopped,
// pending scene loads dropped, every scene unloaded, marked objects destroyed and freed, cached
// assets dropped, and the player loop, clock, debug lines, device, layers, analytics, local
// time, cursor and web-link opener at their defaults.
// The physics world and the keyboard, in the libraries above, have resets of their own.
void ResetEngine();

}  // namespace kestrune::engine
