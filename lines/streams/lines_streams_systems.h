/*
 * Declares the two entry points that register the stream scenes' systems and components.
 */
#pragma once

namespace kestrune {

class SystemRegistry;

void RegisterLinesStreamsSystems(SystemRegistry& registry);
void RegisterLinesStreamsComponents();

}  // namespace kestrune
