#pragma once

namespace kestrune {

class SystemRegistry;

// The systems of curves, line graphs, line simulations, fluids and input on lines, in
// frame-table order.
void RegisterLinesSystems(SystemRegistry& registry);
void RegisterLinesComponents();

}  // namespace kestrune
