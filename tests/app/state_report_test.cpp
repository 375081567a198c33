// The state report of a screen full of controls: visible buttons with ids, captions, tap rectangles from the
// top left, their interactable flag and whether they are cut or covered; those scrolled out of view or hidden
// are left out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/state_report.h"
#include "platform/ui/rect_transform.h"
#include "screens/ui_package_select.h"
#include "support/gallery_fixture.h"
#include "support/game_fixture.h"

namespace pim {
namespace {

using nlohmann::json;

const json* ButtonIn(const json& report, const std::string& id) {
  for (const json& b : report["buttons"])
    if (b["id"] == id) return &b;
  return nullptr;
}

class StateReportTest : public test::GalleryTest {
 protected:
  void SetUp() override { Frames(30); }  // the popup has scaled in
  json Report() { return json::parse(DescribeState(scene(), 1080, 1920)); }
  static const json* Button(const json& report, const std::string& id) { return ButtonIn(report, id); }
};

TEST_F(StateReportTest, ListsTheVisibleButtonsAsTheScreenShowsThem) {
  const json report = Report();
  EXPECT_EQ(report["screen"], "Gallery");
  EXPECT_EQ(report["popups"], json::array());
  EXPECT_TRUE(report["level"].is_null());
  EXPECT_TRUE(report["coins"].is_null()) << "the gallery has no player profile";
  EXPECT_EQ(report["pieces"], json::array());

  const json* play = Button(report, "Gallery.Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ((*play)["label"], "Play");
  EXPECT_TRUE((*play)["interactable"]);
  // The rectangle is where the button takes taps on screen, y counted from the top: past its 120-unit high
  // drawing, as high as a finger.
  Vec2 c[4];
  const RectTransform& rect = *scene().Find("Gallery.Play")->GetComponent<RectTransform>();
  rect.GetWorldCorners(rect.TapRect(), c);
  EXPECT_NEAR(c[1].y - c[0].y, 150, 0.5f);
  EXPECT_EQ((*play)["rect"], json({{"x", std::lround(c[0].x)}, {"y", std::lround(1920 - c[1].y)},
                                   {"w", std::lround(c[2].x - c[0].x)}, {"h", std::lround(c[1].y - c[0].y)}}));
  EXPECT_LT((*play)["rect"]["y"], 960) << "the buttons section is in the upper half";

  const json* hint = Button(report, "Gallery.Hint");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ((*hint)["icon"], "icon_hint");
  EXPECT_FALSE(hint->contains("label"));
  EXPECT_FALSE((*Button(report, "Gallery.Disabled"))["interactable"]);
  // The level grid scrolls: its first rows show, the rest wait below the viewport.
  EXPECT_NE(Button(report, "Gallery.level.0"), nullptr);
  EXPECT_EQ(Button(report, "Gallery.level.39"), nullptr);
}

TEST_F(StateReportTest, AHiddenButtonLeavesTheReport) {
  ASSERT_NE(Button(Report(), "Gallery.Next"), nullptr);
  scene().Find("Gallery.Next")->SetActive(false);
  EXPECT_EQ(Button(Report(), "Gallery.Next"), nullptr);
}

class PackTileReportTest : public test::GameTest {};

// A tile half scrolled out of the pack list reports the part still seen, so its centre lands on the tile;
// tiles scrolled wholly out are left out.
TEST_F(PackTileReportTest, AClippedPackTileReportsOnlyItsVisiblePart) {
  Returning();
  Launch();
  ASSERT_TRUE(Tap("UIMainMenu.OnPlay"));
  WaitForChange();
  RectTransform& list = *ui->m_PackageSelect->m_SubContent[0];
  list.anchoredPosition.y = 1.5f * UIPackageSelect::kTilePitch;  // the list's second tile is cut in half
  const int width = Screen::width(), height = Screen::height();
  const json report = json::parse(DescribeState(engine.scene(), width, height));
  Vec2 view[4];
  list.parentRect()->GetWorldCorners(view);
  const float viewTop = static_cast<float>(height) - view[1].y;
  const float viewBottom = static_cast<float>(height) - view[0].y;

  int cut = 0, shown = 0;
  for (int pack = 0; pack < 14; ++pack) {
    SCOPED_TRACE(pack);
    const std::string id = "UIPackageSelect.pack.0-" + std::to_string(pack);
    Vec2 c[4];
    ASSERT_NE(Find(id), nullptr);
    Find(id)->GetComponent<RectTransform>()->GetWorldCorners(c);
    const float top = static_cast<float>(height) - c[1].y, bottom = static_cast<float>(height) - c[0].y;
    const json* entry = ButtonIn(report, id);
    if (bottom <= viewTop || top >= viewBottom) {
      EXPECT_EQ(entry, nullptr) << "nothing of it shows";
      continue;
    }
    ASSERT_NE(entry, nullptr);
    ++shown;
    const json& r = (*entry)["rect"];
    const float y = r["y"].get<float>(), h = r["h"].get<float>();
    EXPECT_GE(y, std::max(top, viewTop) - 1);
    EXPECT_LE(y + h, std::min(bottom, viewBottom) + 1);
    const float centre = y + h / 2;
    EXPECT_TRUE(centre > top && centre < bottom && centre > viewTop && centre < viewBottom) << centre;
    const bool partly = h < bottom - top - 1;
    EXPECT_EQ((*entry)["clipped"], partly);
    EXPECT_FALSE((*entry)["covered"]);
    if (partly) ++cut;
  }
  EXPECT_GE(shown, 2);
  EXPECT_GE(cut, 1) << "the offset cuts a tile";
}

}  // namespace
}  // namespace pim
