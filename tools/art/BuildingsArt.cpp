// The building screens' pictures: the forest camp, the mine, the cocoa garden and the marketplace
// as scenes of their own, and the card shop's pack. Sized to read on a phone at half the screen's
// width.
#include <cmath>
#include <filesystem>
#include <vector>

#include "tools/art/ArtKit.h"
#include "tools/art/ArtPainters.h"

namespace {

using namespace art;

// The four scenes share this size, and their shapes are placed in plain pixels against it. A
// larger canvas would not scale the drawing, it would leave the shapes where they are.
constexpr int W = 640;
constexpr int H = 440;

// A sky to the horizon and the ground below it, softly clouded.
void Landscape(Canvas& c, Rgb skyTop, Rgb skyLow, Rgb ground, float horizon, std::uint32_t seed) {
  // Paints at full opacity over the whole canvas, so it has to come before anything else in a
  // scene. The sky fraction grows with y: with a horizon of 170, row 85 sits halfway between the
  // two sky colours.
  c.Paint([=](float x, float y) {
    if (y < horizon) return Mix(skyTop, skyLow, y / horizon);
    // The larger divisor for x stretches the noise sideways, so the ground reads as flat patches.
    // Fbm's weights add up to 1, which keeps n in 0..1 and the ground between 0.85 and 1.1 times
    // its colour.
    const float n = Fbm(x / 90.0f, y / 60.0f, seed);
    return Mix(ground * 0.85f, ground * 1.1f, n);
  });
}

// The point (x, y) is the middle of the crown, not the foot of the tree. The trunk runs from y +
// 2s to y + 78s and is drawn first, so that the crown covers its upper end.
void Tree(Canvas& c, float x, float y, float s, Rgb leaf) {
  c.Fill([=](float px, float py) { return Box(px, py, x, y + 40 * s, 8 * s, 38 * s); }, Hex(0x5b3a24));
  c.Fill([=](float px, float py) { return Circle(px, py, x, y, 42 * s); }, leaf);
  // The highlight reaches about 39.8s from the crown's centre (19.8s of offset plus a radius of
  // 20s), so it stays within the 42s crown.
  c.Fill([=](float px, float py) { return Circle(px, py, x - 14 * s, y - 14 * s, 20 * s); }, leaf * 1.2f, 0.6f);
}

Canvas PaintForest() {
  Canvas c(W, H, false);
  Landscape(c, Hex(0x8fc7e8), Hex(0xdcefd0), Hex(0x4f8a3e), 170.0f, 11);
  // A fixed seed gives the same trees on each run. A tree takes four draws, so one more draw in
  // the loop would change all the trees after it.
  Random rnd(5);
  for (int i = 0; i < 11; ++i) {
    // One draw a statement: the order of a call's arguments differs between compilers. Drawn
    // shade first, as the committed picture was painted.
    const Rgb leaf = Mix(Hex(0x2f6b34), Hex(0x3f8a3f), rnd.Unit());
    const float size = rnd.Range(1.0f, 1.4f);
    const float dy = rnd.Range(-20, 10);
    const float dx = rnd.Range(-12, 12);
    // Crown centres end up between y 130 and 160 and trunks reach at least y 208, so even the
    // highest, smallest tree stands on the ground below the horizon at 170.
    Tree(c, 30.0f + i * 60.0f + dx, 150.0f + dy, size, leaf);
  }
  // A stack of logs, a chopping block with its axe and a feather on the grass.
  for (int i = 0; i < 3; ++i) {
    // The rows hold 3, 2 and 1 logs. Shifting a row by 26, half the 52 spacing, sets its logs over
    // the gaps below. The 44 rise leaves centres about 51 apart, just clear of two radii of 24.
    for (int j = 0; j < 3 - i; ++j) {
      const float x = 150.0f + j * 52.0f + i * 26.0f, y = 360.0f - i * 44.0f;
      c.Fill([=](float px, float py) { return Circle(px, py, x, y, 24.0f); }, Hex(0x8a5a34));
      c.Fill([=](float px, float py) { return Circle(px, py, x, y, 16.0f); }, Hex(0xd9b07a));
      c.Outline([=](float px, float py) { return Circle(px, py, x, y, 9.0f); }, Hex(0xa67c4a), 2.0f);
    }
  }
  c.Fill([](float x, float y) { return Box(x, y, 440, 370, 46, 30, 8); }, Hex(0x7a4a2a));
  c.Fill([](float x, float y) { return Ellipse(x, y, 440, 342, 46, 12); }, Hex(0xc99a62));
  // The handle starts on the block's top face and is drawn after it, so the axe looks stuck in the
  // wood.
  c.Fill([](float x, float y) { return Segment(x, y, 440, 340, 490, 270, 5.0f); }, Hex(0x6b4428));
  // The turn of -0.95 radians is the handle's own slope (50 across, 70 up), so the head's long
  // axis follows the handle.
  c.Fill([](float x, float y) { return Ellipse(x, y, 494, 268, 22, 12, -0.95f); }, Hex(0xb8c2c8));
  c.Fill([](float x, float y) { return Ellipse(x, y, 560, 390, 34, 9, -0.4f); }, Hex(0x2e86c1));
  c.Fill([](float x, float y) { return Segment(x, y, 530, 402, 590, 378, 2.0f); }, Hex(0xf4f6f7));
  // Comes last so that it darkens the finished scene, objects included. At the corners the factor
  // bottoms out at 1 - 0.3 = 0.7.
  c.Vignette(0.3f);
  return c;
}

Canvas PaintMine() {
  Canvas c(W, H, false);
  Landscape(c, Hex(0x9fb7c9), Hex(0xe2e6dc), Hex(0x7d7266), 140.0f, 23);
  c.Fill([](float x, float y) { return Ellipse(x, y, 320, 300, 330, 230); }, Hex(0x6f655a));
  c.Fill([](float x, float y) { return Ellipse(x, y, 230, 200, 150, 110); }, Hex(0x877b6d));
  // The mouth in a timber frame.
  c.Fill([](float x, float y) { return Box(x, y, 320, 300, 90, 96, 80); }, Hex(0x17120e));
  // The posts cover the mouth's side edges, which lie at x 230 and 410, so they must be painted
  // after it.
  c.Fill([](float x, float y) { return Box(x, y, 232, 320, 12, 90); }, Hex(0x8a5a34));
  c.Fill([](float x, float y) { return Box(x, y, 408, 320, 12, 90); }, Hex(0x8a5a34));
  c.Fill([](float x, float y) { return Box(x, y, 320, 222, 104, 12); }, Hex(0x8a5a34));
  // Rails out of the mouth and a cart with stone and a glint of gold.
  c.Fill([](float x, float y) { return Segment(x, y, 290, 400, 230, 440, 4.0f); }, Hex(0x5a4632));
  c.Fill([](float x, float y) { return Segment(x, y, 350, 400, 410, 440, 4.0f); }, Hex(0x5a4632));
  c.Fill([](float x, float y) { return Box(x, y, 500, 372, 60, 34, 6); }, Hex(0x4d5656));
  for (int i = 0; i < 4; ++i) {
    const float x = 462.0f + i * 25.0f;
    // The stones are centred on the cart's top edge at y 338 and span x 445 to 554, inside the
    // cart's 440 to 560.
    c.Fill([=](float px, float py) { return Circle(px, py, x, 338, 17.0f); }, Hex(0xa6a29a));
  }
  c.Fill([](float x, float y) { return Star(x, y, 512, 326, 4, 14.0f, 4.0f); }, Hex(0xf2c94c));
  // Glow adds light to what is already there, so it follows the star and brightens it along with
  // the stones. It fades out about 50 pixels from the small circle.
  c.Glow([](float x, float y) { return Circle(x, y, 512, 326, 4.0f); }, Hex(0xffe08a), 10.0f, 0.6f);
  c.Fill([](float x, float y) { return Circle(x, y, 470, 410, 12.0f); }, Hex(0x1b1b1b));
  c.Fill([](float x, float y) { return Circle(x, y, 530, 410, 12.0f); }, Hex(0x1b1b1b));
  c.Vignette(0.3f);
  return c;
}

Canvas PaintCocoaGarden() {
  Canvas c(W, H, false);
  Landscape(c, Hex(0xf5c77e), Hex(0xfbe8c0), Hex(0x5d8c3a), 150.0f, 37);
  // Rows of cocoa trees with their pods on the trunks.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 5; ++col) {
      // The back row is painted first. The front row sits 120 lower, is shifted by 60 and grows
      // from scale 0.9 to 1.15, so it overlaps the back row and looks nearer.
      const float x = 70.0f + col * 125.0f + row * 60.0f, y = 170.0f + row * 120.0f;
      const float s = 0.9f + row * 0.25f;
      c.Fill([=](float px, float py) { return Box(px, py, x, y + 50 * s, 9 * s, 50 * s); }, Hex(0x6b4428));
      c.Fill([=](float px, float py) { return Ellipse(px, py, x, y, 56 * s, 40 * s); }, Hex(0x2f6b2a));
      c.Fill([=](float px, float py) { return Ellipse(px, py, x - 18 * s, y - 10 * s, 24 * s, 16 * s); }, Hex(0x3f8a38), 0.7f);
      for (int k = 0; k < 2; ++k) {
        // One pod hangs on either side of the trunk, the right one 10s lower. At 16s from the
        // middle with a half width of 9s, a pod overlaps the trunk's edge by 2s.
        const float pxo = x + (k ? 16.0f : -16.0f) * s, py0 = y + (46.0f + 10.0f * k) * s;
        c.Fill([=](float px, float py) { return Ellipse(px, py, pxo, py0, 9 * s, 15 * s); }, k ? Hex(0xd4872f) : Hex(0xb5452b));
      }
    }
  }
  // A basket of beans in front.
  c.Fill([](float x, float y) { return Box(x, y, 320, 400, 80, 34, 16); }, Hex(0x9c6b3a));
  for (int i = 0; i < 7; ++i) {
    const float x = 262.0f + i * 19.0f;
    c.Fill([=](float px, float py) { return Ellipse(px, py, x, 366 - (i % 2) * 6.0f, 10, 7); }, Hex(0x5a3520));
  }
  c.Vignette(0.25f);
  return c;
}

