// A busy world scene for screenshots and frame benchmarks: a full board of tiles between two panels.
#pragma once

namespace pim {

class Scene;

inline constexpr int kShowcaseRows = 20;
inline constexpr int kShowcaseColumns = 20;

void BuildShowcaseScene(Scene& scene);

}  // namespace pim
