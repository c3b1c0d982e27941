#pragma once

namespace kestrune {

class SystemRegistry;

// The value sources and consumers, by their frame-order names.
void RegisterSourcesSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterSourcesComponents();

}  // namespace kestrune
