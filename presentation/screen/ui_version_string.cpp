/*
 * Composes the build label and puts it into a Text at initialisation; Awake supplies the build's
 * values and Label does the formatting.
 */
#include "presentation/screen/ui_version_string.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/build_info.h"
#include "engine/platform/log.h"
#include "engine/ui/text/text.h"

namespace kestrune {

std::string UIVersionString::Label(std::string_view version, std::string_view commit) {
  if (commit.empty()) commit = "0";
  // Version "1.4" with commit "0123456789ab" gives "1.4 / 0123456789"; a commit shorter than 10
  // characters is kept whole.
  return std::string(version) + " / " + std::string(commit.substr(0, std::min<std::size_t>(commit.size(), 10)));
}

void UIVersionString::Awake() {
  auto* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("UIVersionString on " + name() + " needs a Text");
    return;
  }
  text->text = Label(engine::BuildInfo::version(), engine::BuildInfo::commit());
}

template void engine::ComponentRegistry::Register<UIVersionString>();

}  // namespace kestrune
