/*
 * Paints one of eighteen trap pictures, picked by name, onto a canvas the caller supplies.
 * PaintCounterTrap looks the name up in a fixed table, bundles the canvas, the colours and a scale
 * into a Trap, and hands that to the painter it found. Painters lay out their shapes in 256-wide
 * units, convert them to pixels with X and paint in layers, so the order of calls decides what
 * lies in front. Shapes are combined through their distances: min joins two, max keeps their
 * overlap, and max with a negated distance cuts one out of the other.
 */
#include "tools/art/CounterArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace art {

namespace {

// Everything in 256-wide units; s scales to the canvas.
struct Trap {
  // Both references are borrowed, so a Trap must not outlive the canvas and colours it was made
  // from. PaintCounterTrap keeps it on the stack for a single painter call.
  Canvas& c;
  const CounterColours& k;
  float s;
  float cx = 128, cy = 128;

  // Serves x, y, radii and thicknesses alike, since the scale is the same in both directions. On a
  // 512-wide canvas X(128) is 256. The shape functions work in pixels, so a unit value passed to
  // them without X would be misplaced at any scale but 1.
  float X(float v) const { return v * s; }
  // Solid body: glow, shaded fill, dark rim.
  void Body(const Sdf& shape, Rgb top, Rgb bottom, float glow = 0.5f) {
    // The glow goes first so that the fill covers its inner part and leaves a halo around the
    // shape.
    c.Glow(shape, k.accent * 0.5f, 10 * s, glow);
    // The gradient spans 256 units of the canvas, not the shape's own height. A plate between y
    // 182 and 210 therefore shows only mixes of 0.71 to 0.82, close to the bottom colour.
    c.FillShaded(shape, [top, bottom, h = 256 * s](float, float y) { return Mix(top, bottom, std::clamp(y / h, 0.0f, 1.0f)); });
    // The rim is centred on the edge, so half of its 3 units lies outside the shape.
    c.Outline(shape, bottom * 0.35f, 3 * s);
  }
  void Shine(const Sdf& shape, float strength = 0.9f) {
    // Strength changes the halo alone, because the fill that follows is always the full accent
    // colour.
    c.Glow(shape, k.accent, 6 * s, strength);
    c.Fill(shape, k.accent);
  }
  void Ground(float y = 220) {
    // The parameter y is in units and yy is the pixel being tested. The shadow darkens what is
    // already painted, so painters call this before the object that stands on it.
    c.Fill([=, this](float x, float yy) { return Ellipse(x, yy, X(128), X(y), X(96), X(16)); }, Rgb{0, 0, 0}, 0.45f);
  }
};

using Painter = void (*)(Trap&);

void AncestralReturn(Trap& t) {  // a skull in a ring of arrows that turn back to it
  t.Ground();
  auto skull = [&t](float x, float y) {
    const float head = SmoothUnion(Circle(x, y, t.X(128), t.X(112), t.X(44)), Box(x, y, t.X(128), t.X(150), t.X(26), t.X(18), t.X(6)), t.X(10));
    const float eyes = std::min(Circle(x, y, t.X(111), t.X(116), t.X(11)), Circle(x, y, t.X(145), t.X(116), t.X(11)));
    // Cutting the eyes out of the distance itself lets Body draw its dark rim around the sockets
    // as well.
    return std::max(head, -eyes);
  };
  t.Body(skull, Hex(0xf2ead8), Hex(0x9c9178));
  for (int i = 0; i < 3; ++i) {
    const float a = i * 2 * PI / 3 - PI / 2;
    auto arc = [&t, a](float x, float y) {
      const float ring = std::abs(Circle(x, y, t.X(128), t.X(124), t.X(84))) - t.X(4);
      const float angle = std::atan2(y - t.X(124), x - t.X(128));
      // The remainder brings the angle difference into -PI..PI. Without it the third arc, which
      // runs past the PI seam of atan2, would be broken there. An arc covers a - 0.05 to a + 1.05.
      const float d = std::remainder(angle - a - 0.5f, 2 * PI);
      // Multiplying by the ring's radius turns radians into a length in pixels, comparable with
      // the ring's distance.
      return std::max(ring, (std::abs(d) - 0.55f) * t.X(84));
    };
    t.Shine(arc, 0.6f);
    const float hx = t.X(128) + std::cos(a + 1.05f) * t.X(84), hy = t.X(124) + std::sin(a + 1.05f) * t.X(84);
    // The arrowhead sits where its arc ends, at a + 1.05. The extra quarter turn points its tip
    // along the ring instead of outward.
    t.Shine([=, &t](float x, float y) { return Star(x, y, hx, hy, 3, t.X(13), t.X(6), a + 1.05f + PI / 2); }, 0.6f);
  }
}

void BloodForBlood(Trap& t) {  // two blades crossed over a falling drop
  // The side factor mirrors a blade and its grip about x 128. The second pair is painted over the
  // first, and the drop over both.
  for (const float side : {-1.0f, 1.0f}) {
    auto blade = [&t, side](float x, float y) {
      return Segment(x, y, t.X(128 - side * 70), t.X(60), t.X(128 + side * 60), t.X(196), t.X(7));
    };
    t.Body(blade, Hex(0xe6e6ea), Hex(0x7a7a86), 0.3f);
    t.c.Fill([&t, side](float x, float y) { return Segment(x, y, t.X(128 + side * 48), t.X(172), t.X(128 + side * 72), t.X(204), t.X(9)); },
             Hex(0x5a3a1e));
  }
  auto drop = [&t](float x, float y) {
    // A circle joined to a three-pointed star with one tip turned up makes the teardrop, and the
    // wide blend of 18 units smooths the shoulders between them.
    return SmoothUnion(Circle(x, y, t.X(128), t.X(150), t.X(30)), Star(x, y, t.X(128), t.X(112), 3, t.X(40), t.X(12), -PI / 2), t.X(18));
  };
  t.c.Glow(drop, Hex(0xff3a2a), t.X(12), 0.7f);
  // Shaded by hand, not with Body, so that the gradient runs over y 90 to 190, about the drop's
  // own height.
  t.c.FillShaded(drop, [&t](float, float y) { return Mix(Hex(0xe8342a), Hex(0x6a0a0a), std::clamp((y - t.X(90)) / t.X(100), 0.0f, 1.0f)); });
  t.c.Fill([&t](float x, float y) { return Ellipse(x, y, t.X(116), t.X(140), t.X(6), t.X(11), 0.4f); }, Rgb{1, 1, 1}, 0.6f);
}

void DesperatePlea(Trap& t) {  // two open hands raised toward a small light
  // A light with no solid shape, painted before the hands so that they stand in front of it.
  t.c.Glow([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(62), t.X(14)); }, t.k.accent, t.X(22), 0.9f);
  for (const float side : {-1.0f, 1.0f}) {
    auto hand = [&t, side](float x, float y) {
      const float bx = t.X(128 + side * 38), by = t.X(150);
      float d = Ellipse(x, y, bx, by, t.X(26), t.X(32), side * 0.25f);
      for (int f = 0; f < 4; ++f) {
        const float fx = bx + t.X((f - 1.5f) * 12 * side) + t.X(side * 4), fy = by - t.X(30);
        // The fingers lean outward from the palm's middle and the two inner ones are longer, 36
        // units against 26. Merging them into d one after another gives the hand a single outline
        // with no seams between its parts.
        d = SmoothUnion(d, Segment(x, y, fx, fy, fx + t.X(side * (f - 1.5f) * 3), fy - t.X(f == 0 || f == 3 ? 26 : 36), t.X(6)), t.X(4));
      }
      // The thumb points toward the middle of the picture: its offset is subtracted, so it mirrors
      // with side.
      d = SmoothUnion(d, Segment(x, y, bx - t.X(side * 22), by + t.X(4), bx - t.X(side * 42), by - t.X(18), t.X(7)), t.X(5));
      return SmoothUnion(d, Box(x, y, bx + t.X(side * 4), by + t.X(50), t.X(18), t.X(26), t.X(6)), t.X(8));
    };
    t.Body(hand, t.k.main, t.k.second);
  }
}

