// Every holder of engine state keeps it in the current engine context: set in one, absent from a fresh one,
// and back when the fresh one goes. A holder that slipped back to a plain static fails here by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "infra/simple_pool.h"
#include "platform/audio/audio.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/base/engine_context.h"
#include "platform/base/random.h"
#include "platform/base/resources.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/flow/time.h"
#include "platform/io/application.h"
#include "platform/io/calendar.h"
#include "platform/io/culture.h"
#include "platform/io/memory_settings_store.h"
#include "platform/render/camera.h"
#include "platform/render/overlay.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_font.h"

namespace pim {
namespace {

// One row of the table: set puts a recognisable value into a holder and isSet looks for it. The
// loop calls set once, then isSet in the same context, under a fresh one and after that has gone,
// so isSet must be false for the state a new context starts with.
struct Holder {
  const char* name;
  std::function<void()> set;
  std::function<bool()> isSet;
};

TEST(EngineStateTest, EveryHolderKeepsItsStateInTheContext) {
  HeadlessBackend backend;
  Mixer mixer;
  MemorySettingsStore store;
  Template tile("Tile", [](Scene& s) { return s.CreateObject("Tile"); });
  // The first draw of a default-built generator. The Random row discards one draw, so its next one
  // differs from this, while a fresh context's generator has yet to draw and gives this number
  // again.
  const double firstRandom = Rng().Unit();
  // Empty until the Engine row fills it; the lambdas capture it by reference, so later rows see
  // that engine.
  std::unique_ptr<Engine> engine;
  struct : OverlayDrawer {
    void DrawOverlay(DrawList&, int, int) override {}
  } overlay;
  // The rows run in this order in one context and their state adds up. The Engine row has to come
  // before CoroutineScheduler, whose set is empty, and before the rows that create objects in the
  // engine's scene. The UIFont pointer is a made-up address, only compared with null here.
  const Holder holders[] = {
      {"Time", [] { Time::BeginFrame(3.5, 0.1f); }, [] { return Time::timeAsDouble() == 3.5; }},
      {"Screen", [] { Screen::Set(320, 480); }, [] { return Screen::width() == 320; }},
      {"Input", [] { Input::State().held = true; }, [] { return Input::GetMouseButton(); }},
      {"Settings", [&] { Settings::SetStore(&store); }, [&] { return &Settings::Store() == &store; }},
      {"Application", [] { Application::Quit(); }, [] { return Application::QuitRequested(); }},
      {"Resources", [] { Resources::SetRoot("/elsewhere"); }, [] { return Resources::Root() == "/elsewhere"; }},
      {"Culture", [] { Culture::SetCurrent("de-DE"); }, [] { return Culture::Current().Name() == "de-DE"; }},
      {"Calendar", [] { Calendar::SetTodayForTesting(Date{2030, 1, 2}); }, [] { return Calendar::Today() == Date{2030, 1, 2}; }},
      {"Random", [] { Random::value(); }, [&] { return Random::Shared().Unit() != firstRandom; }},
      {"Audio", [&] { Audio::Install(&mixer); }, [&] { return Audio::mixer() == &mixer; }},
      {"SpriteLibrary", [] { SpriteLibrary::Add(Sprite{"only here"}); }, [] { return SpriteLibrary::Contains("only here"); }},
      {"TextureStore", [] { TextureStore::Add("t", 1, 1, {0, 0, 0, 0}); }, [] { return TextureStore::Count() == 1; }},
      {"UIFont", [] { UIFont::SetDefault(reinterpret_cast<UIFont*>(8)); }, [] { return UIFont::Default() != nullptr; }},
      {"Engine", [&] { engine = std::make_unique<Engine>(backend); }, [&] { return Engine::Current() == engine.get(); }},
      {"CoroutineScheduler", [] {}, [&] { return CoroutineScheduler::Current() == &engine->coroutines(); }},
      {"Camera", [&] { engine->scene().CreateObject("Camera")->AddComponent<Camera>(); }, [] { return Camera::main() != nullptr; }},
      {"EventSystem", [&] { engine->scene().CreateObject("Events")->AddComponent<EventSystem>(); },
       [] { return EventSystem::current() != nullptr; }},
      {"SpriteRenderer", [&] { engine->scene().CreateObject("Sprite")->AddComponent<SpriteRenderer>(); },
       [] { return SpriteRenderer::Visible().size() == 1; }},
      {"Overlays", [&] { Overlays::Register(&overlay); }, [] { return Overlays::All().size() == 1; }},
      {"SimplePool", [&] { SimplePool::Init(&tile, 1, "Tile"); }, [] { return SimplePool::Find("Tile") != nullptr; }},
  };
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.name);
    h.set();
    // Stops the test on failure: if the value never took, the fresh-context check below would pass
    // for nothing.
    ASSERT_TRUE(h.isSet());
    {
      // Current from here to the closing brace, where the earlier context takes over again.
      EngineContext fresh;
      EXPECT_FALSE(h.isSet()) << "a fresh context sees the state of the one before";
    }
    EXPECT_TRUE(h.isSet()) << "the state did not come back with its context";
  }
}

}  // namespace
}  // namespace pim
