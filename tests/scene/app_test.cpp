// The app's headless paths: a screenshot is a real PNG of the asked size, an unknown scene fails the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/io/log.h"
#include "scene/app.h"

namespace pim {
namespace {

// Runs the whole app from parsed command lines and judges it by exit code, captured log and the
// file it leaves. A successful run returns 0, while a scene that can't be loaded or a picture that
// can't be written returns 1 with an error in the log.
TEST(AppTest, ScreenshotWritesAPngOfTheAskedSize) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "pimlaro_app_test_shot.png";
  // Removes any leftover picture, so the header read below can only come from this run.
  std::filesystem::remove(file);
  std::string error;
  auto options = CommandLine::Parse({"--screenshot", file.string(), "--frames", "2", "--size", "90x160"}, error);
  ASSERT_TRUE(options) << error;
  CaptureLogSink log;
  App app(*options);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(log.Contains("Screenshot written to"));
  EXPECT_EQ(log.Count("First frame presented after"), 1) << "screenshot runs report their start-up too";

  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A short read also fails the stream, so this catches a missing file and one under 24 bytes.
  ASSERT_TRUE(in) << "no PNG at " << file;
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  // PNG stores width and height big-endian at bytes 16 and 20: 0, 0, 0, 160 gives 160. The
  // unsigned buffer keeps bytes above 127 positive.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 90);
  EXPECT_EQ(be32(20), 160);
  std::filesystem::remove(file);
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