void ExecutionersMark(Trap& t) {  // an axe over a target mark
  auto ring = [&t](float x, float y) {
    const float r = std::min(std::abs(Circle(x, y, t.X(128), t.X(132), t.X(80))) - t.X(4), std::abs(Circle(x, y, t.X(128), t.X(132), t.X(48))) - t.X(3));
    const float cross = std::min(Box(x, y, t.X(128), t.X(132), t.X(96), t.X(3)), Box(x, y, t.X(128), t.X(132), t.X(3), t.X(96)));
    return std::min(r, cross);
  };
  t.Shine(ring, 0.5f);
  t.c.Fill([&t](float x, float y) { return Segment(x, y, t.X(92), t.X(206), t.X(160), t.X(70), t.X(7)); }, Hex(0x5a3a1e));
  auto head = [&t](float x, float y) {
    const float blade = Ellipse(x, y, t.X(176), t.X(92), t.X(38), t.X(44), 0.45f);
    // Subtracting a circle from the ellipse's lower right hollows out that side of the axe head.
    return std::max(blade, -Circle(x, y, t.X(212), t.X(110), t.X(30)));
  };
  t.Body(head, Hex(0xd6d6de), Hex(0x55555f), 0.4f);
  // Adding to a signed distance shrinks the shape, so this line runs about 3 units inside the
  // ellipse's edge.
  t.c.Outline([&t](float x, float y) { return Ellipse(x, y, t.X(176), t.X(92), t.X(38), t.X(44), 0.45f) + t.X(3); }, Hex(0xff4a3a), t.X(2), 0.7f);
}

