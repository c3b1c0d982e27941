/*
 * Loads small scene files, written as JSON in the tests, and checks what the components hold
 * afterwards or why the load is refused. The fixture registers the component types that a file
 * names; each test then writes a file and loads it. The loading tests walk from the root object
 * through its children in file order and show that numbers, enum names, colours and references by
 * id arrive in the right fields. The refusal tests expect an AssetFileError whose message leads to
 * the field at fault.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/raw_image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/ui_components.h"
#include "framework/system/framework_systems.h"
#include "input/input_systems.h"
#include "presentation/ui/level_list/game_camera_texture_capture.h"
#include "presentation/ui/level_list/level_item_instantiator.h"
#include "presentation/ui/presentation_ui_systems.h"
#include "presentation/ui/buttons/ui_button_clicked_event.h"
#include "presentation/ui/buttons/ui_button_set_progress.h"
#include "presentation/ui/buttons/ui_button_web_link.h"
#include "presentation/ui/level_list/ui_scene_preview.h"
#include "presentation/ui/scroll/ui_scroll_content_horizontal_list_padding.h"
#include "presentation/ui/scroll/ui_scroll_indicator.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "presentation/ui/scroll/ui_scroll_target_from_slots.h"
#include "presentation/ui/toggles/ui_toggle_settings.h"
#include "presentation/ui/buttons/ui_touchable.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class UISceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // googletest makes a new fixture object for each test, so SetUp can run many times in one
    // process; the function-local static makes the registration run at its first use and not
    // again. It has to precede any Load, which needs the types by name.
    static const bool registered = [] {
      RegisterFrameworkComponents();
      engine::RegisterUiComponents();
      RegisterInputComponents();
      RegisterPresentationUiComponents();
      return true;
    }();
    (void)registered;
  }
};

TEST_F(UISceneFile, LoadsTheToolkitAndTheGamesButtons) {
  // A reference is written as the id of an object: the toggle points back to the bar (2) and the
  // canvas (1), the button to itself (3). Colours come either as a list of four numbers or as a
  // hex string, and both forms are used within the one colors block.
  Write(R"({"objects": [{"id": 1, "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "EventSystem"}],
      "children": [
        {"id": 2, "name": "Bar", "components": [
          {"type": "RectTransform", "sizeDelta": [80, 10]},
          {"type": "Image", "color": [1, 0, 0, 1], "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1,
           "fillAmount": 0.25, "raycastTarget": false}]},
        {"id": 3, "name": "Button", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "UIButtonClickedEvent"},
          {"type": "Button", "interactable": false, "targetGraphic": {"ref": 3},
           "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "disabledColor": "#ff000080"}},
          {"type": "ButtonClickState"},
          {"type": "UIButton_SetProgress", "progress": 2}, {"type": "UIButton_WebLink"}]},
        {"id": 4, "name": "Toggle", "components": [
          {"type": "RectTransform"}, {"type": "UITouchable"},
          {"type": "Toggle", "isOn": false, "graphic": {"ref": 2}},
          {"type": "UIToggle_Settings", "targetObject": {"ref": 1}}]}]}]})");
  engine::GameObject& canvas = Load().GetRoot(0);
  ASSERT_EQ(canvas.childCount(), 3);
  engine::GameObject& bar = canvas.GetChild(0);
  engine::GameObject& button = canvas.GetChild(1);
  engine::GameObject& toggle = canvas.GetChild(2);
  const auto* image = bar.GetComponent<engine::Image>();
  EXPECT_EQ(image->type, engine::ImageType::Filled);
  EXPECT_EQ(image->fillMethod, engine::FillMethod::Vertical);
  EXPECT_EQ(image->fillOrigin, 1);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1}));
  const auto* b = button.GetComponent<engine::Button>();
  EXPECT_FALSE(b->interactable);
  // The file names object 3; what the field gets is the graphic on it, here the button's own
  // Image. The toggle's graphic below is found the same way on the bar.
  EXPECT_EQ(b->targetGraphic.get(), button.GetComponent<engine::Image>());
  EXPECT_FLOAT_EQ(b->colors.pressedColor.r, 0.5f);
  EXPECT_FLOAT_EQ(b->colors.disabledColor.g, 0);
  // Not in the file: a colour left out of colors keeps its default, white here, though others in
  // the same block are given.
  EXPECT_EQ(b->colors.normalColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(button.GetComponent<UIButton_SetProgress>()->progress, 2);
  // The file gives this button no url, so the component's default stands.
  EXPECT_EQ(button.GetComponent<UIButton_WebLink>()->url, "https://kestrune.example/");
  // Listed before its button, the bridge still finds it: a file's objects wake with all their components.
  EXPECT_EQ(b->onClick.listenerCount(), 1);
  EXPECT_NE(button.GetComponent<UIButtonClickedEvent>()->HandleUIActionDelegate, 0);
  const auto* t = toggle.GetComponent<engine::Toggle>();
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(t->graphic.get(), image);
  EXPECT_NE(toggle.GetComponent<UITouchable>(), nullptr);
  EXPECT_EQ(toggle.GetComponent<UIToggle_Settings>()->targetObject.get(), &canvas);
}

TEST_F(UISceneFile, LoadsALevelPreview) {
  // The preview names its two images (4 and 5) before the file comes to them, so a reference can
  // be settled only once the objects exist. previewSprite and texture are given as null, which is
  // accepted for both. The live image has a uvRect with a negative height, which has to come
  // through unchanged.
  Write(R"({"objects": [{"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [
        {"id": 2, "name": "Capture", "components": [
          {"type": "EnableDisableCheck"},
          {"type": "GameCameraTextureCapture", "canvasObject": {"ref": 1}, "buttonWidth": 800, "buttonHeight": 450}]},
        {"id": 3, "name": "Item", "components": [
          {"type": "UIScenePreview", "previewStaticImageObject": {"ref": 4}, "previewLiveImageObject": {"ref": 5},
           "gameCameraTextureCaptureObject": {"ref": 2}, "previewSprite": null}],
         "children": [
          {"id": 4, "name": "Static", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
          {"id": 5, "name": "Live", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "RawImage", "texture": null, "uvRect": [0, 0, 0.5, -1], "color": [1, 1, 1, 0.5]},
            {"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent", "aspectRatio": 1.7777778}]}]}]}]})");
  // The canvas is the file's root; child 0 is the capture, child 1 the item with its static and
  // live image as children 0 and 1.
  engine::GameObject& canvas = Load().GetRoot(0);
  const auto* capture = canvas.GetChild(0).GetComponent<GameCameraTextureCapture>();
  EXPECT_EQ(capture->canvasObject.get(), &canvas);
  EXPECT_FLOAT_EQ(capture->buttonWidth, 800);
  EXPECT_FLOAT_EQ(capture->buttonHeight, 450);
  EXPECT_EQ(capture->renderTexture, nullptr);
  engine::GameObject& item = canvas.GetChild(1);
  const auto* preview = item.GetComponent<UIScenePreview>();
  EXPECT_EQ(preview->previewStaticImageObject.get(), &item.GetChild(0));
  EXPECT_EQ(preview->previewLiveImageObject.get(), &item.GetChild(1));
  EXPECT_EQ(preview->gameCameraTextureCaptureObject.get(), &canvas.GetChild(0));
  const auto* raw = item.GetChild(1).GetComponent<engine::RawImage>();
  EXPECT_EQ(raw->uvRect, glm::vec4(0, 0, 0.5f, -1));
  EXPECT_FLOAT_EQ(raw->color.a, 0.5f);
  const auto* fitter = item.GetChild(1).GetComponent<engine::AspectRatioFitter>();
  // Enum values are written by their names in the file; 1.7777778 is 800 / 450, the shape of the
  // button size given to the capture.
  EXPECT_EQ(fitter->aspectMode, engine::AspectMode::EnvelopeParent);
  EXPECT_FLOAT_EQ(fitter->aspectRatio, 1.7777778f);
}

TEST_F(UISceneFile, LoadsTheLevelListsScrollViewWithItsLayoutAndScroller) {
  // Several components of the list (2) name the same content row (4): ScrollRect moves it, the
  // padding component pads it and the slot component looks for targets among its children.
  // ScrollRect also names the viewport (3), the row's parent. The dots (5) stand beside the list
  // and follow it through scrollRectObject, and a dot's graphic (7) takes its scale from the state
  // on its dot (6).
  Write(R"({"objects": [{"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "EventSystem", "pixelDragThreshold": 12}],
      "children": [
        {"id": 2, "name": "LevelList", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 300]},
          {"type": "Image", "color": [1, 1, 1, 0]},
          {"type": "ScrollRect", "content": {"ref": 4}, "viewport": {"ref": 3}, "vertical": false,
           "movementType": "Unrestricted", "decelerationRate": 0.2, "elasticity": 0.15},
          {"type": "EnableDisableCheck"}, {"type": "UIScrollIsDragging"}, {"type": "UIScrollAutoMovementType"},
          {"type": "UILockVerticalScrollVelocity"}, {"type": "UIScrollResetOnEnable"},
          {"type": "UIRebuildLayoutForScrollOnEnable"}, {"type": "UIScrollTargetFromActiveScene"},
          {"type": "UIScrollContentHorizontalListPadding", "listObject": {"ref": 4}},
          {"type": "UIScrollTargetFromSlots", "slotContainerObject": {"ref": 4}, "extrapolation": 0.5, "maxExtrapolationOffset": 80},
          {"type": "UIScrollMoveToTarget", "springSettings": {"spring": 100, "dampingRatio": 1}, "reachTargetDistance": 10}],
         "children": [
          {"id": 3, "name": "Viewport", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
           "children": [
            {"id": 4, "name": "Content", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
              {"type": "HorizontalLayoutGroup", "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0},
               "spacing": 40, "childAlignment": "MiddleLeft"},
              {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}]}]},
        {"id": 5, "name": "Dots", "components": [
          {"type": "RectTransform"}, {"type": "UIScrollIndicatorContainer", "scrollRectObject": {"ref": 2}}],
         "children": [
          {"id": 6, "name": "Dot", "components": [{"type": "RectTransform"}, {"type": "UIScrollIndicatorState"}],
           "children": [
            {"id": 7, "name": "Graphic", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "UIScrollIndicatorStateToScale", "indicatorObject": {"ref": 6}, "normalScale": 1, "selectedScale": 2}]}]}]}]}]})");
  engine::GameObject& canvas = Load().GetRoot(0);
  EXPECT_EQ(canvas.GetComponent<engine::EventSystem>()->pixelDragThreshold, 12);
  engine::GameObject& list = canvas.GetChild(0);
  engine::GameObject& content = list.GetChild(0).GetChild(0);
  const auto* scroll = list.GetComponent<engine::ScrollRect>();
  EXPECT_EQ(scroll->content.get(), content.GetComponent<engine::RectTransform>());
  EXPECT_EQ(scroll->viewport.get(), list.GetChild(0).GetComponent<engine::RectTransform>());
  EXPECT_FALSE(scroll->vertical);
  EXPECT_EQ(scroll->movementType, engine::MovementType::Unrestricted);
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.2f);
  const auto* group = content.GetComponent<engine::HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. The test runs no frame, so this is still the padding
  // from the file and not one worked out from the view's width.
  EXPECT_EQ(group->padding(), (engine::RectOffset{10, 10, 0, 0}));
  EXPECT_FLOAT_EQ(group->spacing, 40);
  EXPECT_EQ(group->childAlignment, engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(content.GetComponent<engine::ContentSizeFitter>()->horizontalFit, engine::FitMode::PreferredSize);
  const auto* slots = list.GetComponent<UIScrollTargetFromSlots>();
  EXPECT_FLOAT_EQ(slots->extrapolation, 0.5f);
  EXPECT_FLOAT_EQ(slots->maxExtrapolationOffset, 80);
  EXPECT_EQ(list.GetComponent<UIScrollContentHorizontalListPadding>()->listObject.get(), &content);
  // Reads one value inside the nested springSettings object, which shows that its fields are read
  // and not just accepted.
  EXPECT_FLOAT_EQ(list.GetComponent<UIScrollMoveToTarget>()->springSettings.spring, 100);
  engine::GameObject& graphic = canvas.GetChild(1).GetChild(0).GetChild(0);
  EXPECT_FLOAT_EQ(graphic.GetComponent<UIScrollIndicatorStateToScale>()->selectedScale, 2);
}

TEST_F(UISceneFile, RefusesBadValuesNamingTheField) {
  // A row is one component and a part of the message its refusal must hold, often the field's
  // name; a nested field is named with its path, such as colors.pressedColor. The faults are
  // numbers out of range (fillAmount 1.5, aspectRatio 0), wrong types (isOn 1, progress 1.5),
  // unknown enum names, short lists (uvRect with 3 numbers instead of 4), bad references, a
  // missing asset and addresses with a file scheme or a space. JSON has no infinity or NaN, so
  // those are written as strings, which have to be refused too.
  const testing::Refusal<> cases[] = {
      {R"({"type": "Image", "fillAmount": 1.5})", "fillAmount"},
      {R"({"type": "Image", "fillAmount": "Infinity"})", "fillAmount"},
      {R"({"type": "Image", "fillOrigin": 2})", "fillOrigin"},
      {R"({"type": "Image", "imageType": "Sliced"})", "imageType"},
      {R"({"type": "Image", "fillMethod": "Radial360"})", "fillMethod"},
      {R"({"type": "Button", "colors": {"pressedColor": [1, 1]}})", "colors.pressedColor"},
      {R"({"type": "Button", "targetGraphic": {"ref": 9}})", "targetGraphic"},
      {R"({"type": "Toggle", "graphic": {"ref": 1}})", "object 1 has no Graphic"},
      {R"({"type": "Toggle", "isOn": 1})", "isOn"},
      {R"({"type": "UIButton_WebLink", "url": 5})", "url"},
      {R"({"type": "UIButton_WebLink", "url": "file:///etc/passwd"})", "field 'url': not a web address the game opens"},
      {R"({"type": "UIButton_WebLink", "url": "https://host/a b"})", "field 'url': not a web address the game opens"},
      {R"({"type": "UIButton_WebLink", "url": ""})", "field 'url': not a web address the game opens"},
      {R"({"type": "UIButton_SetProgress", "progress": 1.5})", "progress"},
      {R"({"type": "UIButton_ToggleObjectActive", "targetObject": 3})", "targetObject"},
      {R"({"type": "RawImage", "uvRect": [0, 0, 1]})", "uvRect"},
      {R"({"type": "RawImage", "texture": {"asset": "missing.png"}})", "texture"},
      {R"({"type": "AspectRatioFitter", "aspectRatio": 0})", "aspectRatio"},
      {R"({"type": "AspectRatioFitter", "aspectMode": "Stretch"})", "aspectMode"},
      {R"({"type": "GameCameraTextureCapture", "buttonHeight": 0})", "buttonHeight"},
      {R"({"type": "GameCameraTextureCapture", "buttonWidth": "NaN"})", "buttonWidth"},
      {R"({"type": "HorizontalLayoutGroup", "padding": {"left": 1.5}})", "padding.left"},
      {R"({"type": "HorizontalLayoutGroup", "childAlignment": "Middle"})", "childAlignment"},
      {R"({"type": "ContentSizeFitter", "horizontalFit": "MinSize"})", "horizontalFit"},
      {R"({"type": "ScrollRect", "movementType": "Bouncy"})", "movementType"},
      {R"({"type": "ScrollRect", "decelerationRate": 2})", "decelerationRate"},
      {R"({"type": "ScrollRect", "content": {"ref": 1}})", "content"},
      {R"({"type": "EventSystem", "pixelDragThreshold": -1})", "pixelDragThreshold"},
      {R"({"type": "UIScrollTargetFromSlots", "maxExtrapolationOffset": -1})", "maxExtrapolationOffset"},
      {R"({"type": "UIScrollMoveToTarget", "springSettings": {"spring": 1e6}})", "spring"},
      {R"({"type": "UIScrollMoveToTarget", "springSettings": {"dampingRatio": 1000}})", "dampingRatio"},
      {R"({"type": "UIScrollIndicatorStateToScale", "selectedScale": "Infinity"})", "selectedScale"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // The component is set into the file's sole object, which has id 1. So in the table a
    // reference to 9 names no object, while a reference to 1 names the component's own object,
    // which exists but lacks the Graphic that the toggle asks for.
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

// The items are copies of the template made inside the list: a template that is the list, or
// holds it, is refused with the file; a child of the list loads.
TEST_F(UISceneFile, RefusesALevelItemTemplateThatHoldsTheList) {
  // Builds the same three-level file with a chosen template id: View (1) holds Content (2), which
  // carries the instantiator and holds Item (3).
  auto list = [](int templateId) {
    // fmt takes single braces as a placeholder, so the JSON's own braces are doubled; the one
    // single pair receives templateId.
    return fmt::format(R"({{"objects": [{{"id": 1, "name": "View", "children": [
        {{"id": 2, "name": "Content", "components": [{{"type": "LevelItemInstantiator", "template": {{"ref": {}}}}}],
         "children": [{{"id": 3, "name": "Item", "active": false}}]}}]}}]}})",
                       templateId);
  };
  Write(list(3));
  // The allowed case: the template is a child of the content object, and being inactive does not
  // keep the reference from being found.
  EXPECT_EQ(Load().GetRoot(0).GetChild(0).GetComponent<LevelItemInstantiator>()->template_.get()->name(), "Item");
  // Id 2 is the content object itself, id 1 its parent. A copy of either would bring the list and
  // its instantiator into the list once more. The first row checks the whole message, with file,
  // object, id, component and field; the second just its end, where the name of the template
  // differs.
  const testing::Refusal<> cases[] = {
      {list(2),
       "scenes/test.json: object 'Content' (id 2): component 'LevelItemInstantiator': field 'template': template "
       "'Content' is the list's content object or holds it"},
      {list(1), "field 'template': template 'View' is the list's content object or holds it"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& file) {
    Write(file);
    Load();
  });
}

}  // namespace
}  // namespace kestrune
