#pragma once

union SDL_Event;

namespace kestrune::engine {

// Feeds the keyboard from a window's event: a key that goes down (not its repeats) is pressed,
// one that goes up is released; other events change nothing. The app hands it to the window.
void FeedKeyboard(const SDL_Event& event);

}  // namespace kestrune::engine
