// Every screen and popup in every language, and in a pseudo-language 40 % longer with accents, on every screen
// shape the layout is checked on: drawn, and read back through the layout, no text runs out of its box (or had to
// go below the smallest size it may shrink to), none runs into a control beside it, and no character is
// missing from the font baked for the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/game_font.h"
#include "platform/base/resources.h"
#include "platform/base/utf8.h"
#include "platform/core/backend.h"
#include "platform/render/draw_list.h"
#include "platform/text/texts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "rewards/ui_ingame.h"
#include "rewards/ui_panel_result.h"
#include "rewards/watch_caption.h"
#include "screens/ui_language_list.h"
#include "screens/ui_popup.h"
#include "screens/ui_rate.h"
#include "screens/ui_save_notice.h"
#include "support/rewards_fixture.h"
#include "support/screen_shapes.h"

namespace pim {
namespace {

using Shape = test::ScreenShape;

struct Case {
  Shape shape;
  const Language* language;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Shape& shape : test::kScreenShapes)
    for (const Language& language : Language::All()) cases.push_back({shape, &language});
  return cases;
}

// A rect in world units by its corners' extremes.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o, float slack) const {
    return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
  }
};

Box BoxOf(const Vec2 c[4]) {
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < 4; ++i) {
    b.x0 = std::min(b.x0, c[i].x);
    b.x1 = std::max(b.x1, c[i].x);
    b.y0 = std::min(b.y0, c[i].y);
    b.y1 = std::max(b.y1, c[i].y);
  }
  return b;
}

// Where a label's text lies, from its rect's corners (bottom-left, top-left, top-right, bottom-right) and how
// the text sat in the rect.
Box TextBox(const Label& label, const Vec2 c[4]) {
  const Label::Drawn& d = label.lastDrawn();
  const float w = std::max(d.rect.x, 1e-3f), h = std::max(d.rect.y, 1e-3f);
  const Vec2 block = d.fit.block;
  const float x = label.align == TextAlign::Left ? 0 : label.align == TextAlign::Right ? w - block.x : (w - block.x) / 2;
  const float y = label.valign == Label::VAlign::Top ? h - block.y : label.valign == Label::VAlign::Bottom ? 0 : (h - block.y) / 2;
  auto at = [&](float u, float v) { return c[0] + (c[3] - c[0]) * (u / w) + (c[1] - c[0]) * (v / h); };
  const Vec2 corners[4] = {at(x, y), at(x, y + block.y), at(x + block.x, y + block.y), at(x + block.x, y)};
  return BoxOf(corners);
}

// The popup a control belongs to, else its screen (the object right under the canvas's layers).
const GameObject* OwnerOf(const GameObject& object) {
  const Transform* t = &object.transform();
  while (t) {
    if (t->gameObject().GetComponent<UIPopup>()) return &t->gameObject();
    const Transform* parent = t->parent();
    if (!parent || !parent->parent() || !parent->parent()->parent()) return &t->gameObject();
    t = parent;
  }
  return nullptr;
}

bool IsAncestor(const GameObject& maybe, const GameObject& of) {
  for (const Transform* t = &of.transform(); t; t = t->parent())
    if (&t->gameObject() == &maybe) return true;
  return false;
}

std::string Codepoints(const std::vector<char32_t>& cps) {
  std::ostringstream out;
  for (char32_t c : cps) out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << ' ';
  return out.str();
}

class TextFitTest : public test::RewardsTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    // The packaged levels, tables and fonts.
    Resources::SetRoot("");
    Texts::Use(*GetParam().language);
    Resize();
  }
  void TearDown() override {
    RewardsTest::TearDown();
    Texts::Use(Language::English());
  }

  // The screen of the case, and the font baked for it and the language, as a launch bakes it.
  void Resize() {
    const Shape& s = GetParam().shape;
    backend.SetScreenSize(s.w, s.h);
    Screen::Set(s.w, s.h);
    UseGameFont(s.w, s.h);
  }

  // Draws every canvas once, then reads each label that drew: what is wrong with it, once per text.
  void Check(const std::string& where) {
    engine.RunUntil([&] { return !Appearing(); }, 60);
    Frames(1);
    const std::uint64_t before = Label::DrawSerial();
    DrawList list;
    for (Canvas* canvas : Canvas::All()) canvas->DrawOverlay(list, Screen::width(), Screen::height());
    std::vector<Label*> labels;
    std::vector<Button*> buttons;
    for (GameObject* root : scene().RootObjects()) {
      root->GetComponentsInChildren(labels);
      root->GetComponentsInChildren(buttons);
    }
    ++checked;
    for (const Label* label : labels) {
      const Label::Drawn& d = label->lastDrawn();
      if (d.serial <= before || label->text().empty()) continue;
      ++drawn;
      const std::string what = where + ": \"" + label->text() + "\"";
      if (d.fit.squeezed) Fault(what + " needed " + std::to_string(d.fit.scale) + " of its size, below the floor");
      if (d.fit.block.x > d.rect.x + 1 || d.fit.block.y > d.rect.y + 1)
        Fault(what + " runs out of its " + std::to_string(static_cast<int>(d.rect.x)) + " x " +
              std::to_string(static_cast<int>(d.rect.y)) + " box");
      if (const std::vector<char32_t> missing = label->MissingGlyphs(); !missing.empty())
        Fault(what + " has no glyph for " + Codepoints(missing));
      Vec2 c[4];
      label->GetComponent<RectTransform>()->GetWorldCorners(c);
      const Box text = TextBox(*label, c);
      const GameObject* owner = OwnerOf(label->gameObject());
      for (const Button* button : buttons) {
        if (!button->isActiveAndEnabled() || IsAncestor(button->gameObject(), label->gameObject())) continue;
        if (OwnerOf(button->gameObject()) != owner) continue;
        Vec2 b[4];
        button->GetComponent<RectTransform>()->GetWorldCorners(b);
        if (text.Overlaps(BoxOf(b), 0.02f)) Fault(what + " runs into " + button->id);
      }
    }
  }
  void Fault(const std::string& what) {
    if (faults.insert(what).second) ADD_FAILURE() << GetParam().language->tag << " at " << GetParam().shape.what << ", " << what;
  }

  void Close(UIPopup* popup) {
    if (!popup) return;
    popup->gameObject().SetActive(false);
    Frames(1);
  }

  std::set<std::string> faults;
  int checked = 0, drawn = 0;
};