Canvas PaintMarketplace() {
  Canvas c(W, H, false);
  Landscape(c, Hex(0x87c3e6), Hex(0xe6f2dc), Hex(0xc9a66b), 150.0f, 41);
  const Rgb awnings[] = {Hex(0xe35d4f), Hex(0xf2c14e), Hex(0x3a9ad9), Hex(0x58b368)};
  for (int i = 0; i < 4; ++i) {
    // Stalls stand 150 apart under awnings 144 wide, which leaves a 6 pixel gap. The last awning
    // ends at x 617, still on the canvas.
    const float x = 95.0f + i * 150.0f;
    c.Fill([=](float px, float py) { return Box(px, py, x, 300, 62, 70); }, Hex(0x8a5a34));
    c.Fill([=](float px, float py) { return Box(px, py, x, 300, 52, 58); }, Hex(0x6b4428));
    // Striped awning.
    c.FillShaded([=](float px, float py) { return Box(px, py, x, 210, 72, 26, 6); },
                 [=](float px, float) { return (static_cast<int>((px - x + 72) / 18) % 2) ? awnings[i] : Hex(0xf4f1e8); });
    // Goods on the counter.
    for (int k = 0; k < 3; ++k) {
      const float gx = x - 30.0f + k * 30.0f;
      // The index runs over i + 1 to i + 3 modulo 4, so a stall's goods never take the colour of
      // its own awning.
      c.Fill([=](float px, float py) { return Circle(px, py, gx, 244, 12.0f); }, Mix(awnings[(i + k + 1) % 4], Hex(0xffffff), 0.2f));
    }
  }
  c.Fill([](float x, float y) { return Box(x, y, 320, 410, 320, 30); }, Hex(0xb8955c), 0.7f);
  c.Vignette(0.25f);
  return c;
}

