#pragma once

namespace kestrune {

class SystemRegistry;

// The squeeze wall's systems, in frame-table order, and its component types.
void RegisterSqueezeSystems(SystemRegistry& registry);
void RegisterSqueezeComponents();

}  // namespace kestrune
