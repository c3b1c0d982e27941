#pragma once

#include <string>

namespace kestrune {

// A place on a line: between point id1 and point id2 at lerp (0 at id1, 1 at id2; outside 0..1
// where a lookup extrapolates before the start or past the end).
struct LineSegmentInfo {
  int id1 = -1;
  int id2 = -1;
  float lerp = 0;

  bool isValid() const;
  std::string ToString() const;  // "id1={0} id2={1} lerp={2}"
};

}  // namespace kestrune