void FrostSnare(Trap& t) {  // a noose of rope rimed with ice crystals
  t.Ground(214);
  auto rope = [&t](float x, float y) {
    // The absolute value hollows the ellipse into a loop. Ellipse scales its distance by the
    // smaller radius, so the band is 5 units either side at the front and back but about 11.7 at
    // the far left and right (70 * 5 / 30).
    const float loop = std::abs(Ellipse(x, y, t.X(128), t.X(176), t.X(70), t.X(30))) - t.X(5);
    return std::min(loop, Segment(x, y, t.X(190), t.X(168), t.X(214), t.X(40), t.X(5)));
  };
  t.Body(rope, Hex(0xc9a66b), Hex(0x6b4a22), 0.2f);
  // Seeded from a fixed name, so the crystals have the same sizes on each run.
  Random rnd(Fnv("FrostSnare"));
  for (int i = 0; i < 7; ++i) {
    const float a = i * 2 * PI / 7;
    const float px = t.X(128) + std::cos(a) * t.X(70), py = t.X(176) + std::sin(a) * t.X(30);
    // Drawn in units and scaled later by X, which keeps the proportions equal at any canvas size.
    const float size = rnd.Range(10, 16);
    t.Shine([=, &t](float x, float y) { return Star(x, y, px, py, 6, t.X(size), t.X(size * 0.3f), a); }, 0.7f);
  }
  t.Shine([&t](float x, float y) { return Star(x, y, t.X(104), t.X(78), 6, t.X(30), t.X(8), 0.2f); });
}

void GraveSeal(Trap& t) {  // a headstone closed by a wax seal
  t.Ground(216);
  auto stone = [&t](float x, float y) {
    // The circle and the slab are both 54 units to the side, so they meet flush in a rounded
    // headstone. The small blend of 2 barely softens the joint.
    return SmoothUnion(Circle(x, y, t.X(128), t.X(98), t.X(54)), Box(x, y, t.X(128), t.X(160), t.X(54), t.X(58)), t.X(2));
  };
  t.Body(stone, Hex(0x9a968e), Hex(0x46433f), 0.3f);
  t.c.Fill([&t](float x, float y) { return std::min(Box(x, y, t.X(128), t.X(98), t.X(4), t.X(26)), Box(x, y, t.X(128), t.X(88), t.X(16), t.X(4))); },
           Hex(0x2c2a27));
  // Twelve shallow points, 30 against 26 units, give the wax its uneven edge.
  auto seal = [&t](float x, float y) { return Star(x, y, t.X(128), t.X(164), 12, t.X(30), t.X(26)); };
  t.c.Glow(seal, t.k.accent, t.X(8), 0.6f);
  t.c.Fill(seal, Hex(0xa3202a));
  t.c.Outline([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(164), t.X(16)); }, Hex(0x5a0c12), t.X(3));
}

