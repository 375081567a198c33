// The picture last put on a screen, kept so that a frame that would look the same is not drawn again.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/render/draw_list.h"

namespace pim {

class ShownFrame {
 public:
  // True when the frame would look different from the one on the screen (or none is there yet, or the screen
  // lost it): it is then taken as the one shown. The same draw list over the same texture contents, clear
  // colour and size is the same picture.
  bool Differs(const DrawList& list, Color background, int width, int height);
  // The screen no longer holds the picture (uncovered, shown again, its device reset): the next frame is drawn.
  void Forget() { m_Held = false; }

 private:
  // The version of each command's texture, so new pixels under the same coordinates count as a change.
  void ReadVersions(const DrawList& list, std::vector<int>& out) const;

  bool m_Held = false;
  DrawList m_List;
  std::vector<int> m_Versions, m_NewVersions;
  Color m_Background;
  int m_Width = 0, m_Height = 0;
};

}  // namespace pim
