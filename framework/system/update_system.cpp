#include "framework/system/update_system.h"

namespace kestrune {

void UpdateSystemJobs::CompleteQuietly(std::vector<engine::JobHandle>& handles) {
  for (auto& handle : handles) {
    try {
      handle.Complete();
    } catch (...) {
      // the error that is already leaving is the one reported
    }
  }
}

}  // namespace kestrune
