/*
 * Draws a small screen of widgets with an offscreen renderer, saves the picture as a PNG and
 * checks chosen pixels of it. Build makes the renderer, the systems and the widget tree in that
 * order; a test then changes widget state, runs a frame and reads the pixels back. The pictures
 * are not compared with stored ones: the checks are on clipping, the character limit, SDL's text
 * input state and, in a test without the fixture, the alpha kept by textures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DefaultFont.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlScreenshot.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DeviceProfile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/EngineHarness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color BACKGROUND = Color::FromBytes(20, 24, 32);
const Color ROW = Color::FromBytes(200, 120, 40);

// The widgets on the SDL software renderer at a device's ratio: a clipped list, a slider, a
// drop-down (opened) and a text field, laid out in a 1080 x 1920 box fitted to the screen.
class WidgetsScreenshot : public testing::Test {
protected:
  // A test calls this first, since the widget pointers are null until it has run. The renderer has
  // to exist before the font and the render system, which are both given it, and the font is
  // registered before the first label is made.
  void Build(int width, int height, const char* device) {
    ASSERT_TRUE(platform.ok());
    renderer = engine::SdlRenderer::Offscreen(width, height);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(engine::RegisterDefaultFont(*renderer, h.resources));
    renderSystem = std::make_unique<engine::RenderSystem>(*renderer);
    renderSystem->SetClearColor(BACKGROUND);
    h.engine.AddSystem(inputSystem);
    h.engine.AddSystem(*renderSystem);
    ui = std::make_unique<engine::UISystem>(h.engine, *renderer, &input);
    ui->SetSimulatedDevice(engine::DeviceProfile::Parse(device));

    engine::Scene& scene = h.scene();
    GameObject* canvas = scene.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    box = scene.CreateUIObject("Layout", canvas);
    auto* fitter = box->AddComponent<engine::AspectRatioFitter>();
    fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    // The fitter takes width over height, while the safe area's figure is compared as height over
    // width. Above 2.1 the box is held at 1 / 2.1, about 0.476; otherwise it is 9:16, or 0.5625. A
    // 768 x 1024 screen that is wholly safe gives 1.33 and so gets the 9:16 box.
    fitter->SetAspectRatio(ui->safeAreaAspectRatio() > 2.1f ? 1.0f / 2.1f : 0.5625f);

    view = Rect(box, "List", {0.0f, 300.0f}, {900.0f, 900.0f});
    view->AddComponent<engine::Image>()->SetColor(Color::FromBytes(40, 44, 60));
    view->AddComponent<engine::RectMask>();
    GameObject* content = Rect(view, "Content", {}, {0.0f, 150.0f * 30});
    // Anchored to both top corners, the content takes its width from the view (size delta 0) and
    // hangs down 150 * 30 = 4500 units, of which the view shows 900.
    content->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->rectTransform()->SetPivot({0.5f, 1.0f});
    content->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
      GameObject* row = Rect(content, "Row", {}, {-40.0f, 130.0f});
      row->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      row->rectTransform()->SetPivot({0.5f, 1.0f});
      // Rows are 130 high at a pitch of 150: row 0 covers 10 to 140 units below the content's top,
      // row 1 covers 160 to 290. The clipping test relies on these numbers.
      row->rectTransform()->SetAnchoredPosition({0.0f, -10.0f - 150.0f * static_cast<float>(i)});
      row->AddComponent<engine::Image>()->SetColor(ROW);
      row->AddComponent<engine::Button>();
      Label(row, "Reward row " + std::to_string(i + 1), 56.0f);
    }
    scroll = view->AddComponent<engine::ScrollView>();
    scroll->SetContent(content->rectTransform());

    GameObject* sliderObject = Rect(box, "Slider", {0.0f, -300.0f}, {800.0f, 40.0f});
    sliderObject->AddComponent<engine::Image>()->SetColor(Color::FromBytes(70, 70, 90));
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    GameObject* fill = Rect(sliderObject, "Fill", {}, {0.0f, 0.0f});
    fill->AddComponent<engine::Image>()->SetColor(Color::FromBytes(90, 200, 120));
    GameObject* area = Rect(sliderObject, "Area", {}, {0.0f, 0.0f});
    area->rectTransform()->Stretch();
    Rect(area, "Handle", {}, {70.0f, 70.0f})->AddComponent<engine::Image>();
    slider->SetFillRect(fill->rectTransform());
    // The handle's pointer was not kept above, so it is fetched as the area's only child.
    slider->SetHandleRect(area->GetChild(0)->rectTransform());
    slider->SetRange(0.5f, 1.5f);
    slider->SetStepSize(0.1f);
    // On a step (0.5 + 7 * 0.1) and 0.7 of the way along the range.
    slider->SetValue(1.2f);

    GameObject* fieldObject = Rect(box, "Name", {0.0f, -480.0f}, {800.0f, 110.0f});
    fieldObject->AddComponent<engine::Image>()->SetColor(Color::FromBytes(240, 240, 240));
    field = fieldObject->AddComponent<engine::InputField>();
    engine::Text* fieldText = Label(fieldObject, "", 60.0f);
    fieldText->SetColor(Color::FromBytes(20, 20, 20));
    field->SetTextComponent(fieldText);
    // The limit is in place before the text: 15 characters go in and 12 stay, which the first test
    // checks.
    field->SetCharacterLimit(12);
    field->SetText("Deck of Jaguars");

    GameObject* dropObject = Rect(box, "Language", {0.0f, -700.0f}, {800.0f, 110.0f});
    dropObject->AddComponent<engine::Image>()->SetColor(Color::FromBytes(60, 90, 160));
    dropdown = dropObject->AddComponent<engine::Dropdown>();
    dropdown->SetCaptionText(Label(dropObject, "", 60.0f));
    dropdown->SetOptions({"English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"});
    dropdown->listStyle().maxVisibleItems = 3;
    // One frame runs over the finished tree before the scroll limits are taken from the content,
    // and tests set a scroll position only after that.
    h.Frame();
    scroll->FitLimitsToContent();
  }
  // The systems are declared after the harness and so are destroyed before its engine; they are
  // taken out here while both sides still exist. The render system may be null, because a failed
  // ASSERT in Build returns before it is made.
  void TearDown() override {
    ui.reset();
    if (renderSystem) h.engine.RemoveSystem(*renderSystem);
    h.engine.RemoveSystem(inputSystem);
  }

  // Callers that need other anchors or another pivot set them on the returned object, and then its
  // position again.
  static GameObject* Rect(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = parent->scene().CreateUIObject(name, parent);
    go->rectTransform()->SetAnchoredPosition(position);
    go->rectTransform()->SetSizeDelta(size);
    return go;
  }
  static engine::Text* Label(GameObject* parent, const std::string& text, float size) {
    GameObject* go = parent->scene().CreateUIObject("Label", parent);
    go->rectTransform()->Stretch();
    go->rectTransform()->SetOffsetMin({30.0f, 0.0f});
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    // The label covers its parent, so it is kept out of hit tests and leaves them to the button,
    // field or drop-down beneath it.
    label->SetRaycastTarget(false);
    label->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    return label;
  }
  // The screen point of a point of the layout box (canvas units from its centre).
  Vector2 ScreenOf(GameObject* object, Vector2 local) const {
    // The object only serves to find the canvas. Its own position is not added, so a caller
    // includes it: the list's centre is {0, 300}, not {0, 0}.
    const auto* canvas = object->GetComponentInParent<engine::Canvas>();
    return canvas->CanvasToScreenPoint(local);
  }
  engine::PixelBuffer Shot(const std::string& name) {
    auto pixels = renderer->ReadPixels();
    EXPECT_TRUE(pixels);
    // A function that returns a value cannot use ASSERT, so a failed read gives an empty buffer
    // and the caller checks the width. A failed save is reported, but the pixels are still
    // returned.
    if (!pixels) return {};
    EXPECT_TRUE(engine::SavePng(*pixels, std::filesystem::current_path() / "screenshots" / name));
    return *pixels;
  }
  static bool IsRow(const engine::PixelBuffer& pixels, Vector2 p) {
    const std::uint8_t* px = pixels.At(static_cast<int>(p.x), static_cast<int>(p.y));
    // The same bytes as ROW, to be changed together with it. The match is exact, so a pixel
    // blended with a label or an edge does not count as a row.
    return px[0] == 200 && px[1] == 120 && px[2] == 40;
  }

  // Declared first and so destroyed last, after the renderer that works on SDL.
  engine::SdlPlatform platform{/*headless=*/true};
  vestrel::test::EngineHarness h{VESTREL_ASSETS_DIR};
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::Input input;
  engine::ScriptedInput script;
  engine::InputSystem inputSystem{input, script};
  std::unique_ptr<engine::RenderSystem> renderSystem;
  std::unique_ptr<engine::UISystem> ui;
  GameObject* box = nullptr;
  GameObject* view = nullptr;
  engine::ScrollView* scroll = nullptr;
  engine::InputField* field = nullptr;
  engine::Dropdown* dropdown = nullptr;
};

