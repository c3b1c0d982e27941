/*
 * Describes the fields of a level address and of its component, and formats the address as text.
 */
#include "scenes/values/entry_point_address.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void EntryPointAddress::DescribeFields(engine::FieldSet<EntryPointAddress>& f) {
  // The lower bound of -1 admits the value for none in both ids.
  f.Add("localId", &EntryPointAddress::localId, {-1, 1e6}).Add("sceneId", &EntryPointAddress::sceneId, {-1, 1e6});
}

std::string EntryPointAddress::ToString() const {
  // NoAddress gives "localId: -1, sceneId: -1".
  return fmt::format("{0}: {1}, {2}: {3}", "localId", localId, "sceneId", sceneId);
}

void EntryPointAddressComponent::DescribeFields(engine::FieldSet<EntryPointAddressComponent>& f) {
  f.Add("address", &EntryPointAddressComponent::address);
}

template void engine::ComponentRegistry::Register<EntryPointAddressComponent>();

}  // namespace kestrune
