#pragma once

#include <string_view>

#include "scenes/values/entry_point_address.h"

namespace kestrune {

namespace CurrentSceneAddress {
// The address of the running level's current game scene (NoAddress between levels). Throws
// naming the asking system when the scene has no GameSceneManager.
EntryPointAddress Get(std::string_view system);
}  // namespace CurrentSceneAddress

}  // namespace kestrune
