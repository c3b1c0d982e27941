#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class BezierCurve3D;

// Beside a RectTransform and a Size: scales the object's rectangle once to the cameras' view,
// so a scene authored for one screen shape fills another. Curves on the object and below it
// are marked changed so lines built from them follow.
class FitOnScreen : public AutoSystemData<FitOnScreen> {
  KESTRUNE_COMPONENT(FitOnScreen, AutoSystemData<FitOnScreen>)

 public:
  enum class Mode {
    Fit = 0,            // the smaller factor: the whole content visible
    Fill = 1,           // the larger factor: the view covered
    Stretch = 2,        // each axis its own factor
    FitVertical = 3,    // the height's factor
    FitHorizontal = 4,  // the width's factor
  };

  static void DescribeFields(engine::FieldSet<FitOnScreen>& f);
  Mode mode = Mode::Fill;
  bool requiresUpdate = true;  // cleared by the first fit; nothing sets it again

  struct Sys : SimpleSystem<FitOnScreen> {
    void OnUpdateInstance(FitOnScreen& fit) override;
    std::vector<BezierCurve3D*> curves;  // scratch
  };
};

struct FitOnScreenUtils {
  // The size content of `size` takes in a view of `view` by the mode. Both are positive.
  static glm::vec2 FittedSize(glm::vec2 size, glm::vec2 view, FitOnScreen::Mode mode);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::FitOnScreen::Mode> {
  using E = kestrune::FitOnScreen::Mode;
  static constexpr std::array<std::pair<std::string_view, E>, 5> values{{{"Fit", E::Fit},
                                                                          {"Fill", E::Fill},
                                                                          {"Stretch", E::Stretch},
                                                                          {"FitVertical", E::FitVertical},
                                                                          {"FitHorizontal", E::FitHorizontal}}};
};
