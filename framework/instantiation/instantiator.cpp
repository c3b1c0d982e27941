#include "framework/instantiation/instantiator.h"

#include <fmt/format.h>

namespace kestrune {

std::string InstantiatorNames::InstanceName(const std::string& objectName, int counter) {
  return fmt::format("{0} {1}", objectName, counter);
}

}  // namespace kestrune
