#include "presentation/ui/loading/ui_state_preparation.h"

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_mesh.h"
#include "framework/system/all_instances.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localization_data_utils.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"

namespace kestrune {

namespace {

// The lookup LocalizedText.Sys and LocalizedTextToUISys will make when the text is enabled;
// a text they would warn about is left to them.
void PrepareText(engine::Text& text, const LocalizedText& localized, const Language& language) {
  const Localization* localization = FirstInstance<Localization>::Object();
  const FontLocalization* fonts = FirstInstance<FontLocalization>::Object();
  if (!localization || !fonts || !fonts->fonts) return;
  const LocalizationData* data = localization->data.get();
  const std::string& asked =
      text.GetComponent<LanguageFromCurrent>() ? localization->currentLanguage : language.language;
  const std::string real = LocalizationDataUtils::ItemExists(data, localized.key, asked) ? asked : "en";
  if (!LocalizationDataUtils::ItemExists(data, localized.key, real)) return;
  text.font = LocalizedFontsUtils::GetFont(*fonts->fonts, real);
  text.text = LocalizationDataUtils::Get(data, localized.key, real);
  text.ForceMeshUpdate();
  // The vertices as the canvas will ask for them, then the atlas with every glyph on the GPU.
  engine::UIMesh mesh;
  text.PopulateMesh(mesh, text.GetComponent<engine::RectTransform>()->LocalRectInParent());
  if (engine::Texture* atlas = text.mainTexture()) atlas->Prepare();
}

// Visits the pieces of the subtree in hierarchy order; `piece` counts down to the one to do.
bool Visit(engine::GameObject& object, std::size_t& piece) {
  engine::Text* text = object.GetComponent<engine::Text>();
  const LocalizedText* localized = object.GetComponent<LocalizedText>();
  const Language* language = object.GetComponent<Language>();
  if (text && localized && language && object.GetComponent<engine::RectTransform>() && piece-- == 0) {
    PrepareText(*text, *localized, *language);
    return true;
  }
  if (auto* capture = object.GetComponent<GameCameraTextureCapture>(); capture && piece-- == 0) {
    capture->PrepareTexture();
    return true;
  }
  for (engine::GameObject* child : object.children())
    if (Visit(*child, piece)) return true;
  return false;
}

}  // namespace

bool UIStatePreparation::PrepareNext(engine::GameObject& state, std::size_t& done) {
  std::size_t piece = done;
  if (!Visit(state, piece)) return false;
  ++done;
  return true;
}

}  // namespace kestrune
