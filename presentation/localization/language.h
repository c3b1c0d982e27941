#pragma once

#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A language code ("en") that the components beside it work in.
class Language : public AutoSystemData<Language> {
  KESTRUNE_COMPONENT(Language, AutoSystemData<Language>)

 public:
  static void DescribeFields(engine::FieldSet<Language>& f);
  std::string language;
};

// Marker beside a Language: keeps it equal to the current language.
class LanguageFromCurrent : public AutoSystemData<LanguageFromCurrent> {
  KESTRUNE_COMPONENT(LanguageFromCurrent, AutoSystemData<LanguageFromCurrent>)

 public:
  static void DescribeFields(engine::FieldSet<LanguageFromCurrent>&) {}

  // UISystemsGroup 55.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
