// The gallery scene, with small artwork, in a headless engine: a screen full of controls to drive and read.
#pragma once

#include "art/artwork.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/rect_transform.h"
#include "scene/gallery_scene.h"
#include "support/engine_fixture.h"

namespace pim::test {

class GalleryTest : public EngineTest {
 protected:
  GalleryTest() : EngineTest(1.0 / 60.0) {
    SpriteLibrary::Load(BuildArtwork(40));
    engine.RegisterScene("Gallery", BuildGalleryScene);
    engine.LoadScene("Gallery");
    Frames(1);
  }
  // The centre of a named UI object, in screen pixels from the bottom left.
  Vec2 CentreOf(const char* name) {
    Vec2 c[4];
    scene().Find(name)->GetComponent<RectTransform>()->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
};

}  // namespace pim::test
