/*
 * Sets the tracking limit before it lets the analytics service initialise, so that initialisation
 * already runs under the limit.
 */
#include "framework/platform/analytics_start.h"

#include "engine/core/objects/component_registration.h"
#include "engine/platform/analytics.h"

namespace kestrune {

void AnalyticsStart::Start() {
  engine::Analytics::SetLimitUserTracking(true);
  engine::Analytics::ResumeInitialization();
}

template void engine::ComponentRegistry::Register<AnalyticsStart>();

}  // namespace kestrune