TEST_P(TextFitTest, EveryScreenAndPopupFitsItsText) {
  // A first launch: the tutorial's card over the first level.
  Launch();
  ASSERT_TRUE(engine.RunUntil([&] { return Open("UITutorial") && !ui->ChangePending(); }, 300));
  Check("first launch");

  // A returning player on the main menu, and every popup it opens.
  Again();
  Resources::SetRoot("");
  Returning();
  m_Store->SetInt("coin", 20);
  Launch();
  Check("main menu");
  ui->ShowSetting();
  Check("settings");
  ui->ShowLanguageList();
  Check("language list");
  Close(ui->m_LanguageList->GetComponent<UIPopup>());
  Close(ui->openPopups().empty() ? nullptr : ui->openPopups().back());
  ui->ShowShop(100);
  Check("free coins, short of 80");
  Close(ui->openPopups().back());
  ui->ShowRatePopup();
  Check("rate");
  ui->m_Rate->m_Title->SetText(Tr(UIRate::kThanks));
  Check("rate, thanked");
  Close(ui->openPopups().back());
  ui->ShowExitPopup();
  Check("exit");
  Close(ui->openPopups().back());
  ui->ShowDailyGift();
  Check("daily reward");
  Close(ui->openPopups().back());
  ui->ShowAdLoading();
  Check("ad loading cover");
  ui->HideAdLoading();
  UISaveNotice* notice = nullptr;
  for (GameObject* root : scene().RootObjects())
    if (!notice) notice = root->GetComponentInChildren<UISaveNotice>(true);
  if (notice && notice->m_Toast) {
    notice->m_Toast->SetActive(true);
    Check("save notice");
    notice->m_Toast->SetActive(false);
  }

  ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
  WaitForChange();
  Check("classic packs");
  ui->ShowUnlockClassicPopup(1);
  Check("classic unlock");
  Close(ui->openPopups().back());
  ASSERT_TRUE(Tap("UIPackageSelect.OnNextScreen"));
  Frames(60);
  Check("premium packs");
  ui->ShowUnlockPopup(0);
  Check("premium unlock");
  Close(ui->openPopups().back());
  ASSERT_TRUE(Tap("UIPackageSelect.OnBackScreen"));
  Frames(60);
  ASSERT_TRUE(Tap("UIPackageSelect.pack.0-0"));
  WaitForChange();
  Check("levels");

  // In play, with test ads: the HUD and its waiting captions, pause, the test ads, and a win's popups.
  Again();
  Resources::SetRoot("");
  UseTestAds();
  PlayLevel(3);
  Check("a level, its video loading");
  auto* hud = static_cast<UIIngame*>(ui->m_Ingame);
  hud->m_WatchCaption.Show(false, 3);
  Check("a level, its video resting");
  ASSERT_TRUE(Tap("UIIngame.OnMenu"));
  Check("pause");
  Close(ui->openPopups().back());
  if (TestAdOverlay* ads = provider() ? provider()->overlay() : nullptr) {
    ads->SetBanner(true, 150);
    Check("test banner");
    ads->SetBanner(false, 0);
    ads->SetInterstitial(true);
    ads->SetInterstitialCountdown(2);
    Check("test interstitial");
    ads->SetInterstitial(false);
    ads->SetRewarded(true);
    ads->SetRewardedProgress(0.3f, 3, false);
    Check("test video");
    ads->SetRewardedProgress(1, 0, true);
    Check("test video, earned");
    ads->SetRewarded(false);
  }
  Frames(90);  // the video loads
  Win();
  ASSERT_TRUE(engine.RunUntil([&] { return BoxShowing() || ResultShowing(); }, 400));
  if (BoxShowing()) {
    Check("mystery box");
    ASSERT_TRUE(Tap("UIMysteryBox.LoseIt"));
    ASSERT_TRUE(engine.RunUntil([&] { return ResultShowing(); }, 120));
  }
  auto* result = static_cast<UIPanelResult*>(ui->m_LevelResult);
  for (const char* cheer : result->m_CheerString) {
    result->m_CheerText->SetText(Tr(cheer));
    Check(std::string("result, ") + cheer);
  }

  EXPECT_GE(checked, 25);
  EXPECT_GE(drawn, 250) << "the labels drawn over all the places";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(AllCases()), [](const ::testing::TestParamInfo<Case>& info) {
  std::string tag = info.param.language->tag;
  std::replace(tag.begin(), tag.end(), '-', '_');
  return std::string(info.param.shape.what) + "_" + tag;
});

}  // namespace
}  // namespace pim
