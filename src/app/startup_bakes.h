// The artwork and the typeface, drawn aside while the window opens: both need only the size of the screen,
// which the options tell before the window exists.
#pragma once

#include "art/game_font.h"
#include "platform/io/task_runner.h"
#include "platform/render/artwork_set.h"

namespace pim {

class StartupBakes {
 public:
  StartupBakes() = default;
  StartupBakes(const StartupBakes&) = delete;
  StartupBakes& operator=(const StartupBakes&) = delete;

  // Starts drawing both for a screen of that many pixels, each on a thread of its own where the build has
  // threads (else at once).
  void Start(int screenWidth, int screenHeight);
  // Waits for them and makes them the sprites and the font of the engine now running; what was drawn for a
  // screen of another size (a high-density display) is drawn again here, for this one.
  void Install(int screenWidth, int screenHeight);

  // Artwork is drawn for the screen it will be shown on: a world unit is a hundred units of the game's canvas,
  // which is fitted to the screen whichever way it is turned, so a phone turned sideways needs no new artwork.
  static int PixelsPerUnit(int screenWidth, int screenHeight);

 private:
  int m_ArtPixelsPerUnit = 0;
  ArtworkSet m_Artwork;
  GameFontBake m_Font;
  TaskRunner m_Tasks;  // last: it goes first, waiting for the work before what the work fills
};

}  // namespace pim
