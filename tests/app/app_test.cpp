// The app's headless paths: a screenshot is a real PNG of the asked size, an unknown scene fails the run.
#include <gtest/gtest.h>

#include "platform/io/log.h"
#include "support/png_size.h"
#include "support/temp_dir.h"
#include "app/app.h"

namespace pim {
namespace {

TEST(AppTest, ScreenshotWritesAPngOfTheAskedSize) {
  test::TempDir dir;
  const std::string file = dir.File("shot.png");
  std::string error;
  auto options = CommandLine::Parse({"--screenshot", file, "--frames", "2", "--size", "90x160"}, error);
  ASSERT_TRUE(options) << error;
  CaptureLogSink log;
  App app(*options);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(log.Contains("Screenshot written to"));
  EXPECT_EQ(log.Count("First frame presented after"), 1) << "screenshot runs report their start-up too";
  EXPECT_EQ(test::PngSize(file), std::make_pair(90, 160));
}

TEST(AppTest, MissingSceneOrUnwritableFileFailsTheRun) {
  std::string error;
  CaptureLogSink log;
  App editor(*CommandLine::Parse({"--headless", "--editor", "--frames", "1"}, error));
  EXPECT_EQ(editor.Run(), 1);
  EXPECT_TRUE(log.ContainsError("Scene 'Editor' couldn't be loaded"));

  App shot(*CommandLine::Parse({"--screenshot", "/nonexistent-dir/x.png", "--frames", "1", "--size", "32x32"}, error));
  EXPECT_EQ(shot.Run(), 1);
  EXPECT_TRUE(log.ContainsError("Screenshot couldn't be written to '/nonexistent-dir/x.png'"));
}

}  // namespace
}  // namespace pim
