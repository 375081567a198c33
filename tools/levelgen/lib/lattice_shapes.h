// Outlines built from convex lattice polygons (every side along a grid line), so their edges come out
// straight: single polygons, clusters, mirrored and turned arrangements, bitten and chained ones.
#pragma once

#include "grid.h"
#include "platform/base/random.h"

namespace pim::levelgen {

// A convex lattice polygon: the cells lying within three bands, one per direction of the grid lines.
// Triangles, trapezoids, parallelograms, pentagons and hexagons are all of this kind.
struct HexBox {
  int r0 = 0, r1 = -1;  // rows
  int s0 = 0, s1 = -1;  // bands between "/" lines
  int b0 = 0, b1 = -1;  // bands between "\" lines
  bool Contains(int row, int col) const;
};
int SlashBand(int row, int col);
int BackslashBand(int row, int col);

// Each draws one outline of about `scale` × 70 cells (0 small … 1 most of the play area); the result may
// still miss the play area or the size asked for, which the caller checks.
Grid FacetShape(Rng& rng, double scale);     // one convex polygon
Grid ClusterShape(Rng& rng, double scale);   // two or three polygons joined
Grid MirrorShape(Rng& rng, double scale);    // polygons mirrored about an upright axis
Grid PinwheelShape(Rng& rng, double scale);  // a polygon turned three times about a grid vertex
Grid BittenShape(Rng& rng, double scale);    // a polygon with bites or a hole taken out
Grid ChainShape(Rng& rng, double scale);     // polygons in a row, each stepping off the last
Grid GrownShape(Rng& rng, double scale);     // cells added one by one, most often where they close a corner

// The shape with up to `count` hexagonal windows cut where a frame of cells can hold them all round,
// apart from each other; unchanged when there is no such place.
Grid WithWindows(const Grid& shape, int count, Rng& rng);

// Shapes with windows, which the classic packs never show.
Grid FramedShape(Rng& rng, double scale);     // one of the shapes above with one or two windows cut in
Grid RingShape(Rng& rng, double scale);       // a convex polygon with a polygon taken out of its middle
// And symmetric ones: cells grown in whole orbits of a mirror, three turns or both, like a cut stone.
Grid CrystalShape(Rng& rng, double scale);

}  // namespace pim::levelgen
