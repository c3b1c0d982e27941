#pragma once

#include <optional>
#include <string>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A text addressed by key, looked up in the language of the Language beside it, with the
// English text when that language lacks the key.
class LocalizedText : public AutoSystemData<LocalizedText> {
  KESTRUNE_COMPONENT(LocalizedText, AutoSystemData<LocalizedText>)

 public:
  static void DescribeFields(engine::FieldSet<LocalizedText>& f);

  std::string key;
  // The request of the last lookup (the asked language, not the fallback); none before the first.
  std::optional<std::string> initializedLang;
  std::optional<std::string> initializedKey;
  std::string localizedText;
  bool hasChanged = false;  // true only in the frame of a new lookup
  std::string realLang;     // the language the text came from: "en" after a fallback

  // UISystemsGroup 56: looks the text up once per change of key or language.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
