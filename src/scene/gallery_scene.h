// A scene that shows the artwork and every UI control, so the look can be seen and judged on a phone screen.
#pragma once

namespace pim {

class Scene;

void BuildGalleryScene(Scene& scene);

}  // namespace pim
