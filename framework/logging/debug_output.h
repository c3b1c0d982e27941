#pragma once

#include "framework/system/all_instances.h"

namespace kestrune {

// Marker: components on this object draw or log their debug output.
class DebugOutput : public AutoSystemData<DebugOutput> {
  KESTRUNE_COMPONENT(DebugOutput, AutoSystemData<DebugOutput>)
};

}  // namespace kestrune
