#include "presentation/ui/buttons/ui_button_web_link.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/web_link.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void UIButton_WebLink::DescribeFields(engine::FieldSet<UIButton_WebLink>& f) { f.Add("url", &UIButton_WebLink::url); }

void UIButton_WebLink::Sys::OnUpdate() {
  ForEach<UIButton_WebLink, ButtonClickState>([](UIButton_WebLink& action, ButtonClickState& click) {
    if (click.clicked) engine::WebLink::Open(action.url);
  });
}

template void engine::ComponentRegistry::Register<UIButton_WebLink>();
template void SystemRegistry::Register<UIButton_WebLink::Sys>(std::string_view);

}  // namespace kestrune
