#pragma once

namespace kestrune::engine {

// The user-interface component types, for scene files.
void RegisterUiComponents();

}  // namespace kestrune::engine