TEST_F(WidgetsScreenshot, TallPhoneListIsClippedToItsView) {
  Build(540, 1200, "tall-phone");
  EXPECT_EQ(field->text(), "Deck of Jagu");  // the limit holds for set text
  scroll->SetScrollPosition(225.0f);  // half a row cut at the top edge
  dropdown->Show();
  h.Frame();
  const engine::PixelBuffer pixels = Shot("widgets-tall-phone.png");
  ASSERT_GT(pixels.width, 0);
  // Rows run past both ends of the view: nothing of them shows outside it.
  const Vector2 aboveView = ScreenOf(view, {0.0f, 300.0f + 450.0f + 10.0f});
  const Vector2 belowView = ScreenOf(view, {0.0f, 300.0f - 450.0f - 10.0f});
  const Vector2 insideTop = ScreenOf(view, {0.0f, 300.0f + 450.0f - 10.0f});
  // At scroll 225 the view shows content from 225 to 1125. The point above it falls at 215, inside
  // row 1 (160 to 290), and the one below at 1135, inside row 7 (1060 to 1190). Both would have
  // the row colour without the mask, so neither check passes merely by hitting a gap. The inner
  // point, at 235, is in row 1 too.
  EXPECT_FALSE(IsRow(pixels, aboveView));
  EXPECT_FALSE(IsRow(pixels, belowView));
  EXPECT_TRUE(IsRow(pixels, insideTop));
}

