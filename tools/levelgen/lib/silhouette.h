// Board silhouettes: geometric and pictorial outlines drawn onto the triangle grid.
#pragma once

#include <string>
#include <vector>

#include "grid.h"
#include "platform/base/random.h"
#include "rules/pack_catalogue.h"

namespace pim::levelgen {

// One family of outlines; Make draws a random member of about `scale` (0 small … 1 the whole play area).
struct SilhouetteFamily {
  std::string name;
  Grid (*make)(Rng& rng, double scale);
};

// The families each pack draws from: classic packs share one set, premium packs have their themes.
const std::vector<SilhouetteFamily>& SilhouetteFamilies(int group, int pack);

// Cells with value 1 inside the outline, trimmed; empty when it leaves the play area or falls apart.
bool FitsPlayArea(const Grid& mask);
bool IsConnected(const Grid& grid);  // playable cells form one edge-connected group

}  // namespace pim::levelgen
