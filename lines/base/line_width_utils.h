#pragma once

#include "lines/base/line_lists.h"
#include "lines/base/line_segment_info.h"

namespace kestrune {

struct LineWidthUtils {
  // The width at info, lerp clamped to 0..1 (LineLerpUtils::Lerp on the widths).
  static float GetWidth(const LineWidth& line, const LineSegmentInfo& info);
};

}  // namespace kestrune
