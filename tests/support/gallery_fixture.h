// The gallery scene, with small artwork, in a headless engine: a screen full of controls to drive and read.
#pragma once

#include "art/artwork.h"
#include "platform/render/sprite_library.h"
#include "scene/gallery_scene.h"
#include "support/engine_fixture.h"
#include "support/screen_taps.h"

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
  Vec2 CentreOf(const char* name) { return ScreenCentreOf(*scene().Find(name)); }
};

}  // namespace pim::test
