// webicons --out DIR --font FILE: writes the web page's icons and its loading logo as PNG files into DIR.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "web_icons.h"

namespace {

constexpr int kLogoWidth = 300;  // shown at half that on the page

int Usage() {
  std::fputs("usage: webicons --out DIR --font FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, fontPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--out") out = argv[i + 1];
    else if (flag == "--font") fontPath = argv[i + 1];
    else return Usage();
  }
  if (out.empty() || fontPath.empty() || argc % 2 == 0) return Usage();

  std::ifstream in(fontPath, std::ios::binary);
  const std::vector<unsigned char> font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "webicons: cannot read the font %s\n", fontPath.c_str());
    return 1;
  }
  for (const pim::webicons::IconFile& icon : pim::webicons::IconFiles()) {
    if (!pim::webicons::DrawIcon(icon.size, icon.shape).WritePng(out + "/" + icon.name)) return 1;
  }
  const std::optional<pim::Image> logo = pim::webicons::DrawLogo(kLogoWidth, font);
  if (!logo) {
    std::fprintf(stderr, "webicons: %s is no usable font\n", fontPath.c_str());
    return 1;
  }
  return logo->WritePng(out + "/logo.png") ? 0 : 1;
}
