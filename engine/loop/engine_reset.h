#pragma once

namespace kestrune::engine {

// Brings the engine back to its state at start-up, for tests between cases: sequences stopped,
// every scene unloaded, marked objects destroyed and freed, cached assets dropped, and the
// player loop, clock and device at their defaults.
void ResetEngine();

}  // namespace kestrune::engine
