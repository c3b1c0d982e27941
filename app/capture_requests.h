#pragma once

#include <map>
#include <string>
#include <vector>

namespace kestrune {

// The screenshots asked for on the command line: "FRAME:FILE.png", frames counted from 1, the
// file name ending in .png (any case). Several may name one frame.
class CaptureRequests {
 public:
  // Throws with a message naming the bad argument.
  void Add(const std::string& argument);
  bool empty() const { return byFrame_.empty(); }
  int lastFrame() const { return byFrame_.empty() ? 0 : byFrame_.rbegin()->first; }
  // The files to write after the frame; empty when none.
  const std::vector<std::string>& After(int frame) const;

 private:
  std::map<int, std::vector<std::string>> byFrame_;
};

}  // namespace kestrune
