/*
 * Ends the application when a ButtonClickState visited together with a QuitOnClick reports a
 * click. The clicked flag is only read here, not reset, so each further frame that still has it
 * set logs and asks to quit again.
 */
#include "framework/cursor/quit_on_click.h"

#include "engine/core/objects/component_registration.h"
#include "engine/loop/application.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void QuitOnClick::Sys::OnUpdate() {
  ForEach<QuitOnClick, ButtonClickState>([](QuitOnClick&, ButtonClickState& click) {
    if (!click.clicked) return;
    engine::Log::Info("Quit application");
    engine::Application::Quit();
  });
}

template void engine::ComponentRegistry::Register<QuitOnClick>();
template void SystemRegistry::Register<QuitOnClick::Sys>(std::string_view);

}  // namespace kestrune
