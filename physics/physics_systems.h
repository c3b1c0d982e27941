#pragma once

namespace kestrune {

class SystemRegistry;

void RegisterPhysicsSystems(SystemRegistry& registry);
void RegisterPhysicsComponents();

}  // namespace kestrune
