#pragma once

#include "framework/system/system_base.h"

namespace kestrune {

// Adjusts the orthographic size of tagged cameras around culling. It lives in the camera-callback
// group, which is never run: registering it is what hooks it up. Until the engine draws through
// cameras there are no camera callbacks to hook, so registering only marks it registered.
class EventSystem_CameraCull : public SystemBase {};

}  // namespace kestrune
