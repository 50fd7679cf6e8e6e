/*
 * Draws a small picture through materials into a renderer that records its commands, then judges
 * the effect from those commands: how many passes there are, how they blend, and how much area
 * they cover. Geometry helpers, parameters, JSON reading and the file cache are tested directly.
 * The picture is a plain square, so a vertex's texture coordinate tells where on the picture it
 * lies, and the checks on hidden or faded parts rely on that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialCache.h"
#include "engine/resources/Resources.h"
#include "engine/render/MaterialGeometry.h"
#include "engine/render/MaterialRenderer.h"
#include "engine/render/NullRenderer.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::DrawCommand;
using engine::Material;
using engine::MaterialGeometry;
using engine::MaterialRenderer;
using engine::NullRenderer;
using engine::Vector2;
using engine::Vertex;
using Kind = Material::Kind;

// A 100 x 100 picture at (10, 20) on screen, uv over the whole picture.
struct Quad {
  std::vector<Vertex> vertices{Vertex{{10, 20}, {0, 0}, Color::White()}, Vertex{{110, 20}, {1, 0}, Color::White()},
                               Vertex{{110, 120}, {1, 1}, Color::White()}, Vertex{{10, 120}, {0, 1}, Color::White()}};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  std::vector<int> indices{0, 1, 2, 0, 2, 3};
};

float Area(const std::vector<Vertex>& v) {  // a drawn command's vertices, three per triangle
  float area = 0.0f;
  // Written as i + 2 < size so that an empty list ends the loop at once; size() - 2 would wrap
  // around, being unsigned.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    // Half the absolute cross product of two edges, so the winding does not matter. For (10, 20),
    // (110, 20), (110, 120) it gives 100 * 100 / 2 = 5000.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// The area a command shows, each triangle weighted by the mean alpha of its corners.
float SeenArea(const std::vector<Vertex>& v) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    std::vector<Vertex> one{v[i], v[i + 1], v[i + 2]};
    // Alpha runs linearly over a triangle, so the mean of its corners times the area is the exact
    // total. Alphas 1, 1, 0 on an area of 5000 count as about 3333.
    area += Area(one) * (v[i].color.a + v[i + 1].color.a + v[i + 2].color.a) / 3.0f;
  }
  return area;
}

class MaterialDrawTest : public testing::Test {
protected:
  // Starts a new frame on every call, so the list holds the commands of this draw alone. The
  // result refers to the renderer's own list: copy it if it has to survive the next Draw.
  const std::vector<DrawCommand>& Draw(const Material& material, double time = 0.0) {
    renderer.BeginFrame(Color::Black());
    materials.Draw(renderer, texture, quad.vertices, quad.indices, BlendMode::Alpha, &material, time);
    return renderer.displayList();
  }

  // Has to be declared before the texture, whose initializer calls CreateTexture on it; members
  // are initialized in order of declaration.
  NullRenderer renderer;
  MaterialRenderer materials;
  Quad quad;
  // Two pixels: opaque red, and blue with alpha 128. The greyscale test depends on exactly these
  // bytes.
  std::shared_ptr<engine::Texture> texture =
      renderer.CreateTexture("art", 2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128});
};

TEST(MaterialTest, ParametersHaveDefaultsPerKindAndCopiesAreIndependent) {
  Material dissolve("Dissolve", Kind::Dissolve);
  EXPECT_FLOAT_EQ(dissolve.GetFloat("_FullGlowDissolveFade"), 1.0f);  // whole until animated
  EXPECT_FLOAT_EQ(dissolve.GetFloat("_Wipe"), 0.0f);                  // not one of its own
  EXPECT_FLOAT_EQ(Material("W", Kind::Wipe).GetFloat("_Wipe"), 0.0f);
  EXPECT_FLOAT_EQ(Material("H", Kind::Highlight).GetFloat("_Intensity"), 1.0f);

  engine::LogCapture capture;
  // A value that is not a number is refused with a warning, and the old value stays in place.
  dissolve.SetFloat("_FullGlowDissolveFade", std::nanf(""));
  EXPECT_FLOAT_EQ(dissolve.GetFloat("_FullGlowDissolveFade"), 1.0f);
  EXPECT_TRUE(capture.Contains("finite", spdlog::level::warn));

  auto copy = dissolve.Instantiate();
  copy->SetFloat("_FullGlowDissolveFade", 0.25f);
  copy->SetColor("_FullGlowDissolveEdgeColor", Color::Red());
  EXPECT_FLOAT_EQ(dissolve.GetFloat("_FullGlowDissolveFade"), 1.0f);
  EXPECT_NE(dissolve.GetColor("_FullGlowDissolveEdgeColor"), Color::Red());
  EXPECT_EQ(copy->kind(), Kind::Dissolve);
}

TEST(MaterialTest, FromJsonReadsKindFloatsAndColoursAndRefusesTheRest) {
  auto good = Material::FromJson("Fire", nlohmann::json::parse(
      R"({"kind": "Effect", "floats": {"_Bright": 1, "_Speed": 0.5}, "colors": {"_Color": "#FF8000"}})"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->kind(), Kind::Effect);
  EXPECT_FLOAT_EQ(good->GetFloat("_Speed"), 0.5f);
  // The hex pair 80 is 128, hence 128 / 255 and not 0.5.
  EXPECT_TRUE(Color::Approximately(good->GetColor("_Color"), Color{1.0f, 128 / 255.0f, 0.0f}));

  // A missing or unknown kind, values of the wrong type, an unreadable colour and the unknown key
  // "shader" each make the whole material fail; nothing is loaded in part.
  for (const char* bad : {R"([])", R"({})", R"({"kind": "Glass"})", R"({"kind": 3})",
                          R"({"kind": "Wipe", "floats": {"_Wipe": "half"}})", R"({"kind": "Wipe", "colors": {"_C": "red"}})",
                          R"({"kind": "Wipe", "shader": "x"})", R"({"kind": "Wipe", "floats": []})"}) {
    engine::LogCapture capture;
    EXPECT_FALSE(Material::FromJson("Bad", nlohmann::json::parse(bad))) << bad;
    EXPECT_TRUE(capture.Contains("Material 'Bad'", spdlog::level::err)) << bad;
  }
}

TEST(MaterialTest, CacheLoadsByPathOnceAndMissingOrBrokenFilesReadAsNone) {
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // files.
  const auto root = std::filesystem::temp_directory_path() / ("vestrel-materials-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Materials");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the cache reads it.
  std::ofstream(root / "Materials" / "Grayscale.json") << R"({"kind": "Grayscale"})";
  std::ofstream(root / "Materials" / "Broken.json") << R"({"kind": )";
  engine::Resources resources(root);
  engine::MaterialCache cache(resources);
  engine::LogCapture capture;
  auto grey = cache.Load("Materials/Grayscale");
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->kind(), Kind::Grayscale);
  EXPECT_EQ(grey->name(), "Grayscale");
  // The path with its extension leads to the same entry, so the same object comes back.
  EXPECT_EQ(cache.Load("Materials/Grayscale.json"), grey);  // shared
  EXPECT_FALSE(cache.Load("Materials/Broken"));
  EXPECT_FALSE(cache.Load("Materials/Missing"));
  EXPECT_FALSE(cache.Load("Materials/Missing"));
  // Three failed loads but two errors: the second request for the missing file is not reported
  // again.
  EXPECT_EQ(capture.Count(spdlog::level::err), 2u);  // one each, not one a call
  std::filesystem::remove_all(root);
}

TEST(MaterialGeometryTest, CutsKeepTheAreaAndPutEveryPieceBetweenTwoCuts) {
  Quad quad;
  MaterialGeometry::Mesh out;
  const std::vector<float> cuts{0.7f, 0.25f, 0.5f, -3.0f, 9.0f};  // unsorted, some outside
  auto across = [](const Vertex& v) { return MaterialGeometry::Across(v.uv, 30.0f); };
  MaterialGeometry::Cut(quad.vertices, quad.indices, across, cuts, out);
  std::vector<Vertex> expanded;
  // Area expects three vertices per triangle, so the indexed mesh is written out first.
  for (int i : out.indices) expanded.push_back(out.vertices[static_cast<std::size_t>(i)]);
  EXPECT_NEAR(Area(expanded), 100.0f * 100.0f, 0.5f);
  // Without this an uncut quad would pass the area check above.
  EXPECT_GT(out.indices.size(), quad.indices.size());
  for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) {
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t k = 0; k < 3; ++k) {
      const Vertex& v = out.vertices[static_cast<std::size_t>(out.indices[t + k])];
      lo = std::min(lo, across(v));
      hi = std::max(hi, across(v));
      // Positions and texture coordinates stay on the same linear map.
      EXPECT_NEAR(v.position.x, 10.0f + v.uv.x * 100.0f, 1e-3f);
      EXPECT_NEAR(v.position.y, 20.0f + v.uv.y * 100.0f, 1e-3f);
    }
    // A piece may touch a cut but not reach over it: 0.25 to 0.5 passes, while 0.4 to 0.6 fails at
    // 0.5. The small margin allows for rounding.
    for (float c : {0.25f, 0.5f, 0.7f}) EXPECT_FALSE(lo < c - 1e-5f && hi > c + 1e-5f) << "piece crosses " << c;
  }
  // Across spans 0..1 over the picture at any angle.
  for (float angle : {0.0f, 45.0f, 90.0f, 200.0f}) {
    float lo = 1e9f, hi = -1e9f;
    for (const Vertex& v : quad.vertices) {
      lo = std::min(lo, MaterialGeometry::Across(v.uv, angle));
      hi = std::max(hi, MaterialGeometry::Across(v.uv, angle));
    }
    EXPECT_NEAR(lo, 0.0f, 1e-5f) << angle;
    EXPECT_NEAR(hi, 1.0f, 1e-5f) << angle;
  }
}

TEST(MaterialGeometryTest, CellsOfAFlatQuadMatchTheCutCells) {
  // The same picture given as one quad and as two loose triangles (which must be cut), turned.
  Quad quad;
  // Both new coordinates are computed from the old position before it is replaced: (110, 20)
  // becomes (116, -2). The texture coordinates stay, so the cells do too, and areas grow by the
  // same factor of 1.06 everywhere.
  for (Vertex& v : quad.vertices) v.position = Vector2{v.position.x + 0.3f * v.position.y, v.position.y - 0.2f * v.position.x};
  std::vector<Vertex> loose;
  // Six separate vertices, so the two triangles no longer share corners through their indices.
  for (int i : quad.indices) loose.push_back(quad.vertices[static_cast<std::size_t>(i)]);
  std::vector<int> looseIndices{0, 1, 2, 3, 4, 5};
  MaterialGeometry::Mesh fast, cut, scratch;
  MaterialGeometry::CutToCells(quad.vertices, quad.indices, fast, scratch);
  MaterialGeometry::CutToCells(loose, looseIndices, cut, scratch);
  auto areaPerCell = [](const MaterialGeometry::Mesh& m) {
    std::map<std::pair<int, int>, float> cells;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      std::vector<Vertex> tri{m.vertices[static_cast<std::size_t>(m.indices[t])], m.vertices[static_cast<std::size_t>(m.indices[t + 1])],
                              m.vertices[static_cast<std::size_t>(m.indices[t + 2])]};
      // Areas are summed per cell because the two meshes may split the same cell into different
      // numbers of triangles.
      cells[MaterialGeometry::CellOf(tri[0], tri[1], tri[2])] += Area(tri);
    }
    return cells;
  };
  const auto a = areaPerCell(fast);
  const auto b = areaPerCell(cut);
  ASSERT_EQ(a.size(), static_cast<std::size_t>(MaterialGeometry::DISSOLVE_CELLS * MaterialGeometry::DISSOLVE_CELLS));
  ASSERT_EQ(a.size(), b.size());
  // at() throws if the cut mesh lacks a cell, so the two sets of cells must agree as well as the
  // areas.
  for (const auto& [cell, area] : a) EXPECT_NEAR(area, b.at(cell), 0.05f);
  // Fewer indices show that the flat quad took a cheaper way than cutting triangle by triangle.
  EXPECT_LT(fast.indices.size(), cut.indices.size());
}

TEST_F(MaterialDrawTest, DissolveEatsCellsInAFixedOrderWithAGlowingEdge) {
  Material m("Dissolve", Kind::Dissolve);
  m.SetColor("_FullGlowDissolveEdgeColor", Color{0.0f, 1.0f, 0.0f});
  EXPECT_EQ(Draw(m).size(), 1u);  // whole: the picture as it is
  // Six vertices: a whole picture is not split into cells at all.
  EXPECT_EQ(Draw(m).front().vertices.size(), 6u);
  m.SetFloat("_FullGlowDissolveFade", 0.0f);
  EXPECT_TRUE(Draw(m).empty());

  float previous = 100.0f * 100.0f;
  std::vector<Vector2> previousCentres;
  // The fades have to run downwards, because each area is compared with that of the fade before.
  for (float fade : {0.9f, 0.6f, 0.3f, 0.15f}) {
    m.SetFloat("_FullGlowDissolveFade", fade);
    const auto& list = Draw(m);
    ASSERT_FALSE(list.empty()) << fade;
    const float area = Area(list[0].vertices);
    EXPECT_LT(area, previous) << fade;
    previous = area;
    // The glow pass is checked where there is one; a fade without it is accepted.
    if (list.size() > 1) {
      EXPECT_EQ(list[1].blend, BlendMode::Additive);
      EXPECT_TRUE(Color::Approximately(list[1].color, Color{0.0f, 1.0f, 0.0f}));
      EXPECT_LE(Area(list[1].vertices), area);
    }
    // What is left at a lower fade was there at every higher one.
    std::vector<Vector2> centres;
    for (std::size_t i = 0; i + 2 < list[0].vertices.size(); i += 3) {
      // The centre of a triangle lies inside its cell, whereas its corners can sit on a border,
      // where rounding could pick the neighbour.
      centres.push_back((list[0].vertices[i].uv + list[0].vertices[i + 1].uv + list[0].vertices[i + 2].uv) / 3.0f);
    }
    for (const Vector2& c : centres) {
      if (previousCentres.empty()) break;
      const int cx = static_cast<int>(c.x * MaterialGeometry::DISSOLVE_CELLS);
      const int cy = static_cast<int>(c.y * MaterialGeometry::DISSOLVE_CELLS);
      // A cell stays while its noise is below the fade. The noise depends on the cell alone, so a
      // cell with noise 0.2 is there at 0.9, 0.6 and 0.3 and gone at 0.15.
      EXPECT_LT(MaterialGeometry::CellNoise(cx, cy), fade);
    }
    previousCentres = centres;
  }
}

TEST_F(MaterialDrawTest, WipeHidesUpToItsValueAlongTheAngle) {
  Material m("Wipe", Kind::Wipe);
  m.SetFloat("_Softness", 0.1f);
  const float whole = 100.0f * 100.0f;
  struct Case {
    float wipe;
    float seenShare;  // of the whole picture
  };
  // The soft edge runs from wipe * 1.1 - 0.1 to wipe * 1.1. At 0.25 that is 0.175 to 0.275, which
  // hides 0.225 of the picture on average and leaves 0.775.
  for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}, Case{0.5f, 0.5f}, Case{0.25f, 0.775f}}) {
    m.SetFloat("_Wipe", c.wipe);
    const auto& list = Draw(m);
    // A fully wiped picture may leave no command, so an empty list counts as nothing seen.
    const float seen = list.empty() ? 0.0f : SeenArea(list[0].vertices);
    EXPECT_NEAR(seen / whole, c.seenShare, 0.01f) << c.wipe;
    for (const DrawCommand& cmd : list) {
      for (const Vertex& v : cmd.vertices) {
        if (v.color.a > 0.0f) {
          // Whatever has any alpha must lie beyond the start of the soft edge; the last term
          // allows for rounding.
          EXPECT_GT(v.uv.x, c.wipe * 1.1f - 0.1f - 1e-4f) << c.wipe;  // left part hidden
        }
      }
    }
  }
  // Turned a quarter, it runs top to bottom instead.
  m.SetFloat("_Angle", 90.0f);
  m.SetFloat("_Wipe", 0.5f);
  for (const Vertex& v : Draw(m)[0].vertices) {
    // Vertices within the soft edge are partly transparent and may lie above the middle, so the
    // check is limited to the opaque ones.
    if (v.color.a >= 0.999f) {
      EXPECT_GE(v.uv.y, 0.5f - 1e-4f);
    }
  }
}

TEST_F(MaterialDrawTest, DirectionalFadeFadesFromTheFarSideAndGlowsAtItsBand) {
  Material m("Row", Kind::DirectionalFade);
  // At 4 both bands lie far outside the picture, which spans 0 to 1, so it is drawn whole; at -1
  // the fade has passed over all of it.
  m.SetFloat("_DirectionalAlphaFadeFade", 4.0f);
  m.SetFloat("_DirectionalGlowFadeFade", 4.0f);
  ASSERT_EQ(Draw(m).size(), 1u);  // glow band off the picture: nothing to add
  EXPECT_NEAR(SeenArea(Draw(m)[0].vertices), 10000.0f, 1.0f);
  m.SetFloat("_DirectionalAlphaFadeFade", -1.0f);
  m.SetFloat("_DirectionalGlowFadeFade", -1.0f);
  EXPECT_TRUE(Draw(m).empty());

  m.SetFloat("_DirectionalAlphaFadeFade", 0.6f);
  m.SetFloat("_DirectionalGlowFadeFade", 0.6f);
  const auto& list = Draw(m);
  ASSERT_EQ(list.size(), 2u);
  for (const Vertex& v : list[0].vertices) {
    // With the fade at 0.6 everything from there on is transparent and everything up to 0.35 is
    // opaque. The stretch between is the soft part and is left unchecked.
    if (v.uv.x >= 0.6f - 1e-4f) {
      EXPECT_LE(v.color.a, 1e-4f);  // the far side is gone
    }
    if (v.uv.x <= 0.35f) {
      EXPECT_NEAR(v.color.a, 1.0f, 1e-4f);
    }
  }
  EXPECT_EQ(list[1].blend, BlendMode::Additive);
}

TEST_F(MaterialDrawTest, HighlightAndEffectsAddBlendedPassesOverThePicture) {
  Material highlight("Yellow", Kind::Highlight);
  highlight.SetColor("_Color", Color{1.0f, 1.0f, 0.0f});
  highlight.SetFloat("_Intensity", 0.5f);
  // A copy and not a reference, since later draws replace the renderer's list.
  auto list = Draw(highlight);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].blend, BlendMode::Alpha);
  EXPECT_EQ(list[1].blend, BlendMode::Additive);
  // The intensity scales the colour channels and not alpha: (1, 1, 0) at 0.5 becomes (0.5, 0.5, 0)
  // with alpha still 1.
  EXPECT_TRUE(Color::Approximately(list[1].color, Color{0.5f, 0.5f, 0.0f, 1.0f}));

  Material bright("FireBright", Kind::Effect);
  bright.SetFloat("_Bright", 1.0f);
  list = Draw(bright, 0.0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].blend, BlendMode::Additive);
  EXPECT_EQ(list[1].texture, "art");  // bands only where the artwork is
  // The red of the last command's vertex colours stands for the brightness of the bands.
  auto glowAt = [](const std::vector<DrawCommand>& l) {
    std::vector<float> g;
    for (const Vertex& v : l.back().vertices) g.push_back(v.color.r);
    return g;
  };
  const auto early = glowAt(list);
  // Time is the one thing that differs between the two draws, so a difference must come from it.
  EXPECT_NE(glowAt(Draw(bright, 0.7)), early);  // the bands move with time

  // With _Bright left at its default, a multiplying pass that darkens comes between the picture
  // and the glow.
  Material dark("FireDark", Kind::Effect);
  list = Draw(dark);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].blend, BlendMode::Multiply);
  EXPECT_EQ(list[2].blend, BlendMode::Additive);
}

TEST_F(MaterialDrawTest, GrayscaleDrawsAGreyCopyMadeOncePerPicture) {
  Material grey("Grayscale", Kind::Grayscale);
  const auto& list = Draw(grey);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].texture, "art#grayscale");
  auto copy = materials.GrayscaleOf(renderer, texture);
  ASSERT_TRUE(copy);
  // Expected greys: red gives 0.299 * 255 = 76 and blue 0.114 * 255 = 29, both rounded.
  const auto pixels = renderer.ReadTexturePixels(*copy);
  ASSERT_TRUE(pixels);
  // Red and blue by their luminance; alpha kept.
  EXPECT_EQ((std::vector<std::uint8_t>(pixels->rgba.begin(), pixels->rgba.end())),
            (std::vector<std::uint8_t>{76, 76, 76, 255, 29, 29, 29, 128}));
  // The same pointer, and a count of 1 after one draw and two requests: the copy was made once and
  // then reused.
  EXPECT_EQ(materials.GrayscaleOf(renderer, texture), copy);
  EXPECT_EQ(materials.grayscaleCount(), 1u);

  // A picture whose pixels cannot be read is drawn dimmed, logged once.
  engine::LogCapture capture;
  // Built directly and not through the renderer, which therefore has no pixels to give back for
  // it.
  auto unreadable = std::make_shared<engine::Texture>("file", 4, 4);
  // The Draw helper is bound to the fixture's texture, so the frame is started by hand. Both draws
  // belong to one frame, which is why two commands are expected below.
  renderer.BeginFrame(Color::Black());
  materials.Draw(renderer, unreadable, quad.vertices, quad.indices, BlendMode::Alpha, &grey, 0.0);
  materials.Draw(renderer, unreadable, quad.vertices, quad.indices, BlendMode::Alpha, &grey, 0.0);
  EXPECT_EQ(capture.Count(spdlog::level::warn), 1u);
  EXPECT_TRUE(capture.Contains("cannot be read back"));
  ASSERT_EQ(renderer.displayList().size(), 2u);
  EXPECT_EQ(renderer.displayList()[0].texture, "file");
  // The original picture is drawn with a tint below full brightness, so it still looks subdued
  // without a grey copy.
  EXPECT_LT(renderer.displayList()[0].color.r, 1.0f);
}

}  // namespace
