#pragma once

#include <string>
#include <string_view>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/component.h"

namespace kestrune {

// Beside a Text: writes "<version> / <commit>" into it once, when the object is first
// initialised: the application's version and the first 10 characters of the build's commit
// ("0" when the build could not tell).
class UIVersionString : public engine::Component {
  KESTRUNE_COMPONENT(UIVersionString, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<UIVersionString>&) {}

  // The label for a version and commit text.
  static std::string Label(std::string_view version, std::string_view commit);

 protected:
  void Awake() override;
};

}  // namespace kestrune
