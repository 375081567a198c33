// The settings' list of languages, each in its own name, the one in use marked; a tap switches the game to
// it at once (stored for the next launch) and closes the list.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/text/language.h"

namespace pim {

class UIImage;

class UILanguageList : public Component {
 public:
  struct Entry {
    const Language* language = nullptr;
    UIImage* face = nullptr;
  };
  // Wired by the layout: one entry per language offered, and the faces of the one in use and the others.
  std::vector<Entry> m_Entries;
  const Sprite* m_InUse = nullptr;
  const Sprite* m_Other = nullptr;

  // Each showing marks the language in use, and has the font take every name's glyphs.
  void OnEnable() override;
  void Pick(const Language& language);
  void OnClose();

 private:
  void MarkInUse();
};

}  // namespace pim
