#include "presentation/ui/buttons/ui_button_web_link.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/fields.h"
#include "engine/platform/web_link.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

// An authored address the button would refuse at its click is refused when the file is read.
void UIButton_WebLink::DescribeFields(engine::FieldSet<UIButton_WebLink>& f) {
  f.Add("url", &UIButton_WebLink::url);
  auto read = std::move(f.out().back().read);
  f.out().back().read = [read = std::move(read)](void* target, const nlohmann::json& value, engine::LoadContext& ctx) {
    read(target, value, ctx);
    if (std::string why = engine::WebLink::Check(static_cast<UIButton_WebLink*>(target)->url); !why.empty())
      ctx.Fail(fmt::format("not a web address the game opens: {}", why));
  };
}

void UIButton_WebLink::Sys::OnUpdate() {
  ForEach<UIButton_WebLink, ButtonClickState>([](UIButton_WebLink& action, ButtonClickState& click) {
    if (click.clicked) engine::WebLink::Open(action.url);
  });
}

template void engine::ComponentRegistry::Register<UIButton_WebLink>();
template void SystemRegistry::Register<UIButton_WebLink::Sys>(std::string_view);

}  // namespace kestrune
