// The state report: one JSON object saying what a run shows, for end-to-end tests, bots and the browser test.
#pragma once

#include <string>

namespace pim {

class Scene;

// {"screen", "popups" (topmost last), "level" "G-P-L", "coins", "stars", "switches" {"sound", "music",
// "reminders"}, "buttons" [{"id", "label" and/or "icon", "rect" {"x", "y", "w", "h"}, "interactable"}],
// "pieces" [{"color", "centre" {"x", "y"}, "placed"}], "board" [{"x", "y"} of each playable cell]}, then
// whatever the scene's state reporters add.
// Points are screen pixels from the top-left corner, as screenshots show them; what is unknown is null.
std::string DescribeState(const Scene& scene, int screenWidth, int screenHeight);

}  // namespace pim
