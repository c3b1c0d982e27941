#pragma once

namespace kestrune {

class SystemRegistry;

// The width and offset modifiers of lines and the line end set-up node, in frame-table order.
void RegisterLineShapeSystems(SystemRegistry& registry);
void RegisterLineShapeComponents();

}  // namespace kestrune
