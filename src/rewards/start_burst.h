// The result panel's star burst: the stars gather at its centre, then fly out around a circle.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace pim {

class GameObject;

// The panel's appear animation calls PrepareToBurst, BurstStars and RunText, in that order.
class StartBurst : public Component {
 public:
  std::vector<GameObject*> m_Stars;
  bool m_CallRunText = true;
  // Distances are drawn in world units; stars on a canvas move this many canvas units per world unit.
  float m_UnitsPerWorldUnit = 1;

  void PrepareToBurst();
  void BurstStars();
  // Starts the result panel's count, on the panel this burst sits in, while m_CallRunText.
  void RunText();
};

}  // namespace pim
