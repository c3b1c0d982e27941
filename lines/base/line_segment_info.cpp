/*
 * Tests and prints a place on a line.
 */
#include "lines/base/line_segment_info.h"

#include <cmath>
#include <sstream>

namespace kestrune {

// A lerp outside 0..1 still passes, because lookups may extrapolate.
bool LineSegmentInfo::isValid() const { return id1 != -1 && id2 != -1 && !std::isnan(lerp); }

std::string LineSegmentInfo::ToString() const {
  std::ostringstream text;
  text << "id1=" << id1 << " id2=" << id2 << " lerp=" << lerp;
  return text.str();
}

}  // namespace kestrune
