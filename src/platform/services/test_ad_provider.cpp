// The test ads' state: loads in progress, what is showing, and the events an SDK would send.
#include "platform/services/test_ad_provider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/flow/frame_demand.h"
#include "platform/flow/time.h"
#include "platform/io/main_thread_dispatcher.h"
#include "platform/services/test_ad_overlay.h"

namespace pim {
namespace {

// The ad objects are thin handles on the provider's slots; a handle that outlives its provider does nothing.
class Handle {
 public:
  // The weak token owns nothing, so it expires when the provider's own m_Alive is destroyed.
  // m_Provider is a plain reference that may dangle by then, so reach it only through provider().
  Handle(TestAdProvider& p, std::weak_ptr<bool> alive, int id) : m_Provider(p), m_Alive(std::move(alive)), m_Id(id) {}
  TestAdProvider* provider() const { return m_Alive.expired() ? nullptr : &m_Provider; }
  // Reads the phase afresh on each call. A provider that is gone, a removed slot and a load still
  // running all give false, and so does an interstitial that is on screen or already closed.
  bool Loaded() const {
    TestAdProvider* p = provider();
    const TestAdProvider::Slot* s = p ? p->Find(m_Id) : nullptr;
    return s && s->phase == TestAdProvider::Phase::Loaded;
  }
  int id() const { return m_Id; }

 private:
  TestAdProvider& m_Provider;
  std::weak_ptr<bool> m_Alive;
  int m_Id;
};

class TestBanner : public BannerView {
 public:
  TestBanner(TestAdProvider& p, std::weak_ptr<bool> alive, int id) : m_H(p, std::move(alive), id) {}
  // Removing the slot also takes the strip off the screen when this banner is the visible one.
  ~TestBanner() override {
    if (auto* p = m_H.provider()) p->RemoveSlot(m_H.id());
  }
  void LoadAd(const AdRequest&) override {
    if (auto* p = m_H.provider()) p->StartLoad(m_H.id());
  }
  void Show() override {
    if (auto* p = m_H.provider()) p->SetBannerVisible(m_H.id(), true);
  }
  void Hide() override {
    if (auto* p = m_H.provider()) p->SetBannerVisible(m_H.id(), false);
  }
  // Worked out from the current screen size alone, so it gives the same answer before a load,
  // after one and when the provider is gone.
  int HeightInPixels() const override { return TestAdProvider::BannerHeightFor(Screen::width(), Screen::height()); }

 private:
  Handle m_H;
};

class TestInterstitial : public InterstitialAd {
 public:
  TestInterstitial(TestAdProvider& p, std::weak_ptr<bool> alive, int id) : m_H(p, std::move(alive), id) {}
  // Destroying the ad while it is on screen closes its panel and gives focus back, but the closed
  // handler does not run, because the slot that leads to it is already erased.
  ~TestInterstitial() override {
    if (auto* p = m_H.provider()) p->RemoveSlot(m_H.id());
  }
  void LoadAd(const AdRequest&) override {
    if (auto* p = m_H.provider()) p->StartLoad(m_H.id());
  }
  bool IsLoaded() const override { return m_H.Loaded(); }
  void Show() override {
    if (auto* p = m_H.provider()) p->Show(m_H.id());
  }

 private:
  Handle m_H;
};

class TestRewarded : public RewardedVideo {
 public:
  TestRewarded(TestAdProvider& p, int id) : m_Provider(p), m_Id(id) {}
  void LoadAd(const AdRequest&, const std::string&) override { m_Provider.StartLoad(m_Id); }
  bool IsLoaded() const override {
    const TestAdProvider::Slot* s = m_Provider.Find(m_Id);
    return s && s->phase == TestAdProvider::Phase::Loaded;
  }
  void Show() override { m_Provider.Show(m_Id); }
  // Owned by the provider, so it never outlives it.

