// Piece colours: the twelve the game draws, the pairs a colour-blind player confuses, and the painting
// of a level's pieces so colours spread over a pack.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "grid.h"
#include "platform/base/random.h"

namespace pim::levelgen {

// Colour numbers 1 to 12 reach all twelve tile colours: the tiles wrap 12 round to colour 0 (red).
inline constexpr int kColourNumbers = 12;
inline constexpr int PaletteSlot(int colourNumber) { return ((colourNumber % 12) + 12) % 12; }
std::string ColourName(int colourNumber);

// Pairs a colour-blind player confuses, from a simulation of the palette (colour_vision.h): any two of
// red, green and brown; any two of orange, yellow and lime; any two of sky blue, indigo and violet;
// turquoise with pink or cream; pink with sky blue, violet, indigo or orange; orange with green. Every
// pair a dichromat sees within 10 units of CIEDE2000 is among them.
bool Confusable(int colourA, int colourB);

// Pairs of colour numbers of pieces that share an edge on the board, each pair once, smaller first.
std::vector<std::pair<int, int>> TouchingColours(const Grid& board);

// Paints the levels of one pack in order. Colours used lately come last, so neighbouring levels differ and
// every colour comes round; touching pieces never get a confusable pair.
class ColourPlanner {
 public:
  // `regions` holds piece numbers 1 … n; on success `colourOf[k]` is the colour number of piece k
  // (index 0 unused) and the choice counts as this level's for the levels that follow.
  bool Paint(const Grid& regions, Rng& rng, std::vector<int>& colourOf);

 private:
  int m_Level = 0;
  int m_LastUsed[kColourNumbers + 1] = {};  // level number + 1 of the last use, 0 never
  int m_Uses[kColourNumbers + 1] = {};
};

// The board with piece numbers replaced by colours, and the storage order moved along with them.
Grid Recolour(const Grid& regions, const std::vector<int>& colourOf);
std::vector<int> RecolourIndex(const std::vector<int>& index, const std::vector<int>& colourOf);

}  // namespace pim::levelgen
