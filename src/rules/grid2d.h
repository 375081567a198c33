// A small row-major 2-D array for cell maps and flags.
#pragma once

#include <cstddef>
#include <vector>

namespace pim {

template <typename T>
class Grid2D {
 public:
  Grid2D() = default;
  Grid2D(int rows, int cols, T fill = T{}) { Reset(rows, cols, fill); }

  // Keeps the storage already held, so a warm grid resized to the same or a smaller shape allocates nothing.
  void Reset(int rows, int cols, T fill = T{}) {
    m_Rows = rows > 0 ? rows : 0;
    m_Cols = cols > 0 ? cols : 0;
    m_Data.assign(static_cast<std::size_t>(m_Rows) * static_cast<std::size_t>(m_Cols), fill);
  }

  int rows() const { return m_Rows; }
  int cols() const { return m_Cols; }
  bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < m_Rows && c < m_Cols; }

  typename std::vector<T>::reference at(int r, int c) { return m_Data[Index(r, c)]; }
  typename std::vector<T>::const_reference at(int r, int c) const { return m_Data[Index(r, c)]; }

  bool operator==(const Grid2D&) const = default;

 private:
  std::size_t Index(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(m_Cols) + static_cast<std::size_t>(c);
  }

  int m_Rows = 0;
  int m_Cols = 0;
  std::vector<T> m_Data;
};

}  // namespace pim
