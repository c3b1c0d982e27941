/*
 * Throws FastList's errors as std::out_of_range and turns elements into text for them. The
 * template DescribeElement picks a Describe overload, and its result goes to NotFound.
 */
#include "framework/collections/fast_list.h"

#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/objects/component.h"
#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"

namespace kestrune::FastListErrors {

void NegativeCount() { throw std::out_of_range("A list count can't be negative"); }

void IndexOutOfCount(int id, int count) {
  throw std::out_of_range(fmt::format("Index {} is out of range of a list of {}", id, count));
}

void IndexOutOfCapacity(int id, int capacity) {
  throw std::out_of_range(fmt::format("Index {} is out of range of a list with capacity {}", id, capacity));
}

void NotFound(const std::string& described) {
  throw std::out_of_range(fmt::format("Can't remove '{}', object is not found in list", described));
}

std::string Describe(const engine::Component* component) {
  if (!component) return "null";
  // A destroyed component can still be pointed at by a list, so this is checked before its name
  // and type are read.
  if (!component->alive()) return "null (destroyed)";
  return fmt::format("{} ({})", component->name(), component->type().name);
}

std::string Describe(const engine::GameObject* object) { return object ? object->name() : std::string("null"); }

// Separate overloads keep each type's own form: a bool prints as true or false, a char as its
// character, and 0.1f as 0.1, where widening to double would print 0.10000000149011612.
std::string Describe(bool value) { return fmt::format("{}", value); }
std::string Describe(char value) { return fmt::format("{}", value); }
std::string Describe(long long value) { return fmt::format("{}", value); }
std::string Describe(unsigned long long value) { return fmt::format("{}", value); }
std::string Describe(float value) { return fmt::format("{}", value); }
std::string Describe(double value) { return fmt::format("{}", value); }
std::string Describe(long double value) { return fmt::format("{}", value); }
std::string Describe(std::string_view text) { return std::string(text); }

}  // namespace kestrune::FastListErrors
