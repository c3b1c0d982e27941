#pragma once

namespace kestrune {

class SystemRegistry;

// The scene scripts: their system by frame-order name, their component types.
void RegisterScriptsSystems(SystemRegistry& registry);
void RegisterScriptsComponents();

}  // namespace kestrune
