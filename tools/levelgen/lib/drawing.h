// Outlines drawn in the plane, polygons and discs added and cut away, and rasterised onto the triangle
// grid by triangle centroid. Units: one cell width; y grows downwards.
#pragma once

#include <vector>

#include "grid.h"
#include "platform/base/random.h"

namespace pim::levelgen {

inline constexpr double kRowHeight = 0.8660254037844386;  // for a cell width of 1

struct Pt {
  double x, y;
};
using Poly = std::vector<Pt>;
struct Round {
  double x, y, r;
};

// The union of the added parts minus the cut parts.
struct Drawing {
  std::vector<Poly> polys;
  std::vector<Round> rounds;
  std::vector<Poly> cutPolys;
  std::vector<Round> cutRounds;

  void Scale(double k);      // about the origin
  void Turn(double angle);   // about the origin, in radians
  bool Inside(double x, double y) const;
};

// The origin on a lattice vertex, or nudged (at random) so the drawing meets the grid another way; the
// cells trimmed.
Grid Rasterise(const Drawing& d, Rng& rng);
// The drawing grown or shrunk to about `scale` × 70 cells, whatever its proportions: drawn once, then
// again at the size the first count asks for.
Grid DrawToSize(Drawing d, Rng& rng, double scale);

Poly Flip(Poly p);  // top to bottom
Poly Rect(double x0, double y0, double x1, double y1);
// Lattice triangles of side L: pointing up with the apex at (x, y), or down with the top edge's middle there.
Poly UpTri(double x, double y, double L);
Poly DownTri(double x, double y, double L);
// Each corner cut back by its own length along both edges.
Poly CutCorners(const Poly& p, const std::vector<double>& cuts);

double Lerp(double lo, double hi, double t);  // t clamped to 0 … 1
double Jitter(Rng& rng, double scale);        // scale ± 0.15

}  // namespace pim::levelgen
