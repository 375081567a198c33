// The premium packs' themed pictures, each drawn to about `scale` × 70 cells (0 small … 1 most of the
// play area) with proportions of its own every time; the caller checks the result against the play area.
#pragma once

#include "grid.h"
#include "platform/base/random.h"

namespace pim::levelgen {

// Jewels, turned any way
Grid GemPicture(Rng& rng, double scale);       // a cut stone: a flat table over a pointed base
Grid CrystalPicture(Rng& rng, double scale);   // a long stone pointed at both ends
Grid DropPicture(Rng& rng, double scale);      // round at one end, pointed at the other
Grid MarquisePicture(Rng& rng, double scale);  // two arcs meeting in points
Grid TrillionPicture(Rng& rng, double scale);  // a triangle with bowed sides and blunt corners
// A village
Grid CastlePicture(Rng& rng, double scale);
Grid TowerPicture(Rng& rng, double scale);
Grid TreePicture(Rng& rng, double scale);
Grid BellPicture(Rng& rng, double scale);
// A garden
Grid FishPicture(Rng& rng, double scale);
Grid MushroomPicture(Rng& rng, double scale);
Grid FlowerPicture(Rng& rng, double scale);
Grid ButterflyPicture(Rng& rng, double scale);
Grid LeafPicture(Rng& rng, double scale);
// The night sky
Grid MoonPicture(Rng& rng, double scale);
Grid RocketPicture(Rng& rng, double scale);
Grid CrownPicture(Rng& rng, double scale);
Grid PlanetPicture(Rng& rng, double scale);  // a round world with craters for windows

}  // namespace pim::levelgen
