#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Evens out the widths of its line: each pass replaces every interior width by the mean of
// itself and its two neighbours (read from the previous pass); the two end widths stay.
class LineWidthSmooth : public AutoSystemData<LineWidthSmooth> {
  KESTRUNE_COMPONENT(LineWidthSmooth, AutoSystemData<LineWidthSmooth>)

 public:
  static void DescribeFields(engine::FieldSet<LineWidthSmooth>& f);
  int iterationCount = 1;  // passes per frame; none when <= 0; at most 100 from a file
  std::vector<float> scratch;  // the other buffer of the passes, kept so frames reuse it

  // Runs `passes` passes over widths, alternating with scratch. Lists of fewer than three
  // points are left as they are.
  static void Smooth(std::vector<float>& widths, std::vector<float>& scratch, int passes);
};

// UpdateSystems 175: smooths every line with an enabled LineWidthSmooth, one job per line.
class LineWidthSmoothSystem_Update : public UpdateSystem {
 public:
  void OnUpdate() override;

 private:
  struct Job {
    std::vector<float>* widths;
    std::vector<float>* scratch;
    int passes;
  };
  std::vector<Job> jobs_;  // cleared and refilled each frame
};

}  // namespace kestrune