Canvas PaintCardPack() {
  // The alpha canvas starts fully transparent, so the area around the pack stays see-through apart
  // from what the crimp and the glow add there.
  Canvas c(420, 560, true);
  c.FillShaded([](float x, float y) { return Box(x, y, 210, 290, 170, 250, 26); },
               [](float, float y) { return Mix(Hex(0x6c3483), Hex(0x2e1a47), y / 560.0f); });
  c.Outline([](float x, float y) { return Box(x, y, 210, 290, 164, 244, 22); }, Hex(0xf4d03f), 6.0f);
  // The crimped top and a sun disc seal.
  for (int i = 0; i < 14; ++i) {
    const float x = 50.0f + i * 24.0f;
    c.Fill([=](float px, float py) { return Star(px, py, x, 46, 3, 14.0f, 14.0f, -PI / 2); }, Hex(0x512e5f));
  }
  // Goes under the star and discs, which then cover its bright middle. On this canvas Glow raises
  // alpha too, so a faint light spills past the pack's sides.
  c.Glow([](float x, float y) { return Circle(x, y, 210, 270, 70.0f); }, Hex(0xf5b041), 30.0f, 0.5f);
  c.Fill([](float x, float y) { return Star(x, y, 210, 270, 12, 96.0f, 70.0f); }, Hex(0xf4d03f));
  c.Fill([](float x, float y) { return Circle(x, y, 210, 270, 62.0f); }, Hex(0xe67e22));
  c.Fill([](float x, float y) { return Circle(x, y, 210, 270, 40.0f); }, Hex(0xf9e79f));
  // Three card backs peeking out below the seal.
  for (int i = -1; i <= 1; ++i) {
    // The outer cards sit 8 lower than the middle one. Centres are 60 apart and cards 92 wide, so
    // each card overlaps the one before it by 32.
    const float cx = 210.0f + i * 60.0f, cy = 440.0f + std::abs(static_cast<float>(i)) * 8.0f;
    c.Fill([=](float px, float py) { return Box(px, py, cx, cy, 46, 64, 8); }, Hex(0x1b4f72));
    c.Outline([=](float px, float py) { return Box(px, py, cx, cy, 42, 60, 6); }, Hex(0xd4ac0d), 3.0f);
  }
  return c;
}

// The root is not needed because nothing is read from disk. The entries hold functions, so no
// canvas is made until a picture's paint is called.
std::vector<Picture> BuildingsPictures(const std::filesystem::path&) {
  return {{"Pictures/Buildings/Forest", [] { return PaintForest(); }},
          {"Pictures/Buildings/Mine", [] { return PaintMine(); }},
          {"Pictures/Buildings/CocoaGarden", [] { return PaintCocoaGarden(); }},
          {"Pictures/Buildings/Marketplace", [] { return PaintMarketplace(); }},
          {"Pictures/Buildings/CardPack", [] { return PaintCardPack(); }}};
}

// Its constructor adds the folder and list function to Painters() during static initialisation.
// The list is a static inside that function, so it exists whichever source registers first.
const RegisterPainter registered{"Pictures/Buildings", &BuildingsPictures};

}  // namespace
