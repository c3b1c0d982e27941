#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that opens `url` in the system's browser when clicked. Only http and https addresses
// are opened; another is refused with a logged error.
class UIButton_WebLink : public AutoSystemData<UIButton_WebLink> {
  KESTRUNE_COMPONENT(UIButton_WebLink, AutoSystemData<UIButton_WebLink>)

 public:
  static void DescribeFields(engine::FieldSet<UIButton_WebLink>& f);
  static constexpr const char* kDefaultUrl = "https://kestrune.example/";  // the maker's site
  std::string url = kDefaultUrl;

  // UISystemsGroup 8.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
