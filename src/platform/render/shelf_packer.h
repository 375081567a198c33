// Shelf packing of rectangles into one fixed-size page: rows of rectangles filled left to right.
#pragma once

#include <optional>

namespace pim {

struct PackedSpot {
  int x = 0, y = 0;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : m_Width(width), m_Height(height) {}
  // A free spot for a w × h rectangle, or none when the page is full. Best results with rectangles
  // offered tallest first.
  std::optional<PackedSpot> Pack(int w, int h);
  int UsedHeight() const { return m_ShelfY + m_ShelfHeight; }

 private:
  int m_Width, m_Height;
  int m_ShelfY = 0, m_ShelfHeight = 0, m_CursorX = 0;
};

inline std::optional<PackedSpot> ShelfPacker::Pack(int w, int h) {
  if (w <= 0 || h <= 0 || w > m_Width || h > m_Height) return std::nullopt;
  if (m_CursorX + w > m_Width) {
    m_ShelfY += m_ShelfHeight;
    m_ShelfHeight = 0;
    m_CursorX = 0;
  }
  if (m_ShelfY + h > m_Height) return std::nullopt;
  PackedSpot spot{m_CursorX, m_ShelfY};
  m_CursorX += w;
  if (h > m_ShelfHeight) m_ShelfHeight = h;
  return spot;
}

}  // namespace pim
