#pragma once

namespace kestrune {

class SystemRegistry;

// The gameplay conditions, their filters, groups and consumers, and the action counter, by
// their frame-order names.
void RegisterConditionsSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterConditionsComponents();

}  // namespace kestrune
