/*
 * Names instances by a running count and tells a maker when one of its objects is destroyed.
 */
#include "framework/instantiation/instantiator.h"

#include <fmt/format.h>

namespace kestrune {

std::string InstantiatorNames::InstanceName(const std::string& objectName, int counter) {
  return fmt::format("{0} {1}", objectName, counter);
}

// lock() gives null when the maker is gone or InstantiatorUtils::Destroy cleared the link; then
// nobody is told.
void InstantiatorReference::OnDestroy() {
  if (std::shared_ptr<IInstantiator> maker = instantiator.lock()) maker->OnInstanceDestroyed(*this);
}

}  // namespace kestrune
