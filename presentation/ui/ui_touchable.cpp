/*
 * Instantiates the component registration of UITouchable and nothing else.
 */
#include "presentation/ui/ui_touchable.h"

#include "engine/core/component_registration.h"

namespace kestrune {

template void engine::ComponentRegistry::Register<UITouchable>();

}  // namespace kestrune
