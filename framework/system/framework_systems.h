#pragma once

namespace kestrune {

class SystemRegistry;

// The framework's systems by their frame-order names, and its component types by file name.
void RegisterFrameworkSystems(SystemRegistry& registry);
void RegisterFrameworkComponents();

// The same, one folder at a time; each is defined in its folder's <folder>_systems.cpp, so the
// templates of a folder's types are instantiated in a unit of their own.
void RegisterFrameTickSystems(SystemRegistry& registry);
void RegisterFrameTickComponents();
void RegisterInstantiationSystems(SystemRegistry& registry);
void RegisterInstantiationComponents();
void RegisterLoggingComponents();
void RegisterPlatformSystems(SystemRegistry& registry);
void RegisterPlatformComponents();
void RegisterSettingsSystems(SystemRegistry& registry);
void RegisterSettingsComponents();
void RegisterSystemFolderSystems(SystemRegistry& registry);
void RegisterSystemFolderComponents();
void RegisterUIStatesSystems(SystemRegistry& registry);
void RegisterUIStatesComponents();

}  // namespace kestrune