void HealingSpring(Trap& t) {  // a pool whose water leaps up in drops
  auto pool = [&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(198), t.X(90), t.X(22)); };
  t.c.Fill([&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(198), t.X(100), t.X(28)); }, Hex(0x6b6257));
  t.c.FillShaded(pool, [&t](float x, float) { return Mix(Hex(0x7fe6d0), Hex(0x1f7a6a), std::abs(x - t.X(128)) / t.X(90)); });
  for (const float side : {-1.0f, 1.0f}) {
    auto arc = [&t, side](float x, float y) {
      // The second term keeps what lies above y 190. The two rings meet at x 128 and come down at
      // 48 and 208, so the water seems to rise in the middle and fall to both sides.
      return std::max(std::abs(Circle(x, y, t.X(128 + side * 40), t.X(196), t.X(40))) - t.X(5), y - t.X(190));
    };
    t.Shine(arc, 0.5f);
  }
  t.Shine([&t](float x, float y) { return Segment(x, y, t.X(128), t.X(190), t.X(128), t.X(96), t.X(6)); }, 0.6f);
  for (int i = 0; i < 5; ++i) {
    const float px = t.X(88 + i * 20), py = t.X(i % 2 ? 70 : 86);
    t.Shine([=, &t](float x, float y) {
      return SmoothUnion(Circle(x, y, px, py + t.X(6), t.X(7)), Star(x, y, px, py - t.X(2), 3, t.X(10), t.X(3), -PI / 2), t.X(5));
    });
  }
}

void HushTotem(Trap& t) {  // three stacked heads, the top one with a sealed mouth
  t.Ground(226);
  // Listed from the bottom head to the top one, so index 2 is the head that gets the sealed mouth.
  // Steps of 52 leave 4 units between heads 48 tall.
  const std::array<float, 3> ys{170, 118, 66};
  for (std::size_t i = 0; i < ys.size(); ++i) {
    const float y0 = ys[i];
    auto head = [&t, y0](float x, float y) { return Box(x, y, t.X(128), t.X(y0), t.X(40), t.X(24), t.X(8)); };
    t.Body(head, Mix(t.k.main, Hex(0x8a5a2a), 0.5f), Mix(t.k.second, Hex(0x3a2210), 0.6f), 0.2f);
    auto eyes = [&t, y0](float x, float y) {
      // Folds the left half onto the right, so the one ellipse at x 146 also appears at x 110.
      const float mx = t.X(128) + std::abs(x - t.X(128));
      return Ellipse(mx, y, t.X(146), t.X(y0 - 6), t.X(9), t.X(4));
    };
    t.Shine(eyes, 0.6f);
    if (i == 2) {
      t.c.Fill([&t, y0](float x, float y) { return Box(x, y, t.X(128), t.X(y0 + 12), t.X(18), t.X(3)); }, Hex(0x2a1608));
      t.c.Fill([&t, y0](float x, float y) { return Box(x, y, t.X(128), t.X(y0 + 12), t.X(3), t.X(9)); }, Hex(0x2a1608));
    } else {
      t.c.Fill([&t, y0](float x, float y) { return Ellipse(x, y, t.X(128), t.X(y0 + 12), t.X(12), t.X(5)); }, Hex(0x2a1608));
    }
  }
  for (const float side : {-1.0f, 1.0f}) {
    t.Body([&t, side](float x, float y) { return Star(x, y, t.X(128 + side * 56), t.X(62), 3, t.X(22), t.X(8), side > 0 ? 0.0f : PI); },
           t.k.main, t.k.second, 0.2f);
  }
}

