// The game's colours: twelve piece colours that differ in lightness as well as hue (so they stay apart
// for the common colour-vision deficiencies as far as twelve colours can), on a calm dark-blue board.
#pragma once

#include <array>

#include "platform/base/math.h"

namespace pim {

struct Palette {
  static constexpr int kPieceColours = 12;
  static constexpr std::array<Color, kPieceColours> kPieces = {
      Color::Hex(0xE8414F),  // 0 red
      Color::Hex(0xF58A2E),  // 1 orange
      Color::Hex(0xF9D13E),  // 2 yellow
      Color::Hex(0x98D13A),  // 3 lime
      Color::Hex(0x23A35E),  // 4 green
      Color::Hex(0x34C8D0),  // 5 turquoise
      Color::Hex(0x3D8FE8),  // 6 sky blue
      Color::Hex(0x4B4FCB),  // 7 indigo
      Color::Hex(0x9A5CDB),  // 8 violet
      Color::Hex(0xE45DB9),  // 9 pink
      Color::Hex(0x9C6136),  // 10 brown
      Color::Hex(0xF1E9D8),  // 11 cream
  };
  // Colour numbers outside 0..11 wrap around, as tile sprites do.
  static constexpr Color Piece(int k) { return kPieces[static_cast<std::size_t>(((k % 12) + 12) % 12)]; }

  static constexpr Color kBackgroundTop = Color::Hex(0x2E3563);
  static constexpr Color kBackgroundBottom = Color::Hex(0x1C2042);
  static constexpr Color kBoardCell = Color::Hex(0x414A82);
  static constexpr Color kObstacle = Color::Hex(0x191C33);
  static constexpr Color kObstacleHatch = Color::Hex(0x343A63);

  static constexpr Color kPanel = Color::Hex(0xF7F2E9);
  static constexpr Color kPanelShade = Color::Hex(0xD9D0C2);
  static constexpr Color kButtonPrimary = Color::Hex(0x3DBE6A);
  static constexpr Color kButtonSecondary = Color::Hex(0x3D8FE8);
  static constexpr Color kButtonWarm = Color::Hex(0xF5A03A);
  static constexpr Color kButtonDisabled = Color::Hex(0x9A98AD);
  static constexpr Color kGold = Color::Hex(0xFFC83D);
  static constexpr Color kGoldDark = Color::Hex(0xD98E1E);

  static constexpr Color kTextLight = Color::Hex(0xFFFFFF);
  static constexpr Color kTextDark = Color::Hex(0x35304F);
  static constexpr Color kTextMuted = Color::Hex(0x8C88A6);
  static constexpr Color kTextGold = Color::Hex(0xFFD666);
};

// Mixes a colour towards white (amount > 0) or black (amount < 0), keeping alpha.
constexpr Color Shade(Color c, float amount) {
  float t = amount < 0 ? -amount : amount;
  float target = amount < 0 ? 0.0f : 1.0f;
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

}  // namespace pim
