// The state report of a screen full of controls: visible buttons with ids, captions, rectangles from the top
// left and their interactable flag; those scrolled out of view or hidden are left out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/state_report.h"
#include "platform/ui/rect_transform.h"
#include "support/gallery_fixture.h"

namespace pim {
namespace {

using nlohmann::json;

class StateReportTest : public test::GalleryTest {
 protected:
  void SetUp() override { Frames(30); }  // the popup has scaled in
  json Report() { return json::parse(DescribeState(scene(), 1080, 1920)); }
  static const json* Button(const json& report, const std::string& id) {
    for (const json& b : report["buttons"])
      if (b["id"] == id) return &b;
    return nullptr;
  }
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
  // The rectangle is the button's on screen, y counted from the top.
  Vec2 c[4];
  scene().Find("Gallery.Play")->GetComponent<RectTransform>()->GetWorldCorners(c);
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

}  // namespace
}  // namespace pim
