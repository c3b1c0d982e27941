/*
 * Checks the text component from markup parsing through line layout to drawn pixels. The drawing
 * tests put texts on one canvas, render through the fixture's camera list with the canvas overlay
 * attached, and measure the resulting picture. The layout tests skip the picture: they change
 * public fields, then call PopulateMesh or ForceMeshUpdate before reading lineCount or
 * preferredSize, since those report the last layout. Tests that loop over cases on the shared
 * canvas destroy their text after each case, so it cannot show up in the next one.
 */
#include "engine/ui/text/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/ui/canvas_drawing.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/support/refusals.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Text;
using engine::TextAnchor;

engine::FontRef LoadFont(const std::string& path) { return engine::Resources::Load<engine::Font>(path); }

class TextTest : public RenderFixture {
 protected:
  // The base SetUp has to run first, because the canvas is created in its scene. Without the
  // overlay source the list would have no canvas content to draw.
  void SetUp() override {
    RenderFixture::SetUp();
    list.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
    canvas = &MakeCanvas(*scene, "Canvas");
  }
  Text& AddText(const std::string& text, glm::vec2 at, glm::vec2 size, const std::string& font = "fonts/quicksand.json",
                float fontSize = 12) {
    Text& t = Element(*canvas, "Text", at, size).AddComponent<Text>();
    t.text = text;
    t.font = LoadFont(font);
    t.fontSize = fontSize;
    // White lets Lit find the glyphs by their green channel and lets the markup colours stand out
    // against it.
    t.color = {1, 1, 1, 1};
    return t;
  }
  // Lit pixels' bounding box (from the bottom-left): {min x, min y, max x, max y}; -1s when none.
  static glm::ivec4 Lit(const Picture& p) {
    // The box starts inverted, minima at the far edges and maxima at -1, so the first lit pixel
    // sets all four sides. A z still at -1 afterwards means that no pixel was lit.
    glm::ivec4 box{kWidth, kHeight, -1, -1};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (p.at(x, kHeight - 1 - y)[1] > 64) box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
    return box.z < 0 ? glm::ivec4(-1) : box;
  }

  GameObject* canvas = nullptr;
};

TEST_F(TextTest, TwoFontsAndRichTextMatchTheirPictures) {
  AddText("Kid 42", {1, 33}, {62, 15});
  AddText("Kid 42", {1, 17}, {62, 15}, "fonts/noto_sans.json");
  AddText("<color=#ff4040>Ab</color> <b>Ab</b> <u>Ab</u>", {1, 1}, {62, 15});
  const Picture p = Draw();
  EXPECT_EQ(CompareWithExpected(p, "ui_text"), "");
  // The coloured word is red, the others white.
  int red = 0, white = 0;
  // The bottom 16 rows hold the rich text alone: it covers y 1 to 15, and the text above it starts
  // at y 17.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t* px = p.at(x, kHeight - 1 - y);
      // Full #ff4040 has red 255 and green 64, and 255 > 2 * 64 counts it as red. Dim edge pixels
      // fall below 120 and count for neither colour, while white needs equal red and green.
      red += px[0] > 120 && px[0] > 2 * px[1];
      white += px[1] > 120 && px[1] == px[0];
    }
  EXPECT_GT(red, 10);
  EXPECT_GT(white, 20);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheirRectangle) {
  // The nine anchors run row by row from the upper left, so anchor 5 gives column 2, row 1:
  // right-hand third, middle height. The short "II" keeps its centre well inside one third of the
  // 64 x 48 rectangle.
  for (int anchor = 0; anchor < 9; ++anchor) {
    SCOPED_TRACE(anchor);
    Text& t = AddText("II", {0, 0}, {64, 48});
    t.alignment = static_cast<TextAnchor>(anchor);
    const glm::ivec4 box = Lit(Draw());
    ASSERT_GE(box.x, 0);
    const int column = anchor % 3, row = anchor / 3;
    const float cx = (box.x + box.z) / 2.0f, cy = (box.y + box.w) / 2.0f;
    EXPECT_EQ(cx < 64 / 3.0f ? 0 : cx < 128 / 3.0f ? 1 : 2, column) << "centre x " << cx;
    // y grows upwards here, so row 0, the top one, is the third above 32.
    EXPECT_EQ(cy > 32 ? 0 : cy > 16 ? 1 : 2, row) << "centre y " << cy;
    engine::DestroyImmediate(t.gameObject());
  }
}

