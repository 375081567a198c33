// The simulation matrices act on linear RGB; CIEDE2000 follows Sharma, Wu and Dalal's notes on it.
#include "colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/palette.h"
#include "colour_plan.h"

namespace pim::levelgen {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
// Each row of these matrices sums to 1 within rounding, here 0.367322 + 0.860646 - 0.227968, so
// greys stay grey.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

// The sRGB transfer curve, straight near black and a power above; 0.5 becomes about 0.214. ToSrgb
// is its inverse.
double ToLinear(double u) { return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); }
double ToSrgb(double u) { return u <= 0.0031308 ? u * 12.92 : 1.055 * std::pow(u, 1 / 2.4) - 0.055; }
double Degrees(double radians) { return radians * 180 / M_PI; }
double Radians(double degrees) { return degrees * M_PI / 180; }

}  // namespace

std::string VisionName(Vision v) {
  switch (v) {
    case Vision::kProtanopia: return "protanopia";
    case Vision::kDeuteranopia: return "deuteranopia";
    case Vision::kTritanopia: return "tritanopia";
    case Vision::kNormal: break;
  }
  return "normal vision";
}

Color SimulateVision(Color c, Vision v) {
  // Returning early spares normal vision the rounding of a trip through linear light.
  if (v == Vision::kNormal) return c;
  const Matrix& m = v == Vision::kProtanopia ? kProtanopia : v == Vision::kDeuteranopia ? kDeuteranopia : kTritanopia;
  const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  double out[3];
  // The matrices have negative entries, so a result can leave the range: pure red under protanopia
  // gives blue -0.003882, clamped to 0.
  for (int i = 0; i < 3; ++i)
    out[i] = ToSrgb(std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0));
  return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]), c.a};
}

// The divisors 0.95047 and 1.08883 are the row sums for white, so white comes out at L 100 with a
// and b near 0.
Lab ToLab(Color c) {
  const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // The straight branch takes over near zero, where the cube root is too steep; black gives 16/116
  // and so L 0.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b), cMean = (c1 + c2) / 2;
  // Stretches the a axis for weak colours: the factor 1 + g is 1.5 at grey, about 1.15 at mean
  // chroma 25, and nears 1 for strong colours.
  const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
  const double dL = y.L - x.L, dC = c2p - c1p;
  double dh = 0;
  // Hue difference the short way round: 350 to 10 gives -340, then 20. A grey has no hue, so the
  // difference stays 0.
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
  const double lMean = (x.L + y.L) / 2, cpMean = (c1p + c2p) / 2;
  // If one colour is grey its hue is 0, so the plain sum is the other colour's hue.
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    // The mean must lie on the shorter arc: 350 and 20 are 330 apart and sum to 370, which gives 5
    // rather than 185.
    if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
    else hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
  // Couples the chroma and hue differences; it is strongest around hue 275, in the blues, and
  // fades away from there.
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

double SeenDistance(Color x, Color y, Vision v) {
  return Ciede2000(ToLab(SimulateVision(x, v)), ToLab(SimulateVision(y, v)));
}

std::vector<ClosePair> ClosePalettePairs(double threshold) {
  std::vector<ClosePair> pairs;
  for (int a = 1; a <= kColourNumbers; ++a)
    for (int b = a + 1; b <= kColourNumbers; ++b) {
      // The 1e9 is a starting value that the first simulated vision replaces. Normal vision is not
      // measured, so it never decides whether a pair is listed.
      ClosePair closest{a, b, Vision::kNormal, 1e9};
      for (Vision v : {Vision::kProtanopia, Vision::kDeuteranopia, Vision::kTritanopia}) {
        const double d = SeenDistance(Palette::Piece(a), Palette::Piece(b), v);
        // On a tie the vision tried earlier is kept.
        if (d < closest.distance) closest = {a, b, v, d};
      }
      if (closest.distance < threshold) pairs.push_back(closest);
    }
  std::sort(pairs.begin(), pairs.end(), [](const ClosePair& x, const ClosePair& y) { return x.distance < y.distance; });
  return pairs;
}

}  // namespace pim::levelgen
