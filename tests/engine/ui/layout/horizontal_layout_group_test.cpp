#include "engine/ui/layout/horizontal_layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::HorizontalLayoutGroup;
using engine::TextAnchor;

// A 1000 x 500 screen and a 500 x 100 row at (100, 50) with children 50 x 30 and 60 x 40 and an
// inactive one between them.
class HorizontalLayoutGroupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = 1000;
    engine::Device::info().screenHeight = 500;
    GameObject& canvas = MakeCanvas(*scene, "Canvas");
    row = &Element(canvas, "Row", {100, 50}, {500, 100});
    group = &row->AddComponent<HorizontalLayoutGroup>();
    a = Element(*row, "A", {0, 0}, {50, 30}).GetComponent<engine::RectTransform>();
    hidden = &Element(*row, "Hidden", {0, 0}, {70, 70});
    hidden->SetActive(false);
    b = Element(*row, "B", {0, 0}, {60, 40}).GetComponent<engine::RectTransform>();
    // A centred pivot, so placing by the pivot shows.
    b->pivot = {0.5f, 0.5f};
  }
  void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row->GetComponent<engine::RectTransform>()); }

  GameObject* row = nullptr;
  GameObject* hidden = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  engine::RectTransform* a = nullptr;
  engine::RectTransform* b = nullptr;
};

TEST_F(HorizontalLayoutGroupTest, PlacesActiveChildrenInARowByPaddingSpacingAndAlignment) {
  // Padding left 10, right 20, top 5, bottom 15: the inner rectangle is x 110..580, y 65..145.
  const struct {
    TextAnchor alignment;
    bool controlWidth, controlHeight;
    glm::vec2 aMin, aSize, bMin, bSize;
  } cases[] = {
      {TextAnchor::UpperLeft, false, false, {110, 115}, {50, 30}, {164, 105}, {60, 40}},
      {TextAnchor::MiddleLeft, false, false, {110, 90}, {50, 30}, {164, 85}, {60, 40}},
      // The row of 114 stands in the middle of the inner 470.
      {TextAnchor::MiddleCenter, false, false, {288, 90}, {50, 30}, {342, 85}, {60, 40}},
      {TextAnchor::LowerRight, false, false, {466, 65}, {50, 30}, {520, 65}, {60, 40}},
      // Sharing the inner width: (470 - 4) / 2 each; the inner height for each.
      {TextAnchor::UpperLeft, true, true, {110, 65}, {233, 80}, {347, 65}, {233, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    group->SetPadding({10, 20, 5, 15});
    group->spacing = 4;
    group->childAlignment = c.alignment;
    group->childControlWidth = c.controlWidth;
    group->childControlHeight = c.controlHeight;
    a->sizeDelta = {50, 30};
    b->sizeDelta = {60, 40};
    Rebuild();
    EXPECT_EQ(a->CanvasRect().min, c.aMin);
    EXPECT_EQ(a->CanvasRect().size, c.aSize);
    EXPECT_EQ(b->CanvasRect().min, c.bMin);
    EXPECT_EQ(b->CanvasRect().size, c.bSize);
  }
}

TEST_F(HorizontalLayoutGroupTest, DirtyLayoutsWaitForTheRebuildAndAFitterGrowsTheContent) {
  auto& fitter = row->AddComponent<engine::ContentSizeFitter>();
  fitter.horizontalFit = engine::FitMode::PreferredSize;
  group->spacing = 5;
  Rebuild();
  engine::RectTransform& rowRect = *row->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rowRect.CanvasRect().size.x, 115);  // 50 + 5 + 60
  EXPECT_EQ(a->CanvasRect().min.x, 100);

  // Setting the padding only marks the layout dirty; the next rebuild of dirty layouts (before
  // the hit tests and the drawing) applies it.
  group->SetPadding({349, 349, 0, 0});
  EXPECT_TRUE(group->NeedsLayout());
  EXPECT_EQ(a->CanvasRect().min.x, 100);
  engine::LayoutRebuilder::RebuildDirty();
  EXPECT_FALSE(group->NeedsLayout());
  EXPECT_EQ(a->CanvasRect().min.x, 449);
  EXPECT_EQ(rowRect.CanvasRect().size.x, 813);

  // A child shown by other code changes the row without a call.
  hidden->SetActive(true);
  EXPECT_TRUE(group->NeedsLayout());
  engine::LayoutRebuilder::RebuildDirty();
  EXPECT_EQ(rowRect.CanvasRect().size.x, 349 + 50 + 5 + 70 + 5 + 60 + 349);
  EXPECT_EQ(b->CanvasRect().min.x, 100 + 349 + 50 + 5 + 70 + 5);
}

}  // namespace
}  // namespace kestrune::testing