void JaguarPit(Trap& t) {  // a dark pit ringed with stakes, eyes glowing inside
  t.c.Fill([&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(170), t.X(100), t.X(44)); }, Hex(0x5a4030));
  t.c.FillShaded([&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(172), t.X(84), t.X(34)); },
                 [&t](float, float y) { return Mix(Hex(0x0c0806), Hex(0x24160c), std::clamp((y - t.X(140)) / t.X(60), 0.0f, 1.0f)); });
  for (const float side : {-1.0f, 1.0f}) {
    t.Shine([&t, side](float x, float y) { return Ellipse(x, y, t.X(128 + side * 16), t.X(170), t.X(8), t.X(4), side * -0.25f); });
  }
  for (int i = 0; i < 9; ++i) {
    // Angles run from PI to 2 PI, where the sine is zero or negative. With y growing downward this
    // is the far rim, so the near side stays open and the stakes keep clear of the eyes.
    const float a = PI + i * PI / 8;
    const float px = t.X(128) + std::cos(a) * t.X(92), py = t.X(166) + std::sin(a) * t.X(40);
    t.Body([=, &t](float x, float y) { return Star(x, y, px, py - t.X(22), 3, t.X(30), t.X(7), -PI / 2); }, Hex(0xc8a070), Hex(0x5a3a1e), 0.1f);
  }
}

void LastStand(Trap& t) {  // a sword planted in the ground under a torn banner
  t.Ground(214);
  auto blade = [&t](float x, float y) {
    // The star's tip is turned down and forms the sword's point, reaching y 226, below the middle
    // of the ground shadow.
    return std::min(Box(x, y, t.X(128), t.X(140), t.X(9), t.X(70)), Star(x, y, t.X(128), t.X(214), 3, t.X(12), t.X(6), PI / 2));
  };
  t.Body(blade, Hex(0xf0f0f4), Hex(0x6a6a78), 0.5f);
  t.c.Fill([&t](float x, float y) { return Box(x, y, t.X(128), t.X(66), t.X(36), t.X(6), t.X(3)); }, Hex(0xc9a040));
  t.c.Fill([&t](float x, float y) { return Box(x, y, t.X(128), t.X(44), t.X(6), t.X(18), t.X(3)); }, Hex(0x5a3a1e));
  t.Shine([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(24), t.X(8)); }, 0.7f);
  auto banner = [&t](float x, float y) {
    const float wave = std::sin((x - t.X(140)) / t.X(14)) * t.X(5);
    // Testing at y - wave shifts the cloth up and down along x by up to 5 units. The notch uses
    // the same shift, so the tear moves with the cloth.
    const float cloth = Box(x, y - wave, t.X(180), t.X(102), t.X(40), t.X(26));
    const float notch = Star(x, y - wave, t.X(224), t.X(102), 3, t.X(18), t.X(8), PI);
    return std::max(cloth, -notch);
  };
  t.Body(banner, t.k.main, t.k.second, 0.3f);
}

void MindThief(Trap& t) {  // an eye in a hood, a claw of light drawing a thought from it
  auto hood = [&t](float x, float y) {
    return SmoothUnion(Circle(x, y, t.X(128), t.X(120), t.X(70)), Box(x, y, t.X(128), t.X(190), t.X(70), t.X(30)), t.X(16));
  };
  t.Body(hood, Mix(t.k.second, Rgb{0.1f, 0.08f, 0.14f}, 0.5f), Rgb{0.04f, 0.03f, 0.06f}, 0.4f);
  auto eye = [&t](float x, float y) {
    // The overlap of two circles of radius 50 whose centres are 72 apart is a lens 28 units tall
    // around y 120. The iris of radius 13 just fits in it.
    return std::max(Circle(x, y, t.X(128), t.X(156), t.X(50)), Circle(x, y, t.X(128), t.X(84), t.X(50)));
  };
  t.c.Fill(eye, Hex(0xf2ead8));
  t.Shine([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(120), t.X(13)); });
  t.c.Fill([&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(120), t.X(4), t.X(10)); }, Rgb{0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    const float a = -0.9f + i * 0.35f;
    auto claw = [&t, a](float x, float y) {
      // The strokes fan out from (200, 52) down toward the eye and end near (185, 69), (192, 76)
      // and (195, 86).
      const float px = t.X(200) + std::cos(a) * t.X(30), py = t.X(52) + std::sin(a) * t.X(30);
      return Segment(x, y, t.X(200), t.X(52), px - t.X(34), py + t.X(40), t.X(3));
    };
    t.Shine(claw, 0.5f);
  }
}

