#include "UIFixture.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialRenderer.h"

namespace {

using engine::Color;
using engine::Vector3;

class ImageCacheTest : public engine::uitest::UIFixture {};

// A still image hands the renderer the same geometry every frame without building it again; any
// change that moves what is drawn builds it once and the drawn corners follow.
TEST_F(ImageCacheTest, StillImagesKeepTheirMeshAndChangesRebuildIt) {
  engine::GameObject* canvas = MakeCanvas("Canvas");
  engine::GameObject* holder = MakeRect(canvas, "Hand", {0, 0}, {300, 300});
  engine::Image* image = MakeImage(holder, "Card", {0, 0}, {100, 100});
  h.Frame();
  const int meshes = image->meshBuilds();
  const int screens = image->screenMeshBuilds();
  h.Frames(5);
  EXPECT_EQ(image->meshBuilds(), meshes);
  EXPECT_EQ(image->screenMeshBuilds(), screens);

  auto corner = [&] { return renderer.displayList().back().vertices[0]; };  // top left
  const float left = corner().position.x;

  image->transform().SetLocalPosition(Vector3{30.0f, 0.0f, 0.0f});  // moved: projection only
  h.Frame();
  EXPECT_EQ(image->meshBuilds(), meshes);
  EXPECT_EQ(image->screenMeshBuilds(), screens + 1);
  EXPECT_FLOAT_EQ(corner().position.x, left + 30.0f);

  image->SetColor(Color::Red());  // recoloured: projection only
  h.Frame();
  EXPECT_EQ(image->screenMeshBuilds(), screens + 2);
  EXPECT_EQ(corner().color, Color::Red());

  image->rectTransform()->SetSizeDelta({160.0f, 100.0f});  // resized: both
  h.Frame();
  EXPECT_EQ(image->meshBuilds(), meshes + 1);
  EXPECT_EQ(image->screenMeshBuilds(), screens + 3);
  EXPECT_FLOAT_EQ(corner().position.x, left + 30.0f - 30.0f);

  holder->transform().SetLocalScale(Vector3{2.0f, 2.0f, 1.0f});  // a parent changed
  h.Frame();
  EXPECT_EQ(image->screenMeshBuilds(), screens + 4);
  h.Frames(3);
  EXPECT_EQ(image->screenMeshBuilds(), screens + 4);
}

}  // namespace

namespace {

class ImageMaterialTest : public engine::uitest::UIFixture {};

// An image with a material is drawn through the UI's material renderer; a copy animated for one
// image leaves the shared one alone.
TEST_F(ImageMaterialTest, ImagesDrawThroughTheirMaterial) {
  engine::GameObject* canvas = MakeCanvas("Canvas");
  engine::Image* locked = MakeImage(canvas, "Locked", {-100, 0}, {100, 100});
  engine::Image* opening = MakeImage(canvas, "Opening", {100, 0}, {100, 100});
  locked->SetTexture(renderer.CreateTexture("art", 1, 1, std::vector<std::uint8_t>{200, 100, 0, 255}));
  opening->SetTexture(locked->texture());
  locked->SetMaterial(std::make_shared<engine::Material>("Grayscale", engine::Material::Kind::Grayscale));
  auto shared = std::make_shared<engine::Material>("Dissolve", engine::Material::Kind::Dissolve);
  opening->SetMaterial(shared->Instantiate());
  opening->material()->SetFloat("_FullGlowDissolveFade", 0.0f);  // gone
  h.Frame();
  const auto& list = renderer.displayList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].texture, "art#grayscale");
  EXPECT_FLOAT_EQ(shared->GetFloat("_FullGlowDissolveFade"), 1.0f);
  EXPECT_EQ(ui->materials().grayscaleCount(), 1u);
  locked->SetMaterial(nullptr);
  h.Frame();
  EXPECT_EQ(renderer.displayList()[0].texture, "art");
}

}  // namespace
