#include "framework/platform/analytics_start.h"

#include "engine/platform/analytics.h"

namespace kestrune {

void AnalyticsStart::Start() {
  engine::Analytics::SetLimitUserTracking(true);
  engine::Analytics::ResumeInitialization();
}

}  // namespace kestrune
