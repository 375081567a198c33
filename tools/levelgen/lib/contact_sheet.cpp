// Contact sheet layout and board drawing.
#include "contact_sheet.h"

#include <algorithm>
#include <array>

namespace pim::levelgen {

namespace {

constexpr double kH = 0.8660254037844386;
constexpr int kTileW = 240, kTileH = 190, kPerRow = 8;
constexpr Rgb kObstacle{70, 70, 78}, kBorder{40, 40, 48}, kPaper{250, 248, 242}, kInk{30, 30, 30};

}  // namespace

Rgb PieceColor(int colorNumber) {
  static const std::array<Rgb, 12> kPalette = {
      Rgb{200, 200, 200}, Rgb{231, 76, 60},  Rgb{241, 196, 15}, Rgb{46, 204, 113}, Rgb{52, 152, 219},
      Rgb{155, 89, 182},  Rgb{230, 126, 34}, Rgb{26, 188, 156}, Rgb{236, 112, 170}, Rgb{127, 140, 141},
      Rgb{160, 110, 60},  Rgb{30, 90, 160}};
  return kPalette[static_cast<size_t>(std::clamp(colorNumber, 0, 11))];
}

void DrawBoard(Canvas& canvas, const Grid& board, int x, int y, int w, int h) {
  if (board.rows == 0 || board.cols == 0) return;
  const double unitsW = (board.cols + 1) * 0.5, unitsH = board.rows * kH;
  const double s = std::min({w / unitsW, h / unitsH, 40.0});
  const double ox = x + (w - unitsW * s) / 2, oy = y + (h - unitsH * s) / 2;
  auto corners = [&](int r, int c, std::array<double, 6>& p) {
    const double left = ox + c * 0.5 * s, top = oy + r * kH * s, bottom = top + kH * s;
    if (IsUp(r, c)) p = {left + 0.5 * s, top, left + s, bottom, left, bottom};
    else p = {left, top, left + s, top, left + 0.5 * s, bottom};
  };
  std::array<double, 6> p{};
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) {
      const int v = board.At(r, c);
      if (v == 0) continue;
      corners(r, c, p);
      const Rgb color = v < 0 ? kObstacle : PieceColor(v);
      canvas.FillTriangle(p[0], p[1], p[2], p[3], p[4], p[5], color);
    }
  // Faint lines inside pieces, strong ones between pieces and around the board.
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.cols; ++c) {
      const int v = board.At(r, c);
      if (v == 0) continue;
      corners(r, c, p);
      const bool up = IsUp(r, c);
      // Edges in order: the two slanted sides, then the flat side.
      const std::array<std::array<double, 4>, 3> edges =
          up ? std::array<std::array<double, 4>, 3>{{{p[4], p[5], p[0], p[1]}, {p[0], p[1], p[2], p[3]}, {p[4], p[5], p[2], p[3]}}}
             : std::array<std::array<double, 4>, 3>{{{p[0], p[1], p[4], p[5]}, {p[4], p[5], p[2], p[3]}, {p[0], p[1], p[2], p[3]}}};
      const std::array<int, 3> across = {board.At(r, c - 1), board.At(r, c + 1), up ? board.At(r + 1, c) : board.At(r - 1, c)};
      for (size_t k = 0; k < 3; ++k) {
        const auto& e = edges[k];
        if (across[k] == v) canvas.Line(e[0], e[1], e[2], e[3], 0.8, Rgb{255, 255, 255});
        else canvas.Line(e[0], e[1], e[2], e[3], std::max(1.5, s * 0.07), kBorder);
      }
    }
}

bool WriteContactSheet(const std::vector<Grid>& boards, const std::string& path) {
  const int rows = (static_cast<int>(boards.size()) + kPerRow - 1) / kPerRow;
  Canvas canvas(kTileW * kPerRow, std::max(1, rows) * kTileH, kPaper);
  for (size_t i = 0; i < boards.size(); ++i) {
    const int tx = static_cast<int>(i % kPerRow) * kTileW, ty = static_cast<int>(i / kPerRow) * kTileH;
    canvas.Line(tx + 0.5, ty + 0.5, tx + kTileW - 0.5, ty + 0.5, 1, Rgb{215, 212, 205});
    canvas.Line(tx + 0.5, ty + 0.5, tx + 0.5, ty + kTileH - 0.5, 1, Rgb{215, 212, 205});
    canvas.Text(tx + 8, ty + 8, std::to_string(i + 1), 3, kInk);
    DrawBoard(canvas, boards[i], tx + 10, ty + 30, kTileW - 20, kTileH - 40);
  }
  return canvas.SavePng(path);
}

}  // namespace pim::levelgen
