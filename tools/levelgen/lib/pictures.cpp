// Each picture is drawn at a size of its own choosing with random proportions; DrawToSize brings it to
// the cells asked for, so the same picture serves a two-piece board and a seven-piece one.
#include "pictures.h"

#include <cmath>

#include "drawing.h"
#include "lattice_shapes.h"

namespace pim::levelgen {

namespace {

// A lattice triangle of side L stands L * kH high, so heights built with it keep slants at 60°. y
// grows downwards in these drawings: tops have the smaller y.
constexpr double kH = kRowHeight;

// The corners stop one step short of the full circle, so the first is not repeated and the last
// edge closes the ring; 40 steps put them 9° apart in angle.
Poly Ellipse(double cx, double cy, double a, double b, int steps = 40) {
  Poly p;
  for (int k = 0; k < steps; ++k) p.push_back({cx + a * std::cos(2 * M_PI * k / steps), cy + b * std::sin(2 * M_PI * k / steps)});
  return p;
}

}  // namespace

Grid GemPicture(Rng& rng, double scale) {
  // `table` is what the crown takes off the width, not the width of the top: at 1 the top edge is
  // 3 wide and each side runs 0.5 across and kH up.
  const double w = 4, table = w * Lerp(0.2, 0.45, rng.Unit()), depth = w * kH * Lerp(0.65, 1.0, rng.Unit());
  Drawing d;
  // The crown's sides slope at the lattice's 60°, so they come out straight.
  d.polys.push_back({{-w / 2 + table * 0.5, -table * kH}, {w / 2 - table * 0.5, -table * kH}, {w / 2, 0}, {-w / 2, 0}});
  // Starts 0.01 above the crown's lower edge, so the two polygons overlap instead of merely
  // touching along a line.
  d.polys.push_back({{-w / 2, -0.01}, {w / 2, -0.01}, {0, depth}});
  return DrawToSize(d, rng, scale);
}

Grid CrystalPicture(Rng& rng, double scale) {
  // Both points together take at most 2 * 1.73 = 3.46 of a length of at least 3.6, so the long
  // sides keep some length and the outline does not cross itself.
  const double w = 1, length = Lerp(3.6, 6.0, rng.Unit()), point = w * std::sqrt(3.0) * Lerp(0.6, 1.0, rng.Unit());
  Drawing d;
  d.polys.push_back({{0, -length / 2}, {w, -length / 2 + point}, {w, length / 2 - point}, {0, length / 2},
                     {-w, length / 2 - point}, {-w, -length / 2 + point}});
  // The same stone with x and y swapped, lying on its side. A quarter turn is no symmetry of the
  // lattice, so this gives other cells, not a turned copy.
  if (rng.Chance(50)) d.polys.front() = Poly{{-length / 2, 0}, {-length / 2 + point, -w}, {length / 2 - point, -w},
                                             {length / 2, 0}, {length / 2 - point, w}, {-length / 2 + point, w}};
  return DrawToSize(d, rng, scale);
}

Grid DropPicture(Rng& rng, double scale) {
  const double r = 1, point = r * Lerp(1.6, 2.4, rng.Unit());
  Drawing d;
  d.rounds.push_back({0, 0, r});
  const double h = r * 0.55;
  // The base is a chord of the disc 0.55 above its centre; 0.3 is about 0.55 squared, which puts
  // both corners on the rim. With the point near 1.8 the sides run on smoothly from the circle.
  d.polys.push_back({{-r * std::sqrt(1 - 0.3), -h}, {r * std::sqrt(1 - 0.3), -h}, {0, -point}});
  d.Turn(rng.Unit() * 2 * M_PI);
  return DrawToSize(d, rng, scale);
}

Grid MarquisePicture(Rng& rng, double scale) {
  // The lens between two discs of radius R whose centres lie `apart` from each other.
  const double R = 2, apart = R * Lerp(0.9, 1.4, rng.Unit()), half = std::sqrt(R * R - apart * apart / 4);
  // Half the angle each arc spans, seen from its own centre. With `apart` 2, `half` is 1.73 and
  // the sweep 60°. `apart` stays below 2 * R, so the discs do cross and the root above is real.
  const double sweep = std::atan2(half, apart / 2);
  Poly lens;
  for (int k = 0; k <= 16; ++k) {
    // The right-hand side, from the tip at (0, -half) to the one at (0, half), on the disc centred
    // to the left.
    const double t = -sweep + 2 * sweep * k / 16;
    lens.push_back({-apart / 2 + R * std::cos(t), R * std::sin(t)});
  }
  for (int k = 0; k <= 16; ++k) {
    // The left-hand side carries on from (0, half) back to (0, -half), so the two arcs form one
    // closed ring; swapping either direction would make it cross itself.
    const double t = M_PI - sweep + 2 * sweep * k / 16;
    lens.push_back({apart / 2 + R * std::cos(t), R * std::sin(t)});
  }
  Drawing d;
  d.polys.push_back(lens);
  // Half a turn covers every position, since the lens looks the same after 180°.
  d.Turn(rng.Unit() * M_PI);
  return DrawToSize(d, rng, scale);
}

Grid TrillionPicture(Rng& rng, double scale) {
  const double bow = Lerp(0.1, 0.35, rng.Unit()), blunt = Lerp(0.2, 0.5, rng.Unit());
  Poly p;
  for (int side = 0; side < 3; ++side) {
    const double a0 = -M_PI / 2 + side * 2 * M_PI / 3, a1 = a0 + 2 * M_PI / 3;
    const Pt from{2 * std::cos(a0), 2 * std::sin(a0)}, to{2 * std::cos(a1), 2 * std::sin(a1)};
    for (int k = 0; k < 8; ++k) {
      // Stops short of both corners by a quarter of `blunt`: at 0.4, t runs from 0.1 to 0.9. The
      // straight edge from one side's last point to the next side's first cuts the corner off.
      const double t = blunt / 4 + (1 - blunt / 2) * k / 7.0;
      const double out = 1 + bow * std::sin(M_PI * t);  // bowed out in the middle of the side
      // A side's middle lies 1 from the centre, so scaling by `out` moves it to 1 + bow; this
      // relies on the triangle being centred on the origin.
      const double x = from.x + (to.x - from.x) * t, y = from.y + (to.y - from.y) * t;
      p.push_back({x * out, y * out});
    }
  }
  Drawing d;
  d.polys.push_back(p);
  // A third of a turn is enough, as the three sides are alike.
  d.Turn(rng.Unit() * 2 * M_PI / 3);
  return DrawToSize(d, rng, scale);
}

Grid CastlePicture(Rng& rng, double scale) {
  // `w` is half the wall's width, here and in the pictures below that draw from -w to w.
  const double w = Lerp(1.8, 2.8, rng.Unit()), h = Lerp(1.6, 2.6, rng.Unit()) * kH;
  Drawing d;
  d.polys.push_back(Rect(-w, 0, w, h));
  const int merlons = rng.Chance(50) ? 3 : 4;
  // Merlons and the gaps between them share one width: 3 merlons and 2 gaps with w = 2 give steps
  // of 0.8, and the last merlon ends exactly at w. Each reaches 0.1 into the wall to join it.
  const double step = 2 * w / (2 * merlons - 1), tall = Lerp(0.8, 1.2, rng.Unit()) * kH;
  for (int k = 0; k < merlons; ++k) d.polys.push_back(Rect(-w + 2 * k * step, -tall, -w + (2 * k + 1) * step, 0.1));
  if (rng.Chance(40)) {
    // Corner towers standing above the wall.
    d.polys.push_back(Rect(-w - 0.3, -tall * 1.6, -w + step, h));
    d.polys.push_back(Rect(w - step, -tall * 1.6, w + 0.3, h));
  }
  // A half-round gate, open at the foot. Its radius is at most 1.12 and the wall at least 1.38
  // high, so it cannot cut through to the top.
  if (rng.Chance(60)) d.cutRounds.push_back({0, h, w * Lerp(0.25, 0.4, rng.Unit())});
  return DrawToSize(d, rng, scale);
}

Grid TowerPicture(Rng& rng, double scale) {
  const double w = 1, body = Lerp(2.0, 3.6, rng.Unit()) * kH, roof = 2 * w * Lerp(1.0, 1.4, rng.Unit());
  Drawing d;
  d.polys.push_back(UpTri(0, 0, roof));
  // The roof is as wide as the body or overhangs it by up to 0.4 a side; the body begins 0.1 above
  // the roof's base so they join.
  d.polys.push_back(Rect(-w, roof * kH - 0.1, w, roof * kH + body));
  if (rng.Chance(40)) d.polys.push_back(Rect(-w * 1.5, roof * kH + body * 0.8, w * 1.5, roof * kH + body * 1.05));
  return DrawToSize(d, rng, scale);
}

Grid TreePicture(Rng& rng, double scale) {
  const int tiers = rng.Chance(50) ? 2 : 3;
  const double L = Lerp(2.4, 3.2, rng.Unit()), step = L * kH * Lerp(0.45, 0.6, rng.Unit());
  Drawing d;
  double bottom = 0;
  for (int k = 0; k < tiers; ++k) {
    // Each tier is 0.6 wider than the one above and starts at most 0.6 of the top tier's height
    // further down, so its tip is hidden inside that tier and only the skirts show.
    const double side = L + k * 0.6;
    d.polys.push_back(UpTri(0, k * step, side));
    bottom = k * step + side * kH;
  }
  const double trunk = Lerp(0.3, 0.45, rng.Unit()) * L;
  // `bottom` holds the last tier's base after the loop; starting 0.2 above it joins the trunk to
  // the tree.
  d.polys.push_back(Rect(-trunk / 2, bottom - 0.2, trunk / 2, bottom + L * kH * Lerp(0.3, 0.5, rng.Unit())));
  return DrawToSize(d, rng, scale);
}

Grid BellPicture(Rng& rng, double scale) {
  const double r = 1, flare = Lerp(1.35, 1.7, rng.Unit()), height = Lerp(1.4, 2.0, rng.Unit());
  Drawing d;
  d.rounds.push_back({0, 0, r});
  // Its top edge is the disc's diameter, and being at least 1.4 high it swallows the disc's lower
  // half, leaving a dome on flared sides.
  d.polys.push_back({{-r, 0}, {r, 0}, {r * flare, r * height}, {-r * flare, r * height}});
  if (rng.Chance(50)) d.rounds.push_back({0, r * height, r * 0.35});  // the clapper
  return DrawToSize(d, rng, scale);
}

Grid FishPicture(Rng& rng, double scale) {
  const double a = 2, b = a * Lerp(0.5, 0.7, rng.Unit()), tail = Lerp(0.7, 1.0, rng.Unit());
  Drawing d;
  d.polys.push_back(Ellipse(0, 0, a, b));
  // The tail's tip sits at 0.8 of the body's half-length, inside the ellipse; at the very end the
  // two would meet in a single point.
  d.polys.push_back({{-a * 0.8, 0}, {-a * (0.8 + tail), -b * tail}, {-a * (0.8 + tail), b * tail}});
  if (rng.Chance(40)) d.polys.push_back({{-a * 0.2, -b * 0.8}, {a * 0.3, -b * 1.35}, {a * 0.5, -b * 0.8}});  // a fin
  return DrawToSize(d, rng, scale);
}

Grid MushroomPicture(Rng& rng, double scale) {
  const double r = 2, stem = r * Lerp(0.22, 0.36, rng.Unit()), tall = Lerp(1.6, 2.4, rng.Unit()) * kH;
  Drawing d;
  d.polys.push_back(Ellipse(0, 0, r, r * Lerp(0.6, 1.0, rng.Unit())));
  d.cutPolys.push_back(Rect(-r - 1, 0.05, r + 1, r + 1));
  // Begins 0.2 above the cap's middle line, inside the cap.
  d.polys.push_back(Rect(-stem, -0.2, stem, tall));
  return DrawToSize(d, rng, scale);
}

Grid FlowerPicture(Rng& rng, double scale) {
  const int petals = rng.Chance(50) ? 5 : 6;
  const double r = 1, reach = r * Lerp(1.05, 1.3, rng.Unit()), turn = rng.Unit() * M_PI;
  Drawing d;
  for (int k = 0; k < petals; ++k)
    d.rounds.push_back({reach * std::cos(turn + 2 * M_PI * k / petals), reach * std::sin(turn + 2 * M_PI * k / petals), r});
  // Petal centres lie 1.05 to 1.3 out, beyond the petals' radius of 1, so without this disc the
  // middle would stay uncovered.
  d.rounds.push_back({0, 0, r});
  // Hangs straight down whatever `turn` is: some petal centre is within 36° of that direction, so
  // the stem's top starts inside a petal.
  if (rng.Chance(40)) d.polys.push_back(Rect(-0.3, reach, 0.3, reach + 2.4));  // a stem
  return DrawToSize(d, rng, scale);
}

Grid ButterflyPicture(Rng& rng, double scale) {
  const double upper = 1, lower = upper * Lerp(0.6, 0.85, rng.Unit()), spread = Lerp(0.85, 1.1, rng.Unit());
  Drawing d;
  d.rounds.push_back({-upper * spread, -upper * 0.6, upper});
  d.rounds.push_back({upper * spread, -upper * 0.6, upper});
  d.rounds.push_back({-lower * spread, lower * 0.9, lower});
  d.rounds.push_back({lower * spread, lower * 0.9, lower});
  // At a spread of 1.1 the upper wings stop 0.1 short of the middle line; the body, 0.25 to each
  // side, bridges that gap.
  d.polys.push_back(Rect(-0.25, -upper * 1.2, 0.25, lower * 1.6));
  return DrawToSize(d, rng, scale);
}

Grid LeafPicture(Rng& rng, double scale) {
  const double length = 2, width = length * Lerp(0.35, 0.55, rng.Unit());
  Poly leaf;
  // Pointed at the tip, rounder towards the stalk.
  for (int k = 0; k <= 20; ++k) {
    const double t = M_PI * k / 20;
    // The last factor skews the width along the leaf: 0.825 at x = -1 (t = 60°) but 1.175 at x =
    // 1, so the fuller end is at positive x.
    leaf.push_back({-length * std::cos(t), -width * std::sin(t) * (1 - 0.35 * std::cos(t))});
  }
  // Returns along the other edge, leaving out k = 0 and 20 because the first loop already placed
  // both ends.
  for (int k = 1; k < 20; ++k) {
    const double t = M_PI - M_PI * k / 20;
    leaf.push_back({-length * std::cos(t), width * std::sin(t) * (1 - 0.35 * std::cos(t))});
  }
  Drawing d;
  d.polys.push_back(leaf);
  d.Turn(rng.Unit() * M_PI);
  return DrawToSize(d, rng, scale);
}

Grid MoonPicture(Rng& rng, double scale) {
  const double r = 2;
  Drawing d;
  d.rounds.push_back({0, 0, r});
  // The cut reaches at least 2.4 to the right, past the rim at 2, so it opens the disc into a
  // crescent instead of a window, and at least 1.2 stays at the thickest part.
  d.cutRounds.push_back({r * Lerp(0.5, 0.85, rng.Unit()), -r * Lerp(0.0, 0.3, rng.Unit()), r * Lerp(0.7, 0.9, rng.Unit())});
  return DrawToSize(d, rng, scale);
}

Grid RocketPicture(Rng& rng, double scale) {
  const double w = 1, body = Lerp(1.8, 3.2, rng.Unit()) * kH, nose = 2 * w + 0.2;
  Drawing d;
  d.polys.push_back(UpTri(0, 0, nose));
  d.polys.push_back(Rect(-w, nose * kH - 0.1, w, nose * kH + body));
  const double base = nose * kH + body, fin = Lerp(0.7, 1.2, rng.Unit());
  // The fins lean on the body's sides from 1.4 * kH above its base to 0.1 below it, so their lower
  // edges stand out.
  d.polys.push_back({{-w, base - 1.4 * kH}, {-w - fin, base + 0.1}, {-w, base + 0.1}});
  d.polys.push_back({{w, base - 1.4 * kH}, {w + fin, base + 0.1}, {w, base + 0.1}});
  // Only `polys` are flipped, which suffices while the rocket has no rounds or cuts.
  if (rng.Chance(50))
    for (Poly& p : d.polys) p = Flip(p);
  return DrawToSize(d, rng, scale);
}

Grid CrownPicture(Rng& rng, double scale) {
  const double w = 2, band = Lerp(1.2, 2.0, rng.Unit()) * kH, tall = Lerp(1.6, 2.4, rng.Unit()) * kH;
  const int points = rng.Chance(60) ? 3 : 5;
  Drawing d;
  d.polys.push_back(Rect(-w, 0, w, band));
  for (int k = 0; k < points; ++k) {
    // Each point takes an equal share of the band, so neighbouring bases meet: three points have
    // centres at -1.33, 0 and 1.33 and reach 0.67 to each side.
    const double cx = -w + (k + 0.5) * 2 * w / points, half = w / points;
    d.polys.push_back({{cx - half, 0.1}, {cx, -tall}, {cx + half, 0.1}});
  }
  return DrawToSize(d, rng, scale);
}

Grid PlanetPicture(Rng& rng, double scale) {
  const double a = 2, b = a * Lerp(0.8, 1.0, rng.Unit());
  Drawing d;
  d.polys.push_back(Ellipse(0, 0, a, b));
  d.Turn(rng.Unit() * M_PI);
  // Craters are windows: drawn round the size of the cells they take.
  const Grid world = DrawToSize(d, rng, scale + 6 / 70.0);
  return WithWindows(world, rng.Chance(35) ? 2 : 1, rng);
}

}  // namespace pim::levelgen
