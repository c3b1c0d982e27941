/*
 * Describes SoftMask's softness, with the range 0 to kMaxSoftness, and instantiates Register for
 * both mask types.
 */
#include "engine/ui/widgets/mask.h"

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"

namespace kestrune::engine {

void SoftMask::DescribeFields(FieldSet<SoftMask>& f) { f.Add("softness", &SoftMask::softness, {0, kMaxSoftness}); }

template void ComponentRegistry::Register<Mask>();
template void ComponentRegistry::Register<SoftMask>();

}  // namespace kestrune::engine
