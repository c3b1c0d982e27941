/*
 * Declares separate registration calls for the sound systems and their components.
 */
#pragma once

namespace kestrune {

class SystemRegistry;

void RegisterLinesSoundSystems(SystemRegistry& registry);
void RegisterLinesSoundComponents();

}  // namespace kestrune
