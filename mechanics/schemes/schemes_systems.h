#pragma once

namespace kestrune {

class SystemRegistry;

// The schemes all run in the one input scheme system; this registers the systems that go with them.
void RegisterSchemesSystems(SystemRegistry& registry);
// Registers the game's input scheme types with the scene loader.
void RegisterSchemesComponents();

}  // namespace kestrune
