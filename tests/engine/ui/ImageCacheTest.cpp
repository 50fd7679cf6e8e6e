#include "UIFixture.h"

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
