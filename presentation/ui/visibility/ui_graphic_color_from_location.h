#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"
#include "scenes/values/location_manager.h"

namespace kestrune {

// Beside a graphic and/or a text: black on white outside, white on black inside. The content
// colour is white Inside and black otherwise; the background colour is the other one.
class UIGraphicColorFromLocation : public AutoSystemData<UIGraphicColorFromLocation> {
  KESTRUNE_COMPONENT(UIGraphicColorFromLocation, AutoSystemData<UIGraphicColorFromLocation>)

 public:
  enum class Mode { Content = 0, Background = 1 };

  static void DescribeFields(engine::FieldSet<UIGraphicColorFromLocation>& f);
  Mode mode = Mode::Content;  // which of the two colours the graphic takes
  Location location = Location::Inside;  // the location last applied

  // Every frame: follows a change of LocationManager.currentLocation.
  struct Sys : SimpleSystem<UIGraphicColorFromLocation> {
    void OnUpdateInstance(UIGraphicColorFromLocation& looks) override;
  };
  // On enable: applies the current location whatever was applied before.
  struct ReactiveSys : ReactiveEnableSystem<UIGraphicColorFromLocation> {
    void OnEnable(UIGraphicColorFromLocation& looks) override;
  };

  // The graphic's colour by mode; a text's face takes the content colour and its outline the
  // background colour whatever the mode. Stores the location.
  void SetLocation(Location newLocation);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::UIGraphicColorFromLocation::Mode> {
  using E = kestrune::UIGraphicColorFromLocation::Mode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{
      {{"Content", E::Content}, {"Background", E::Background}}};
};
