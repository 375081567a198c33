// The state report: one JSON object saying what a run shows, for end-to-end tests, bots and the browser test.
#pragma once

#include <string>

namespace pim {

class Scene;

// {"screen", "popups" (topmost last), "level" "G-P-L", "coins", "stars", "switches" {"sound", "music",
// "reminders"}, "buttons" [{"id", "label" and/or "icon", "rect" {"x", "y", "w", "h"}, "interactable",
// "clipped", "covered"}], "pieces" [{"color", "centre" {"x", "y"}, "placed"}], "board" [{"x", "y"} of each
// playable cell], "areas" {"board", "storage"} (the boxes of the board's cells and of the stored pieces, or
// null)}, then whatever the scene's state reporters add. A button's rect is its tap area, the part seen on the
// screen and inside any scroll view; "clipped" says part of it is not seen, "covered" that a tap in its
// middle reaches something else first.
// Points are screen pixels from the top-left corner, as screenshots show them; what is unknown is null.
std::string DescribeState(const Scene& scene, int screenWidth, int screenHeight);

}  // namespace pim