TEST_F(TextTest, LinesBreakAtNewlinesAndSpacesOnly) {
  const struct {
    const char* text;
    float width;
    bool wrap;
    int lines;
    bool fits;  // every line within the width
  } cases[] = {
      {"one two three", 400, true, 1, true},
      {"one two three", 30, true, 3, true},            // a word per line
      {"one two three", 30, false, 1, false},          // no wrapping: one long line
      {"one\ntwo\n\nthree", 400, true, 4, true},       // an empty line counts
      {"abcdefghijklmnop", 30, true, 1, false},        // a word longer than the line is not cut
      {"ab abcdefghijklmnop cd", 30, true, 3, false},  // it stands alone on its line
      {"", 30, true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Text& t = AddText(c.text, {0, 0}, {c.width, 48});
    t.wrap = c.wrap;
    engine::UIMesh mesh;
    t.PopulateMesh(mesh, {{0, 0}, {c.width, 48}});
    EXPECT_EQ(t.lineCount(), c.lines);
    // Compared in both directions: a case marked as not fitting must really be wider than the
    // rectangle.
    EXPECT_EQ(t.preferredSize().x <= c.width, c.fits);
    engine::DestroyImmediate(t.gameObject());
  }
}

// The width a text asks for: its widest line unbroken, within the maximum where its words
// allow; laid out at that width it keeps that many lines.
TEST_F(TextTest, PreferredWidthIsTheWidestLineWithinTheMaximumButNoWord) {
  // Measures a text unwrapped, so the expected widths below come from the font itself and not from
  // fixed numbers. The comma expression lays the text out before its size is read, and its
  // parentheses keep the macro from taking it as two arguments.
  const auto width = [&](const std::string& text) {
    Text& t = AddText(text, {0, 0}, {1000, 48});
    t.wrap = false;
    const float w = t.PreferredWidth(std::numeric_limits<float>::infinity());
    EXPECT_EQ(w, (t.ForceMeshUpdate(), t.preferredSize().x));
    engine::DestroyImmediate(t.gameObject());
    return w;
  };
  const float whole = width("Na gut, hier lang!"), longest = width("Einverstanden!");
  const struct {
    std::string text;
    float maxWidth, expected;
    int lines;
  } cases[] = {
      {"Na gut, hier lang!", 1000, whole, 1},
      {"Na gut, hier lang!", whole - 1, whole - 1, 2},
      {"Na gut,\nhier lang!", 1000, width("hier lang!"), 2},
      {"Einverstanden!", 10, longest, 1},  // a word wider than the maximum
      {"Ja Einverstanden!", 10, longest, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.maxWidth));
    Text& t = AddText(c.text, {0, 0}, {1000, 48});
    const float w = t.PreferredWidth(c.maxWidth);
    EXPECT_EQ(w, c.expected);
    // The anchors coincide, so sizeDelta.x is the element's width itself.
    t.gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x = w;
    t.ForceMeshUpdate();
    EXPECT_EQ(t.lineCount(), c.lines);
    EXPECT_LE(t.preferredSize().x, w);
    engine::DestroyImmediate(t.gameObject());
  }
}

// A text far bigger than the screen renders only the glyphs that show: the atlas needs no
// emptying, and what shows is drawn as it is without the rest.
TEST_F(TextTest, LargeTextsRenderOnlyWhatShows) {
  std::string many;
  for (char32_t c = 0x100; c < 0x100 + 3000; ++c) {  // distinct code points, none a space, as UTF-8
    if (c < 0x800) {
      // For example, 0x100 becomes the bytes C4 80. From 0x800 on, three bytes are needed, and the
      // range runs up to 0xCB7.
      many += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      many += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  // 40 bytes are 20 two-byte characters, so the cut does not split one. At size 40 they already
  // run past the 64-pixel width, which makes this short text look the same on screen as the long
  // one.
  Text& shown = AddText("Ab\n" + many.substr(0, 40), {0, 0}, {64, 48}, "fonts/noto_sans.json", 40);
  shown.wrap = false;
  const Picture expected = Draw();
  shown.gameObject().SetActive(false);
  const auto font = LoadFont("fonts/noto_sans.json");
  // Read after the first drawing, so the glyphs that show are already in the atlas. An emptied
  // page would change the generation.
  const std::uint32_t generation = font->Atlas(40).generation();
  Text& large = AddText("Ab\n" + many, {0, 0}, {64, 48}, "fonts/noto_sans.json", 40);
  large.wrap = false;
  const Picture drawn = Draw();
  EXPECT_EQ(font->Atlas(40).generation(), generation);
  int differing = 0;
  for (std::size_t i = 0; i < drawn.rgba.size(); ++i)
    differing += std::abs(drawn.rgba[i] - expected.rgba[i]) > 3;
  EXPECT_EQ(differing, 0);
}

TEST_F(TextTest, ChangesRelayOutAtOnceAlsoWhenInactive) {
  Text& t = AddText("ab", {0, 0}, {200, 40});
  t.gameObject().SetActive(false);
  t.ForceMeshUpdate();
  const glm::vec2 small = t.preferredSize();
  EXPECT_GT(small.x, 0);
  t.text = "ab ab";
  t.ForceMeshUpdate();
  EXPECT_GT(t.preferredSize().x, small.x);
  t.text = "ab";
  t.fontSize = 24;
  t.ForceMeshUpdate();
  EXPECT_GT(t.preferredSize().y, small.y * 1.5f);
  t.lineSpacing = 2;
  t.text = "ab\nab";
  // The text stays the same for both measurements, so the difference in height comes from
  // lineSpacing alone.
  t.ForceMeshUpdate();
  const float twoLines = t.preferredSize().y;
  t.lineSpacing = 1;
  t.ForceMeshUpdate();
  EXPECT_GT(twoLines, t.preferredSize().y);
  // Without a font there is nothing to draw, and no failure.
  t.font = {};
  engine::UIMesh mesh;
  t.PopulateMesh(mesh, {{0, 0}, {200, 40}});
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(TextTest, MarkupSetsStylesAndLeavesOtherBracketsAsText) {
  using engine::FontStyle::Bold;
  using engine::FontStyle::Underline;
  // The default red range of -1 to -1 contains no index, so those cases expect white throughout.
  // An unclosed tag, as in the second case, holds to the end of the text.
  const struct {
    const char* text;
    bool rich;
    std::u32string codePoints;
    std::vector<int> styles;  // per code point
    int redFrom = -1, redTo = -1;  // code points drawn red
  } cases[] = {
      {"a<b>b</b>c", true, U"abc", {0, Bold, 0}},
      {"<b><u>x</u></b><u>y", true, U"xy", {Bold | Underline, Underline}},
      {"a<b>b</b>c", false, U"a<b>b</b>c", std::vector<int>(10, 0)},
      {"<i>x</b>", true, U"<i>x</b>", std::vector<int>(8, 0)},  // unknown tag, stray closing tag
      {"<color=#ff0000>r</color>w", true, U"rw", {0, 0}, 0, 1},
      {"<color=red>r", true, U"<color=red>r", std::vector<int>(12, 0)},
      {"\xC3\xA9\xE0\xA4\x95\xFF.", true, U"\u00E9\u0915\uFFFD.", {0, 0, 0, 0}},  // é, क, a bad byte
      {"\xE0\x80\xAFz", true, U"\uFFFDz", {0, 0}},  // an overlong form is one bad character
  };
  // Shared by all cases, so characters left over from an earlier parse would fail the size check.
  std::vector<engine::StyledChar> out;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::ParseMarkup(c.text, c.rich, 0, 100, out);
    ASSERT_EQ(out.size(), c.codePoints.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].codePoint, c.codePoints[i]) << i;
      EXPECT_EQ(out[i].style, c.styles[i]) << i;
      const bool red = static_cast<int>(i) >= c.redFrom && static_cast<int>(i) < c.redTo;
      // Green tells the two colours apart: 0 in #ff0000, 1 in the default white.
      EXPECT_EQ(out[i].color.g, red ? 0.0f : 1.0f) << i;
    }
  }
  // The whole-text style joins the tags' bits, and a long text is cut at the cap.
  engine::ParseMarkup(std::string(500, 'x'), true, Underline, 100, out);
  EXPECT_EQ(out.size(), 100u);
  EXPECT_EQ(out[0].style, Underline);
}