 private:
  TestAdProvider& m_Provider;
  int m_Id;
};

}  // namespace

TestAdProvider::TestAdProvider() : TestAdProvider(Options{}) {}

// The rewarded slot lives as long as the provider and is the first one added, so it has id 1. The
// slot must come before the object, which needs the id; the slot then gets a plain pointer back,
// while m_Rewarded keeps the ownership.
TestAdProvider::TestAdProvider(Options options) : m_Options(options), m_Rng(options.seed) {
  Slot slot;
  slot.kind = Kind::Rewarded;
  m_RewardedId = AddSlot(slot);
  auto rewarded = std::make_unique<TestRewarded>(*this, m_RewardedId);
  m_Slots[m_RewardedId].rewarded = rewarded.get();
  m_Rewarded = std::move(rewarded);
}

// Detaching comes first so that the overlay stops pointing at this provider even when there is no
// engine to destroy it through.
TestAdProvider::~TestAdProvider() {
  if (TestAdOverlay* o = m_Overlay.Get()) {
    o->Detach();
    if (Engine* engine = Engine::Current()) engine->scene().Destroy(&o->gameObject());
  }
}

int TestAdProvider::BannerHeightFor(int screenWidth, int screenHeight) {
  // The shorter side sets the density, never below 1. A 1080 x 2400 screen gives 1080 / 411 = 2.63
  // and a banner of 131 pixels, the same when turned; a 360 x 640 screen would give 0.88, so it is
  // raised to 1 and the banner is 50 pixels.
  const float density = std::max(1.0f, static_cast<float>(std::min(screenWidth, screenHeight)) / 411.0f);
  return static_cast<int>(std::lround(50.0f * density));
}

void TestAdProvider::Initialize(const std::string&) {
  Log::Info("Test ads: every ad is a local test ad");
  overlay();
}

// Only a weak reference is kept, so if the overlay has been destroyed the next call builds
// another.
TestAdOverlay* TestAdProvider::overlay() {
  if (TestAdOverlay* o = m_Overlay.Get()) return o;
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  m_Overlay = TestAdOverlay::Build(engine->scene(), *this);
  // A rebuilt overlay knows nothing of ads already showing, so the current state is pushed into
  // it.
  RefreshOverlay();
  return m_Overlay.Get();
}

// Restores only which parts are visible. The countdown and the progress bar are filled in by the
// next Step of the showing ad.
void TestAdProvider::RefreshOverlay() {
  TestAdOverlay* o = m_Overlay.Get();
  if (!o) return;
  o->SetBanner(m_VisibleBanner != 0, BannerHeightFor(Screen::width(), Screen::height()));
  o->SetInterstitial(m_ShowingInterstitial != 0);
  o->SetRewarded(RewardedShowing());
}

// The slot is added first for its id, then given a plain pointer to the banner, which the caller
// owns. That pointer stays valid because the banner's destructor removes the slot. overlay() makes
// sure something is there to call Tick, without which no load would end.
std::unique_ptr<BannerView> TestAdProvider::CreateBanner(const std::string&, AdPosition) {
  Slot slot;
  slot.kind = Kind::Banner;
  const int id = AddSlot(slot);
  auto banner = std::make_unique<TestBanner>(*this, m_Alive, id);
  m_Slots[id].banner = banner.get();
  overlay();
  return banner;
}

std::unique_ptr<InterstitialAd> TestAdProvider::CreateInterstitial(const std::string&) {
  Slot slot;
  slot.kind = Kind::Interstitial;
  const int id = AddSlot(slot);
  auto ad = std::make_unique<TestInterstitial>(*this, m_Alive, id);
  m_Slots[id].interstitial = ad.get();
  overlay();
  return ad;
}

RewardedVideo& TestAdProvider::SharedRewardedVideo() {
  overlay();
  return *m_Rewarded;
}

// Rewarded ads have one fixed slot, so its phase answers this and no separate id is kept as for
// interstitials.
bool TestAdProvider::RewardedShowing() const {
  auto it = m_Slots.find(m_RewardedId);
  return it != m_Slots.end() && it->second.phase == Phase::Showing;
}

// Map nodes do not move, so the pointer survives other slots being added or removed, but not the
// removal of its own. Look the slot up again after running a handler.
TestAdProvider::Slot* TestAdProvider::Find(int id) {
  auto it = m_Slots.find(id);
  return it == m_Slots.end() ? nullptr : &it->second;
}

// Ids count up from 1 and are not reused, which lets 0 mean "none" in m_VisibleBanner and
// m_ShowingInterstitial and keeps a stale id from reaching a newer slot.
int TestAdProvider::AddSlot(Slot slot) {
  const int id = m_NextId++;
  m_Slots.emplace(id, slot);
  return id;
}

void TestAdProvider::RemoveSlot(int id) {
  m_Slots.erase(id);
  // Hiding needs only the id, so this works although the slot is already erased.
  if (m_VisibleBanner == id) SetBannerVisible(id, false);
  if (m_ShowingInterstitial == id) {
    m_ShowingInterstitial = 0;
    if (TestAdOverlay* o = m_Overlay.Get()) o->SetInterstitial(false);
    PostFocus(true);
  }
}

void TestAdProvider::StartLoad(int id) {
  Slot* s = Find(id);
  // An ad on screen cannot be reloaded, because its due holds the time it went up and the
  // countdown is measured from that. Loading again in another phase restarts the delay, and a
  // loaded ad counts as not loaded until it ends.
  if (!s || s->phase == Phase::Showing) return;
  s->phase = Phase::Loading;
  s->due = Time::timeAsDouble() + m_Options.loadDelay;
  FrameDemand::At(s->due);
  overlay();
}

void TestAdProvider::SetBannerVisible(int id, bool visible) {
  if (visible) {
    Slot* s = Find(id);
    if (!s || s->phase != Phase::Loaded) return;  // an SDK shows a banner only once it has an ad
    // A visible banner stays in phase Loaded; Showing is for full-screen ads only. Showing a
    // second banner simply takes over the strip, and a later Hide from the first one falls through
    // to the return below.
    m_VisibleBanner = id;
  } else if (m_VisibleBanner == id) {
    m_VisibleBanner = 0;
  } else {
    return;
  }
  if (TestAdOverlay* o = overlay()) o->SetBanner(m_VisibleBanner != 0, BannerHeightFor(Screen::width(), Screen::height()));
}

void TestAdProvider::Show(int id) {
  Slot* s = Find(id);
  if (!s || s->phase != Phase::Loaded) return;
  // Only one full-screen ad may be up at a time. A refused ad keeps its Loaded phase, so it can be
  // shown later without a new load.
  if (s->kind == Kind::Interstitial && (m_ShowingInterstitial != 0 || RewardedShowing())) return;
  if (s->kind == Kind::Rewarded && m_ShowingInterstitial != 0) return;
  s->phase = Phase::Showing;
  // From here on due is the start time, not a deadline; Step subtracts it from the clock to get
  // the seconds shown.
  s->due = Time::timeAsDouble();
  s->earned = false;
  FrameDemand::NextFrame();
  TestAdOverlay* o = overlay();
  if (s->kind == Kind::Interstitial) {
    m_ShowingInterstitial = id;
    if (o) {
      o->SetInterstitial(true);
      o->SetInterstitialCountdown(static_cast<int>(std::ceil(m_Options.closeAfter)));
    }
    PostFocus(false);
    FireHandler(id, [](Slot& x) { return x.interstitial->on.opening; });
  } else {
    if (o) {
      o->SetRewarded(true);
      o->SetRewardedProgress(0, static_cast<int>(std::ceil(m_Options.rewardedLength)), false);
    }
    PostFocus(false);
    FireHandler(id, [](Slot& x) { return x.rewarded->on.opening; });
    FireHandler(id, [](Slot& x) { return x.rewarded->on.started; });
  }
}

void TestAdProvider::OnBannerClicked() {
  Slot* s = Find(m_VisibleBanner);
  // With no visible banner the id is 0, which finds no slot. A returnAt of 0 or more means the
  // player is already away, so further clicks are ignored until the return.
  if (!s || s->returnAt >= 0) return;
  // Copied because a handler may hide or replace the visible banner between the two events. If the
  // first handler destroys the banner, the second FireHandler finds no slot and does nothing.
  const int id = m_VisibleBanner;
  s->returnAt = Time::timeAsDouble() + m_Options.returnAfter;
  FrameDemand::At(s->returnAt);
  PostFocus(false);
  FireHandler(id, [](Slot& x) { return x.banner->on.opening; });
  FireHandler(id, [](Slot& x) { return x.banner->on.leavingApplication; });
}

void TestAdProvider::OnCloseInterstitial() {
  const int id = m_ShowingInterstitial;
  Slot* s = Find(id);
  if (!s) return;
  // Like an SDK's interstitial, a shown one is used up: a new load is needed.
  s->phase = Phase::Idle;
  // Cleared before the closed handler runs, so a handler that shows another loaded ad at once is
  // not refused by Show.
  m_ShowingInterstitial = 0;
  if (TestAdOverlay* o = m_Overlay.Get()) o->SetInterstitial(false);
  PostFocus(true);
  FireHandler(id, [](Slot& x) { return x.interstitial->on.closed; });
}

// Closing early is allowed: the reward event comes only from Step, so a video closed before its
// full length sends closed without rewarded.
void TestAdProvider::OnCloseRewarded() {
  Slot* s = Find(m_RewardedId);
  if (!s || s->phase != Phase::Showing) return;
  s->phase = Phase::Idle;
  if (TestAdOverlay* o = m_Overlay.Get()) o->SetRewarded(false);
  PostFocus(true);
  FireHandler(m_RewardedId, [](Slot& x) { return x.rewarded->on.closed; });
}

void TestAdProvider::Tick(double now) {
  // Kept for NextDue, which reports this time while a full-screen ad is up and so asks for the
  // next frame at once.
  m_Now = now;
  // Walk by key: a handler may add or remove slots.
  for (auto it = m_Slots.begin(); it != m_Slots.end();) {
    const int id = it->first;
    Step(id, now);
    // Finds the next higher id even if this one was erased. With slots 1, 2 and 3, if stepping 2
    // removes 2 and 3 and adds 4, the walk goes on at 4.
    it = m_Slots.upper_bound(id);
  }
}

double TestAdProvider::NextDue() const {
  double due = FrameDemand::kNever;
  for (const auto& [id, s] : m_Slots) {
    if (s.phase == Phase::Loading) due = std::min(due, s.due);
    if (s.phase == Phase::Showing) due = std::min(due, m_Now);
    if (s.kind == Kind::Banner && s.returnAt >= 0) due = std::min(due, s.returnAt);
  }
  return due;
}

// Handles at most one load end or banner return per call. If both are due in the same tick, the
// return waits for the next one; returnAt is then already past, so NextDue still reports it.
void TestAdProvider::Step(int id, double now) {
  Slot* s = Find(id);
  if (!s) return;
  if (s->phase == Phase::Loading && now >= s->due) {
    // With a failure rate of 0 no random number is drawn, so the generator's sequence stays
    // untouched.
    if (m_Options.failureRate > 0 && m_Rng.Unit() < m_Options.failureRate) {
      s->phase = Phase::Idle;
      FireFailure(id, "No fill (test ad)");
    } else {
      s->phase = Phase::Loaded;
      switch (s->kind) {
        case Kind::Banner: FireHandler(id, [](Slot& x) { return x.banner->on.loaded; }); break;
        case Kind::Interstitial: FireHandler(id, [](Slot& x) { return x.interstitial->on.loaded; }); break;
        case Kind::Rewarded: FireHandler(id, [](Slot& x) { return x.rewarded->on.loaded; }); break;
      }
    }
    return;
  }
  if (s->kind == Kind::Banner && s->returnAt >= 0 && now >= s->returnAt) {
    s->returnAt = -1;
    PostFocus(true);
    FireHandler(id, [](Slot& x) { return x.banner->on.closed; });
    return;
  }
  if (s->phase != Phase::Showing) return;
  TestAdOverlay* o = m_Overlay.Get();
  const double shown = now - s->due;
  if (s->kind == Kind::Interstitial) {
    // Rounded up so that the hint does not reach 0 early: with closeAfter at 2, 0.4 s shown leaves
    // 1.6 and displays 2. At 2 s the value is 0 and the close button appears.
    if (o) o->SetInterstitialCountdown(static_cast<int>(std::ceil(m_Options.closeAfter - shown)));
  } else if (s->kind == Kind::Rewarded) {
    const bool done = shown >= m_Options.rewardedLength;
    if (o) {
      const double left = std::max(0.0, m_Options.rewardedLength - shown);
      // The lower bound of 0.001 avoids dividing by zero when the length is set to 0.
      o->SetRewardedProgress(static_cast<float>(shown / std::max(0.001, m_Options.rewardedLength)),
                             static_cast<int>(std::ceil(left)), done);
    }
    if (done && !s->earned) {
      // Set before the handler runs, so the reward is given once per showing although Step keeps
      // coming here until the player closes the panel. Show resets it.
      s->earned = true;
      FireHandler(id, [](Slot& x) { return x.rewarded->on.rewarded; });
    }
  }
}

// The counterpart of FireHandler for handlers that take a message; the handler is copied here too,
// since it may destroy the ad that holds it.
void TestAdProvider::FireFailure(int id, const std::string& message) {
  Slot* s = Find(id);
  if (!s) return;
  AdFailureHandler handler = s->kind == Kind::Banner         ? s->banner->on.failedToLoad
                             : s->kind == Kind::Interstitial ? s->interstitial->on.failedToLoad
                                                             : s->rewarded->on.failedToLoad;
  if (handler) handler(message);
}

// A full-screen ad or a clicked banner takes the player out of the game and back, as on a phone.
void TestAdProvider::PostFocus(bool focused) {
  // Captures only the flag and looks the engine up when it runs, so a post that outlives the
  // provider still works and one without an engine does nothing.
  MainThreadDispatcher::Main().Post([focused] {
    if (Engine* engine = Engine::Current()) engine->scene().BroadcastFocus(focused);
  });
}

}  // namespace pim
