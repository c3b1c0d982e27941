#pragma once

namespace kestrune {

class SystemRegistry;

// The sideways normal physics of lines: its frame systems, its physics tick systems and the
// touch push, in frame-table order.
void RegisterLineSidewaysSystems(SystemRegistry& registry);
void RegisterLineSidewaysComponents();

}  // namespace kestrune
