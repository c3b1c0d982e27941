#include "presentation/ui/buttons/ui_touchable.h"

#include "engine/core/objects/component_registration.h"

namespace kestrune {

template void engine::ComponentRegistry::Register<UITouchable>();

}  // namespace kestrune
