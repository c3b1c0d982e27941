#pragma once

namespace kestrune {

class SystemRegistry;

// The line lists' systems, in frame-table order.
void RegisterLinesBaseSystems(SystemRegistry& registry);
void RegisterLinesBaseComponents();

}  // namespace kestrune