void MirrorVeil(Trap& t) {  // an oval mirror half hidden by a veil
  auto frame = [&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(124), t.X(62), t.X(86)); };
  t.Body(frame, Hex(0xe2c06a), Hex(0x7a5a1a), 0.4f);
  auto glass = [&t](float x, float y) { return Ellipse(x, y, t.X(128), t.X(124), t.X(50), t.X(74)); };
  t.c.FillShaded(glass, [&t](float x, float y) {
    return Mix(Hex(0xdff4ff), Hex(0x5a7fa8), std::clamp((x - t.X(78) + y - t.X(50)) / t.X(220), 0.0f, 1.0f));
  });
  for (int i = 0; i < 2; ++i) {
    t.c.Fill([&t, &glass, i](float x, float y) {
      // The second term is a slanted band, and taking the max with the glass keeps the streak from
      // running over the frame. Half widths are 5 and 3 units, measured along x.
      return std::max(glass(x, y), std::abs((x - t.X(96 + i * 22)) + (y - t.X(100)) * 0.6f) - t.X(5 - i * 2));
    }, Rgb{1, 1, 1}, 0.6f);
  }
  auto veil = [&t](float x, float y) {
    const float wave = std::sin(y / t.X(12)) * t.X(4);
    // Keeps the part of the ellipse right of a wavy line at x 128, so half of the mirror stays
    // bare. The mirror's other half shows through, as the veil is painted at 0.75 opacity.
    return std::max(Ellipse(x, y, t.X(128), t.X(110), t.X(82), t.X(104)), t.X(128) + wave - x);
  };
  t.c.FillShaded(veil, [&t](float x, float) { return Mix(t.k.main, t.k.second, std::clamp((x - t.X(128)) / t.X(80), 0.0f, 1.0f)); }, 0.75f);
}

void ObsidianCaltrops(Trap& t) {  // black four-pointed caltrops strewn on the ground
  t.Ground(196);
  const std::array<std::array<float, 3>, 5> spots{{{84, 176, 0.2f}, {150, 190, 0.9f}, {190, 150, 0.4f}, {112, 128, 1.3f}, {62, 120, 0.7f}}};
  for (const auto& spot : spots) {
    // These positions are still in units and get their X inside the shapes, unlike the painters
    // that store scaled pixels under the same names.
    const float px = spot[0], py = spot[1], turn = spot[2];
    t.c.Fill([&t, px, py](float x, float y) { return Ellipse(x, y, t.X(px), t.X(py + 16), t.X(22), t.X(6)); }, Rgb{0, 0, 0}, 0.35f);
    auto caltrop = [&t, px, py, turn](float x, float y) { return Star(x, y, t.X(px), t.X(py), 4, t.X(24), t.X(6), turn); };
    t.Body(caltrop, Hex(0x3a3448), Hex(0x0c0a12), 0.5f);
    // Follows the same edge as Body's dark rim but is half as thick, so a dark line remains on
    // both sides of the accent.
    t.c.Outline(caltrop, t.k.accent, t.X(1.5f), 0.6f);
  }
}

