#include "engine/platform/device.h"

namespace kestrune::engine {

namespace {
struct DeviceState {
  DeviceInfo info;
  ApplicationSettings settings;
};
DeviceState& State() {
  static DeviceState state;
  return state;
}
}  // namespace

DeviceInfo& Device::info() { return State().info; }
ApplicationSettings& Device::settings() { return State().settings; }
void Device::Reset() { State() = DeviceState{}; }

}  // namespace kestrune::engine
