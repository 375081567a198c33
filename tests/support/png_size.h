// Reads the width and height a PNG file says it has, so tests can tell a real picture was written.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace pim::test {

// None unless the file starts with the PNG signature and an image header.
inline std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (!in || head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G' || head[12] != 'I' || head[13] != 'H')
    return std::nullopt;
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return std::make_pair(be32(16), be32(20));
}

}  // namespace pim::test