void ObsidianWard(Trap& t) {  // a tall faceted shard of black glass, humming with light
  t.Ground(218);
  auto shard = [&t](float x, float y) {
    // The star's lower tip would reach y 226. The subtracted box starts at 220 and gives the shard
    // a flat foot.
    return std::max(Star(x, y, t.X(128), t.X(130), 4, t.X(96), t.X(34), -PI / 2), -Box(x, y, t.X(128), t.X(236), t.X(100), t.X(16)));
  };
  t.Body(shard, Hex(0x3a3050), Hex(0x08060e), 0.8f);
  // A faint white over the left half alone makes the middle line read as the ridge between two
  // facets.
  t.c.Fill([&shard, &t](float x, float y) { return std::max(shard(x, y), x - t.X(128)); }, Rgb{1, 1, 1}, 0.12f);
  t.Shine([&t](float x, float y) { return Segment(x, y, t.X(128), t.X(50), t.X(128), t.X(200), t.X(1.5f)); }, 0.6f);
}

void ReedShield(Trap& t) {  // a round shield woven of reeds and bound with cord
  auto shield = [&t](float x, float y) { return Circle(x, y, t.X(128), t.X(128), t.X(82)); };
  t.Body(shield, Hex(0xd8c27a), Hex(0x7a6428), 0.3f);
  for (int i = -4; i <= 4; ++i) {
    t.c.Fill([&t, &shield, i](float x, float y) { return std::max(shield(x, y), std::abs(x - t.X(128 + i * 18)) - t.X(1.2f)); }, Hex(0x5a4a1a), 0.8f);
  }
  for (const float band : {92.0f, 164.0f}) {
    // Adding 4 units shrinks the shield for this test, so the cords stop short of the rim. The
    // bands lie 36 units above and below the centre.
    t.c.Fill([&t, &shield, band](float x, float y) { return std::max(shield(x, y) + t.X(4), std::abs(y - t.X(band)) - t.X(6)); }, Hex(0x8a2a1a));
  }
  t.Shine([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(128), t.X(14)); }, 0.6f);
}

void SpikeTrap(Trap& t) {  // a stone plate bristling with spikes
  auto plate = [&t](float x, float y) { return Box(x, y, t.X(128), t.X(196), t.X(96), t.X(14), t.X(6)); };
  t.Body(plate, Hex(0x8a8276), Hex(0x3a352e), 0.1f);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 6 - row; ++i) {
      // The second row has five spikes from x 72 to 184, set midway between the six of the first
      // row, which run from 58 to 198.
      const float px = t.X(58 + row * 14 + i * 28), base = t.X(190 - row * 10);
      const float height = t.X(row == 0 ? 70 : 92);
      auto spike = [=, &t](float x, float y) {
        const float along = std::clamp((base - y) / height, 0.0f, 1.0f);
        // The half width shrinks from 12 units at the base to 0 at the tip, 6 at half height. The
        // last two terms cut the shape off below the base and above the tip.
        return std::max(std::abs(x - px) - t.X(12) * (1.0f - along), std::max(y - base, base - height - y));
      };
      t.Body(spike, Hex(0xe6e2da), Hex(0x6a645a), 0.2f);
    }
  }
}

void SpiritLantern(Trap& t) {  // a hanging lantern with a spirit flame inside
  t.c.Fill([&t](float x, float y) { return Segment(x, y, t.X(128), t.X(0), t.X(128), t.X(50), t.X(2.5f)); }, Hex(0x3a2a1a));
  t.c.Outline([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(58), t.X(10)); }, Hex(0x6a5a3a), t.X(4));
  auto body = [&t](float x, float y) { return Box(x, y, t.X(128), t.X(136), t.X(46), t.X(60), t.X(20)); };
  t.c.Glow(body, t.k.accent, t.X(28), 0.7f);
  // Brightest on the centre line, reaching the second colour at the sides, 46 units away, so the
  // light seems to come from within.
  t.c.FillShaded(body, [&t](float x, float) { return Mix(Mix(t.k.accent, t.k.main, 0.3f), t.k.second, std::abs(x - t.X(128)) / t.X(46)); });
  auto flame = [&t](float x, float y) {
    return SmoothUnion(Circle(x, y, t.X(128), t.X(150), t.X(18)), Star(x, y, t.X(128), t.X(124), 3, t.X(34), t.X(8), -PI / 2), t.X(12));
  };
  t.c.Fill(flame, Rgb{1, 1, 1}, 0.9f);
  for (const float y0 : {78.0f, 196.0f}) {
    t.c.Fill([&t, y0](float x, float y) { return Box(x, y, t.X(128), t.X(y0), t.X(40), t.X(7), t.X(3)); }, Hex(0x5a4020));
  }
  for (const float side : {-1.0f, 1.0f}) {
    // The bars and the caps come after the body so that they cover its glowing edges and frame it.
    t.c.Fill([&t, side](float x, float y) { return Box(x, y, t.X(128 + side * 44), t.X(136), t.X(4), t.X(58)); }, Hex(0x5a4020));
  }
}

