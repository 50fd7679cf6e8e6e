/*
 * Follows text and pictures from component properties to meshes and draw commands. The component
 * tests set properties, run a frame and compare the renderer's display list in screen pixels,
 * where y grows downward; the mesh tests call the geometry functions directly, in local units
 * where y grows upward. Tweened fades, taps on clear pictures and loading by path through a cache
 * are covered too. The display list follows creation order among siblings, so tests pick commands
 * by index.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/log/LogCapture.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Material.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

// A 400 x 100 label at font size 40. The expected numbers below rest on how the test renderer
// measures that size: 20 units per regular glyph, 22 per bold one and 48 per line.
class TextTest : public UIFixture {
protected:
  TextTest() {
    canvas = MakeCanvas("Canvas");
    text = MakeRect(canvas, "Label", {}, {400.0f, 100.0f})->AddComponent<Text>();
    text->SetFontSize(40.0f);
  }

  // The pointers lead into the renderer's own list, so read them before running another frame.
  std::vector<const DrawCommand*> TextCommands() const {
    std::vector<const DrawCommand*> out;
    for (const auto& cmd : renderer.displayList()) {
      if (cmd.kind == DrawCommand::Kind::Text) out.push_back(&cmd);
    }
    return out;
  }

  GameObject* canvas = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, LaysOutAgainOnlyWhenStringStyleOrSizeChange) {
  text->SetText("Deal 3 damage");
  h.Frames(3);
  EXPECT_EQ(text->layoutCount(), 1);

  text->SetColor(Color{1.0f, 0.0f, 0.0f, 0.5f});  // colour and fades need no layout
  // Setting an equal string does not count as a change, so the layout made above is kept.
  text->SetText("Deal 3 damage");
  h.Frames(2);
  EXPECT_EQ(text->layoutCount(), 1);

  text->SetText("Deal 4 damage");
  h.Frame();
  EXPECT_EQ(text->layoutCount(), 2);
  text->SetBold(true);
  h.Frame();
  EXPECT_EQ(text->layoutCount(), 3);
  // Bold text of 13 glyphs is 286 units wide, which fitted in 400. At 160 only 7 glyphs fit, so
  // the line breaks at the space before "damage".
  text->rectTransform()->SetSizeDelta({160.0f, 100.0f});
  h.Frame();
  EXPECT_EQ(text->layoutCount(), 4);
  EXPECT_EQ(text->layout().lines.size(), 2u);  // 22-unit bold glyphs in 160: "Deal 4" / "damage"
}

TEST_F(TextTest, DrawsRunsInItsRectThroughTheCanvasScale) {
  canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});  // 0.5 px per unit
  text->SetText("ab <color=#FF000080>cd</color>");
  text->SetColor(Color{0.0f, 1.0f, 0.0f, 0.5f});
  h.Frame();
  const auto runs = TextCommands();
  // The colour tag splits the string into two runs, each with its own command, and the tag itself
  // is not drawn.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->text, "ab ");
  EXPECT_EQ(runs[1]->text, "cd");
  // Rect 400 x 100 units at the centre: top left at (-200, 50) units = (170, 455) px.
  EXPECT_TRUE(Vector2::Approximately(runs[0]->vertices[0].position, {170.0f, 455.0f}));
  // "ab " is 3 x 20 units = 30 px wide; a line 48 units = 24 px high.
  EXPECT_TRUE(Vector2::Approximately(runs[1]->vertices[0].position, {200.0f, 455.0f}));
  // The second run is 2 x 20 units = 20 px wide, so its bottom-right corner is at 200 + 20 and 455
  // + 24.
  EXPECT_TRUE(Vector2::Approximately(runs[1]->vertices[2].position, {220.0f, 479.0f}));
  EXPECT_FLOAT_EQ(runs[0]->style.size, 20.0f);  // rasterised at its size on screen
  EXPECT_EQ(runs[0]->color, (Color{0.0f, 1.0f, 0.0f, 0.5f}));
  // A tagged colour keeps its own alpha, faded with the text's.
  EXPECT_FLOAT_EQ(runs[1]->color.r, 1.0f);
  EXPECT_FLOAT_EQ(runs[1]->color.g, 0.0f);
  // The tag's alpha 80 is hexadecimal, 128 of 255. Multiplied by the text's 0.5 it gives about
  // 0.251.
  EXPECT_NEAR(runs[1]->color.a, 0.5f * 128.0f / 255.0f, 1e-5f);
}

TEST_F(TextTest, AlignmentAndTypewriterThroughTheComponent) {
  text->SetText("abcd");
  text->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Bottom);
  // This limits what is drawn, not what is laid out, so text revealed letter by letter does not
  // shift as it grows.
  text->SetMaxVisibleCharacters(2);
  h.Frame();
  const auto runs = TextCommands();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]->text, "ab");
  // Right aligned as if all four showed: starts 80 units left of the right edge (270 + 200 - 80).
  EXPECT_TRUE(Vector2::Approximately(runs[0]->vertices[0].position, {390.0f, 482.0f}));
  // The count covers the whole text, including the two characters not shown. The y of 482 above is
  // the rect's bottom edge, 530, less one line of 48.
  EXPECT_EQ(text->characterCount(), 4);
}

TEST_F(TextTest, UnknownTagIsShownAndLoggedOncePerTag) {
  LogCapture log;
  text->SetText("<i>x</i>");
  // A second label with the same tag shows that the report is made once per tag, not once per
  // label or per frame.
  MakeRect(canvas, "Other", {}, {400.0f, 100.0f})->AddComponent<Text>()->SetText("<i>y");
  h.Frames(3);
  std::size_t mentions = 0;
  for (const auto& m : log.messages()) {
    if (m.text.find("<i>") != std::string::npos) ++mentions;
  }
  EXPECT_EQ(mentions, 1u);
  // The closing tag is reported as a tag of its own. It does not contain the text "<i>", so it
  // cannot add to the count above.
  EXPECT_TRUE(log.Contains("</i>"));
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"<i>x</i>", "<i>y"}));
}

TEST_F(TextTest, RichTextOffShowsTagsAsWritten) {
  text->SetRichText(false);
  text->SetText("<b>x</b>");
  h.Frame();
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"<b>x</b>"}));
}

TEST_F(TextTest, ForceLayoutMeasuresInTheSameFrame) {
  text->SetText("abc");
  // Layout needs the renderer to measure glyphs, so it is passed in here; no frame has run when
  // the sizes are read.
  text->ForceLayout(renderer);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 60.0f);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 48.0f);
}

TEST_F(TextTest, TweenShortcutsFadeAndTint) {
  text->SetText("x");
  text->SetColor(Color{0.2f, 0.4f, 0.6f, 1.0f});
  auto* group = canvas->AddComponent<CanvasGroup>();
  Image* bar = MakeImage(canvas, "Bar");
  bar->SetType(Image::Type::Filled);
  bool faded = false;
  UITweens::Fade(*text, 0.0f, 0.5).OnComplete([&] { faded = true; });
  UITweens::Fade(*group, 0.25f, 0.5);
  UITweens::FillAmount(*bar, 0.1f, 0.5);
  UITweens::ColorTo(*bar, Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.5);
  h.Frame();
  // All four tweens last 0.5 s, so waiting for the text's callback is enough for the others to
  // have reached their end values too.
  ASSERT_TRUE(h.JumpUntil([&] { return faded; }));
  EXPECT_EQ(text->color(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));  // only the alpha moved
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);
  EXPECT_EQ(bar->color(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));

  // A tween on a destroyed graphic stops with it, without completing.
  Tween orphaned = UITweens::Fade(*bar, 0.0f, 1.0);
  GameObject::Destroy(&bar->gameObject());
  h.Frames(3);
  EXPECT_TRUE(orphaned.IsKilled());
  EXPECT_FALSE(orphaned.IsComplete());
}

// ---- images -----------------------------------------------------------------------------

TEST(ImageMesh, FilledHorizontalAndVertical) {
  const Rect r{0.0f, 0.0f, 100.0f, 50.0f};
  UIMesh m = ImageMesh::Filled(r, ImageMesh::FillMethod::Horizontal, ImageMesh::FillOrigin::Right, 0.25f, true);
  ASSERT_TRUE(m.isSingleQuad());
  EXPECT_FLOAT_EQ(m.vertices[0].position.x, 75.0f);  // bottom-left of the filled part
  // The texture coordinate is cut at the same fraction as the position, 75 of 100, so the picture
  // is cropped and not squeezed.
  EXPECT_FLOAT_EQ(m.vertices[0].uv.x, 0.75f);
  m = ImageMesh::Filled(r, ImageMesh::FillMethod::Vertical, ImageMesh::FillOrigin::Bottom, 0.5f, true);
  EXPECT_FLOAT_EQ(m.vertices[1].position.y, 25.0f);  // top-left
  EXPECT_FLOAT_EQ(m.vertices[1].uv.y, 0.5f);
  // An amount of 0 gives an empty mesh rather than a quad without width.
  EXPECT_TRUE(ImageMesh::Filled(r, ImageMesh::FillMethod::Horizontal, ImageMesh::FillOrigin::Left, 0.0f, true).empty());
}

TEST(ImageMesh, RadialFillSweepsThroughTheCorners) {
  const Rect r{-50.0f, -50.0f, 100.0f, 100.0f};
  // A quarter from the top, clockwise: centre, top middle, top-right corner, right middle.
  UIMesh m = ImageMesh::Filled(r, ImageMesh::FillMethod::Radial360, ImageMesh::FillOrigin::Top, 0.25f, true);
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_TRUE(Vector2::Approximately(m.vertices[0].position, {0.0f, 0.0f}));
  EXPECT_TRUE(Vector2::Approximately(m.vertices[1].position, {0.0f, 50.0f}));
  EXPECT_TRUE(Vector2::Approximately(m.vertices[2].position, {50.0f, 50.0f}));
  EXPECT_TRUE(Vector2::Approximately(m.vertices[3].position, {50.0f, 0.0f}));
  // The four points form a fan around the centre: two triangles of three indices each.
  EXPECT_EQ(m.indices.size(), 6u);
  // Three quarters counter-clockwise from the right: passes four corners.
  m = ImageMesh::Filled(r, ImageMesh::FillMethod::Radial360, ImageMesh::FillOrigin::Right, 0.75f, false);
  // The sweep starts at (50, 0) and turns 270 degrees. Six vertices are the centre, the start, the
  // top-right, top-left and bottom-left corners, and the end at (0, -50).
  EXPECT_EQ(m.vertices.size(), 6u);
  EXPECT_TRUE(Vector2::Approximately(m.vertices.back().position, {0.0f, -50.0f}));
  // Full is the whole picture.
  EXPECT_TRUE(ImageMesh::Filled(r, ImageMesh::FillMethod::Radial360, ImageMesh::FillOrigin::Top, 1.0f, true).isSingleQuad());
}

TEST(ImageMesh, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
  const ImageMesh::Border border{10.0f, 10.0f, 10.0f, 10.0f};
  UIMesh m = ImageMesh::Sliced({0.0f, 0.0f, 200.0f, 100.0f}, {40.0f, 40.0f}, border, 1.0f, true);
  EXPECT_EQ(m.quadCount, 9);
  EXPECT_FLOAT_EQ(m.vertices[3].position.x, 10.0f);  // first cell's right edge
  // The border is 10 of the picture's 40 texels, hence 0.25, however wide the drawn rect is.
  EXPECT_FLOAT_EQ(m.vertices[3].uv.x, 0.25f);
  // The last argument decides whether the centre cell is filled; without it 8 of the 9 cells
  // remain.
  EXPECT_EQ(ImageMesh::Sliced({0.0f, 0.0f, 200.0f, 100.0f}, {40.0f, 40.0f}, border, 1.0f, false).quadCount, 8);
  // 10 wide: each side border gets 5, the middle column vanishes.
  m = ImageMesh::Sliced({0.0f, 0.0f, 10.0f, 100.0f}, {40.0f, 40.0f}, border, 1.0f, true);
  // The borders ask for 10 + 10 in a width of 10, so both are halved. Cells without width are left
  // out, which leaves 2 columns x 3 rows.
  EXPECT_EQ(m.quadCount, 6);
  EXPECT_FLOAT_EQ(m.vertices[3].position.x, 5.0f);
}

TEST(ImageMesh, PreserveAspectFitsInsideByPivot) {
  // The square picture can grow by min(200 / 50, 100 / 50) = 2, to 100 x 100. The 100 units left
  // over in width are shared out by the pivot: 0.5 puts x at 50.
  const Rect fitted = ImageMesh::PreserveAspect({0.0f, 0.0f, 200.0f, 100.0f}, {50.0f, 50.0f}, {0.5f, 0.5f});
  EXPECT_EQ(fitted, (Rect{50.0f, 0.0f, 100.0f, 100.0f}));
}

class ImageTest : public UIFixture {
protected:
  ImageTest() { canvas = MakeCanvas("Canvas"); }
  GameObject* canvas = nullptr;
};

TEST_F(ImageTest, DrawsItsModeThroughTheRenderer) {
  Image* plain = MakeImage(canvas, "Plain");
  Image* bar = MakeImage(canvas, "Bar", {0.0f, 0.0f}, {200.0f, 20.0f});
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.5f);
  Image* timer = MakeImage(canvas, "Timer");
  timer->SetType(Image::Type::Filled);
  timer->SetFillMethod(Image::FillMethod::Radial360);
  timer->SetFillOrigin(Image::FillOrigin::Top);
  timer->SetFillAmount(0.25f);
  // Two texels of four bytes each make the 8 bytes.
  plain->SetTexture(renderer.CreateTexture("card", 2, 1, std::vector<std::uint8_t>(8, 255)));
  h.Frame();
  const auto& list = renderer.displayList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].kind, DrawCommand::Kind::Quad);
  EXPECT_EQ(list[0].texture, "card");
  EXPECT_EQ(list[0].vertices[0].uv, (Vector2{0.0f, 0.0f}));  // top-left of the picture at the top left
  EXPECT_EQ(list[1].kind, DrawCommand::Kind::Quad);
  // The bar's full rect is 170..370 x 470..490. Half filled from the left it ends at x = 270.
  EXPECT_TRUE(Vector2::Approximately(list[1].vertices[0].position, {170.0f, 470.0f}));
  EXPECT_TRUE(Vector2::Approximately(list[1].vertices[2].position, {270.0f, 490.0f}));  // half of 200
  EXPECT_EQ(list[2].kind, DrawCommand::Kind::Triangles);
  // The quarter fan has 4 shared vertices, but the command holds one vertex per index: 2 triangles
  // x 3.
  EXPECT_EQ(list[2].vertices.size(), 6u);

  plain->SetPreserveAspect(true);
  plain->SetNativeSize();
  // The native size is one unit per texel, so the 2 x 1 picture gives 2 x 1. It is set on the rect
  // at once, without a frame.
  EXPECT_EQ(plain->rectTransform()->sizeDelta(), (Vector2{2.0f, 1.0f}));
}

// A clear picture (a tap catcher) costs no pixels, yet still catches taps; one with a material is
// drawn, as the material may add colour of its own.
TEST_F(ImageTest, AClearPictureIsNotDrawnButStillCatchesTaps) {
  Image* catcher = MakeImage(canvas, "Catcher", {0.0f, 0.0f}, {540.0f, 960.0f});
  catcher->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
  // Made without position or size, this picture is 100 x 100 at the centre, so its top left is at
  // (220, 430) and the point (10, 10) touches the catcher alone.
  Image* shown = MakeImage(canvas, "Shown");
  h.Frame();
  ASSERT_EQ(renderer.displayList().size(), 1u);
  EXPECT_TRUE(Vector2::Approximately(renderer.displayList()[0].vertices[0].position, {220.0f, 430.0f}))
      << "only the visible picture is drawn";
  EXPECT_EQ(Names(ui->RaycastAll({10.0f, 10.0f})), (std::vector<std::string>{"Catcher"}));

  catcher->SetMaterial(std::make_shared<Material>("Glow", Material::Kind::Highlight));
  h.Frame();
  EXPECT_GT(renderer.displayList().size(), 1u) << "a material may add colour to a clear picture";
  catcher->SetMaterial(nullptr);
  catcher->SetColor(Color{0.0f, 0.0f, 0.0f, 0.01f});
  h.Frame();
  EXPECT_EQ(renderer.displayList().size(), 2u) << "a barely visible picture is drawn";
  (void)shown;
}

// The mesh is kept between frames; every input to it still shows in the next frame drawn.
TEST_F(ImageTest, KeptMeshFollowsEveryChange) {
  GameObject* holder = MakeRect(canvas, "Holder", {0.0f, 0.0f}, {200.0f, 20.0f});
  Image* bar = holder->scene().CreateUIObject("Bar", holder)->AddComponent<Image>();
  // Stretched to its parent, the bar gets its size from the holder. That lets the test change the
  // bar's rect without calling anything on the bar.
  bar->rectTransform()->Stretch();
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.5f);
  // Runs a frame, then measures the diagonal of the first command from its top-left to its
  // bottom-right vertex. The bar must stay the only thing drawn for index 0 to mean it; at()
  // throws if nothing was drawn.
  auto drawnSize = [&] {
    h.Frame();
    const auto& quad = renderer.displayList().at(0);
    EXPECT_EQ(quad.kind, DrawCommand::Kind::Quad);
    return quad.vertices[2].position - quad.vertices[0].position;
  };
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {100.0f, 20.0f}));
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {100.0f, 20.0f}));  // nothing changed
  bar->SetFillAmount(0.25f);
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {50.0f, 20.0f}));
  // The quarter fill stays in force: 400 x 0.25 = 100.
  holder->rectTransform()->SetSizeDelta({400.0f, 20.0f});  // the parent's rect
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {100.0f, 20.0f}));
  bar->SetFillMethod(Image::FillMethod::Vertical);
  bar->SetFillOrigin(Image::FillOrigin::Bottom);
  // A quarter of the height is left, 20 x 0.25 = 5, over the full width.
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {400.0f, 5.0f}));
  // The simple type ignores the fill amount still set to 0.25, so the whole rect is drawn.
  bar->SetType(Image::Type::Simple);
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {400.0f, 20.0f}));
  bar->SetTexture(renderer.CreateTexture("wide", 4, 1, std::vector<std::uint8_t>(16, 255)));
  bar->SetPreserveAspect(true);
  // A 4 x 1 picture in 400 x 20 is limited by the height: scale 20, so 80 x 20.
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {80.0f, 20.0f}));
  // Only the picture changes here. Its 1 x 1 proportions must reach the kept mesh although the
  // rect and all settings are as before.
  bar->SetTexture(renderer.CreateTexture("square", 1, 1, std::vector<std::uint8_t>(4, 255)));
  EXPECT_TRUE(Vector2::Approximately(drawnSize(), {20.0f, 20.0f}));  // the picture's size
}

// A PNG header is all the null renderer reads to know a picture's size.
void WritePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t hgt) {
  std::ofstream out(file, std::ios::binary);
  const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  for (std::uint32_t v : {w, hgt}) {
    // PNG stores its sizes with the highest byte first, so the bytes are taken out by shifts and
    // do not depend on the machine's byte order: 64 becomes 0, 0, 0, 64.
    const char be[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                        static_cast<char>(v)};
    out.write(be, 4);
  }
}

TEST_F(ImageTest, PictureByPathLoadsOnceThroughTheCache) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("vestrel_ui_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Pictures");
  WritePngHeader(root / "Pictures" / "frame.png", 64, 32);
  Resources files(root);
  TextureCache textures(renderer, files);
  // Assigning alone would build the new system before destroying the old one; the reset makes sure
  // that two never exist on the same engine.
  ui.reset();
  ui = std::make_unique<UISystem>(h.engine, renderer, &input, &textures);

  Image* image = MakeImage(canvas, "Frame");
  // The path is given without the extension, and the loaded texture is named "frame" after the
  // file.
  image->SetTexturePath("Pictures/frame");
  Image* missing = MakeImage(canvas, "Missing");
  LogCapture log;
  missing->SetTexturePath("Pictures/none");
  h.Frames(3);
  ASSERT_TRUE(image->texture());
  EXPECT_EQ(image->texture()->width(), 64);
  EXPECT_EQ(renderer.displayList()[0].texture, "frame");
  // A missing picture draws the plain colour and is reported once.
  EXPECT_FALSE(missing->texture());
  EXPECT_EQ(renderer.displayList()[1].texture, "");
  // Three frames have run, yet there is one error: the failed load is not reported again on each
  // frame.
  EXPECT_EQ(log.Count(spdlog::level::err), 1u);
  // The system holds a pointer to the local cache but is itself a fixture member, which outlives
  // this function. It has to go before the cache and the resources do.
  ui.reset();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::uitest