TEST_F(WidgetsScreenshot, TabletShowsTheSameLayoutBoxedAndTextEntryFollowsTheFocus) {
  Build(768, 1024, "tablet");
  h.Frame();
  Shot("widgets-tablet.png");
  // The pump turns SDL's text input on while the field has the focus, and off after.
  engine::SdlEventPump pump(nullptr, renderer.get());
  field->ActivateInputField();
  pump.Pump(input);
  EXPECT_TRUE(SDL_IsTextInputActive());
  field->DeactivateInputField();
  pump.Pump(input);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(SdlTextureAlpha, CreatedAndLoadedPicturesKeepTheirAlphaForShapedHits) {
  engine::SdlPlatform platform{/*headless=*/true};
  ASSERT_TRUE(platform.ok());
  auto renderer = engine::SdlRenderer::Offscreen(8, 8);
  ASSERT_TRUE(renderer);
  // Two RGBA pixels: a red one with alpha 0 and a green one with alpha 255. Across a width of 2, u
  // = 0.2 falls at 0.4 in the first and u = 0.8 at 1.6 in the second.
  const std::array<std::uint8_t, 8> rgba{255, 0, 0, 0, 255, 0, 0, 255};
  auto texture = renderer->CreateTexture("pair", 2, 1, rgba);
  ASSERT_TRUE(texture);
  EXPECT_FLOAT_EQ(*texture->AlphaAt({0.2f, 0.5f}), 0.0f);
  EXPECT_FLOAT_EQ(*texture->AlphaAt({0.8f, 0.5f}), 1.0f);
  const auto emblem = renderer->LoadTexture(std::filesystem::path(VESTREL_ASSETS_DIR) / "Demo" / "emblem.png");
  ASSERT_TRUE(emblem);
  EXPECT_TRUE(emblem->hasAlphaMask());
}

}  // namespace
