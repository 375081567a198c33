// How close two colours look to a player with one of the three kinds of dichromacy: the colours simulated
// with Machado, Oliveira and Fernandes (2009) at full severity, then compared by CIEDE2000.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"

namespace pim::levelgen {

enum class Vision { kNormal, kProtanopia, kDeuteranopia, kTritanopia };
std::string VisionName(Vision v);

// sRGB in, linear light between, sRGB out; channels clamped to 0 … 1.
Color SimulateVision(Color c, Vision v);

struct Lab {
  double L = 0, a = 0, b = 0;
};
Lab ToLab(Color c);  // sRGB under D65
double Ciede2000(const Lab& x, const Lab& y);

// ΔE00 between two colours as that player sees them.
double SeenDistance(Color x, Color y, Vision v);

// Pairs of the piece palette that some dichromat sees closer than `threshold`, closest first; colour
// numbers 1 … 12 as the levels use them, each pair once, with the vision that sees them closest.
struct ClosePair {
  int a = 0, b = 0;
  Vision vision = Vision::kNormal;
  double distance = 0;
};
std::vector<ClosePair> ClosePalettePairs(double threshold);

}  // namespace pim::levelgen
