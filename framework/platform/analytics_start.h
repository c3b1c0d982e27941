#pragma once

#include "engine/core/objects/component.h"

namespace kestrune {

// Starts the analytics service when it starts: limited user tracking first, then the
// service's initialisation resumes (it does not start on its own).
class AnalyticsStart : public engine::Component {
  KESTRUNE_COMPONENT(AnalyticsStart, engine::Component)

 public:
  void Start() override;
};

}  // namespace kestrune
