/*
 * Reads a line's width between two points by interpolating its width list.
 */
#include "lines/base/line_width_utils.h"

#include "lines/base/line_lerp_utils.h"

namespace kestrune {

float LineWidthUtils::GetWidth(const LineWidth& line, const LineSegmentInfo& info) {
  return LineLerpUtils::Lerp(line.widths, info);
}

}  // namespace kestrune