void TempleBell(Trap& t) {  // a bronze bell ringing out
  auto bell = [&t](float x, float y) {
    const float dome = Circle(x, y, t.X(128), t.X(96), t.X(44));
    // The half width is 44 down to y 96, matching the dome's radius, then grows by 0.45 a unit to
    // about 77 at y 170, close to the lip's 80.
    const float flare = std::abs(x - t.X(128)) - (t.X(44) + std::max(0.0f, y - t.X(96)) * 0.45f);
    const float body = std::max(flare, std::max(t.X(96) - y, y - t.X(170)));
    const float lip = Ellipse(x, y, t.X(128), t.X(170), t.X(80), t.X(12));
    return std::min(std::min(dome, body), lip);
  };
  t.Body(bell, Hex(0xe8b04a), Hex(0x6a3e10), 0.4f);
  t.c.Fill([&t](float x, float y) { return Circle(x, y, t.X(128), t.X(188), t.X(12)); }, Hex(0x5a3410));
  t.c.Fill([&t](float x, float y) { return Box(x, y, t.X(128), t.X(46), t.X(12), t.X(10), t.X(4)); }, Hex(0x6a3e10));
  for (int i = 1; i <= 3; ++i) {
    for (const float side : {-1.0f, 1.0f}) {
      auto wave = [&t, i, side](float x, float y) {
        const float ring = std::abs(Circle(x, y, t.X(128), t.X(150), t.X(86 + i * 14))) - t.X(2.5f);
        // Multiplying x by side turns angle 0 toward that side, which keeps the arc away from the
        // atan2 seam. The limit works out at 30 / 60 = 0.5 radians up or down.
        return std::max(ring, std::abs(std::atan2(y - t.X(150), (x - t.X(128)) * side)) * t.X(60) - t.X(30));
      };
      t.Shine(wave, 0.4f / i);
    }
  }
}

const std::map<std::string, Painter>& Traps() {
  // Built on the first call and kept after that. Names must match exactly, including case, and a
  // new painter can be reached only once it has an entry here.
  static const std::map<std::string, Painter> traps{
      {"AncestralReturn", AncestralReturn}, {"BloodForBlood", BloodForBlood},   {"DesperatePlea", DesperatePlea},
      {"ExecutionersMark", ExecutionersMark}, {"FrostSnare", FrostSnare},       {"GraveSeal", GraveSeal},
      {"HealingSpring", HealingSpring},     {"HushTotem", HushTotem},           {"JaguarPit", JaguarPit},
      {"LastStand", LastStand},             {"MindThief", MindThief},           {"MirrorVeil", MirrorVeil},
      {"ObsidianCaltrops", ObsidianCaltrops}, {"ObsidianWard", ObsidianWard},   {"ReedShield", ReedShield},
      {"SpikeTrap", SpikeTrap},             {"SpiritLantern", SpiritLantern},   {"TempleBell", TempleBell},
  };
  return traps;
}

}  // namespace

bool PaintCounterTrap(Canvas& c, const std::string& name, const CounterColours& colours) {
  const auto it = Traps().find(name);
  // Leaves before anything is painted, so the canvas is unchanged when the name is unknown.
  if (it == Traps().end()) return false;
  // The scale comes from the width alone, so the layout fills a square canvas: 512 pixels give 2.
  // The canvas is not cleared first, and the trap is painted over whatever it holds.
  Trap trap{c, colours, c.width / 256.0f};
  it->second(trap);
  return true;
}

}  // namespace art
