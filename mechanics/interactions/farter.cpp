#include "mechanics/interactions/farter.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

// The request and the effect are runtime state: nothing is authored.
void Farter::DescribeFields(engine::FieldSet<Farter>&) {}

template void engine::ComponentRegistry::Register<Farter>();

}  // namespace kestrune
