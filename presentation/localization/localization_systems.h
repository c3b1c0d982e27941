#pragma once

namespace kestrune {

class SystemRegistry;

// The language systems by their frame-order names.
void RegisterLocalizationSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterLocalizationComponents();

}  // namespace kestrune