TEST_F(TextTest, BadFontAssetsAreRefusedNamingFileAndField) {
  TempFolder folder;
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name) << text;
  };
  write("not_a_font.ttf", "hello, no font here");
  engine::Resources::SetRoot(folder.path().string());
  // The fourth path begins with /usr/share/fonts but leaves it through "..", so comparing prefixes
  // alone would not refuse it.
  const std::vector<Refusal<>> rows = {
      {R"({"file": "missing.ttf"})", "no font file missing.ttf"},
      {R"({"file": "not_a_font.ttf"})", "not_a_font.ttf is not a font"},
      {R"({"file": "/etc/passwd"})", "is not below /usr/share/fonts"},
      {R"({"file": "/usr/share/fonts/../../etc/passwd"})", "is not below /usr/share/fonts"},
      {R"({"file": "/usr/share/fonts/truetype/none/None.ttf"})", "field 'file'"},
      {R"({"file": "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf", "boldFile": "nope.ttf"})",
       "boldFile"},
      {R"({"file": 3})", "field 'file'"},
      {R"({"fil": "x.ttf"})", "fil"},
      {R"([1])", "font.json"},
  };
  ExpectRefusals(rows, [&](const std::string& text) {
    write("font.json", text);
    // The rows all reuse the name font.json, so nothing cached from an earlier row may answer for
    // the new content.
    engine::Resources::ClearCache();
    engine::Font::LoadAsset("font.json");
  });
}

TEST_F(TextTest, DrawingWarmTextsAllocatesNothing) {
  if (!kAllocationsCounted) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
  // Twelve texts fill the picture as four columns and three rows of 16 x 16 cells; i = 5 lands at
  // (16, 16). Alternating fonts keep more than one atlas in use.
  for (int i = 0; i < 12; ++i) {
    Text& t = AddText("<b>" + std::to_string(i * 37) + "</b> <u>go</u>", {static_cast<float>(i % 4) * 16, static_cast<float>(i / 4) * 16}, {16, 16}, i % 2 ? "fonts/noto_sans.json" : "fonts/quicksand.json");
    t.alignment = TextAnchor::MiddleCenter;
  }
  // Warm-up: glyphs are rendered and buffers grow here, before the count starts.
  Draw();
  Draw();
  const long before = AllocationsSoFar();
  // Called directly instead of through Draw(), so the count covers the rendering and not the
  // making of a Picture.
  list.RenderAllCameras();
  EXPECT_EQ(AllocationsSoFar() - before, 0);
}

}  // namespace
}  // namespace kestrune::testing
