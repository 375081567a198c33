// The app's headless paths: a screenshot is a real PNG of the asked size, an unknown scene fails the run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "support/child_process.h"
#include "support/png_size.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

// Starts the whole App from parsed command lines and checks what a run leaves behind: its exit
// status, its log lines and its files. Some runs happen in the test process under a
// CaptureLogSink, others in a child process whose status and output are examined, and the last
// test launches the built game through a shell. The statuses expected are 0 for a finished run, 1
// for a failed one and 2 for a rejected command line. One helper samples the shared random
// generator to compare how launches are seeded.
TEST(AppTest, ScreenshotWritesAPngOfTheAskedSize) {
  test::TempDir dir;
  const std::string file = dir.File("shot.png");
  std::string error;
  auto options = CommandLine::Parse({"--screenshot", file, "--frames", "2", "--size", "90x160"}, error);
  // Stops the test before options is dereferenced, and prints the parser's reason.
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

  // The parent folder is missing, so the run has nowhere to create the picture.
  App shot(*CommandLine::Parse({"--screenshot", "/nonexistent-dir/x.png", "--frames", "1", "--size", "32x32"}, error));
  EXPECT_EQ(shot.Run(), 1);
  EXPECT_TRUE(log.ContainsError("Screenshot couldn't be written to '/nonexistent-dir/x.png'"));
}

TEST(AppTest, AScreenshotThatCantBeWrittenInFullFailsTheRunAndLeavesTheOldOne) {
  test::TempDir dir;
  const std::string file = dir.File("shot.png");
  std::string why;
  // Known old contents are planted first, so that the check after the failed run can tell an
  // untouched file from a truncated or replaced one.
  ASSERT_TRUE(Files::WriteAtomically(file, "yesterday's picture", why));
  std::string error;
  auto options = CommandLine::Parse({"--screenshot", file, "--frames", "1", "--size", "200x300"}, error);
  ASSERT_TRUE(options) << error;
  // A disk that is full after 100 bytes: the picture needs more.
  test::ChildRun full = test::RunInChild([&] { return App(*options).Run(); }, {.maxFileBytes = 100});
  EXPECT_EQ(full.status, 1);
  EXPECT_TRUE(full.HasLine("[error] Screenshot couldn't be written to '" + file + "'"));
  // The failure line alone would not rule out that success was reported as well.
  EXPECT_FALSE(full.HasLine("Screenshot written"));
  EXPECT_EQ(Files::Read(file, 1000).text, "yesterday's picture");
  // The partly written temporary file must be gone too, not just kept away from the real name.
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

  CaptureLogSink log;
  // On Linux, writes to /dev/full fail for lack of space, but the expected message names the kind
  // of target, so the refusal does not rest on a failed write.
  App device(*CommandLine::Parse({"--screenshot", "/dev/full", "--frames", "1", "--size", "32x32"}, error));
  EXPECT_EQ(device.Run(), 1);
  EXPECT_TRUE(log.ContainsError("Screenshot couldn't be written to '/dev/full': the target is not a regular file"));
}

TEST(AppTest, ASecondGameOnTheSameDataFolderStopsAtOnceUnlessHeadless) {
  test::TempDir dir;
  // This store stays in scope to the end of the test, so both child runs find the folder taken.
  PlayerStore first = PlayerStore::Open(dir.Path(), false);
  // If the store had fallen back to another kind, the folder would not be held and the runs below
  // would prove nothing.
  ASSERT_EQ(first.kind(), PlayerStore::Kind::Folder);
  std::string error;
  auto windowed = CommandLine::Parse({"--data", dir.Path(), "--frames", "1"}, error);
  auto headless = CommandLine::Parse({"--headless", "--data", dir.Path(), "--frames", "1"}, error);
  ASSERT_TRUE(windowed && headless) << error;
  test::ChildRun second = test::RunInChild([&] { return App(*windowed).Run(); });
  EXPECT_EQ(second.status, 1);
  EXPECT_TRUE(second.HasLine("Pimlaro is already running with the data folder"));
  // The same occupied folder does not stop a headless run: it finishes with 0 and says that its
  // settings stay in memory.
  test::ChildRun bot = test::RunInChild([&] { return App(*headless).Run(); });
  EXPECT_EQ(bot.status, 0);
  EXPECT_TRUE(bot.HasLine("this headless run keeps its settings in memory"));
}

// Pools outlive their scene: the second launch's pieces must be built over its own artwork, not the first's,
// which its start cleared (under the sanitizers, a read of freed memory).
TEST(AppTest, ALaunchAfterAnotherInOneProcessDrawsItsPiecesFromItsOwnArtwork) {
  test::TempDir dir;
  std::string error;
  // The second size is twice the first in each direction, so the second launch does not simply
  // repeat the first. Both write to the same file, and the exit status is what gets checked.
  for (const char* size : {"360x640", "720x1280"}) {
    SCOPED_TRACE(size);
    auto options = CommandLine::Parse({"--screenshot", dir.Path() + "/level.png", "--size", size, "--level", "0-0-1",
                                       "--frames", "30"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(App(*options).Run(), 0);
  }
}

// What the shared generator gives right after an app with these options has started.
std::vector<int> FirstDrawsAfterStart(const std::vector<std::string>& args) {
  std::string error;
  auto options = CommandLine::Parse(args, error);
  // EXPECT is used because a fatal ASSERT returns without a value, which does not compile in a
  // function that returns a vector.
  EXPECT_TRUE(options) << error;
  // Run is not called, so the draws show the seed set during construction, before any frame could
  // use up numbers.
  App app(*options);
  std::vector<int> draws;
  // Eight draws from a range of 2^30 make an accidental match between two different seeds
  // negligible, which the EXPECT_NE checks depend on.
  for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1 << 30));
  return draws;
}

TEST(AppTest, WindowRunsDrawAFreshSequenceEachLaunchAndHeadlessRunsTheSameOne) {
  test::TempDir dir;
  CaptureLogSink log;
  const std::vector<std::string> window = {"--data", dir.Path(), "--frames", "1"};
  const auto first = FirstDrawsAfterStart(window);
  // The first App was destroyed when the helper returned, so the second can take the same data
  // folder.
  EXPECT_NE(FirstDrawsAfterStart(window), first) << "a player's launches must not repeat the mystery box's prize";
  // Counted here, before the headless launches below: one seed line for each of the two window
  // launches.
  EXPECT_EQ(log.Count("Random seed "), 2);

  const std::vector<std::string> headless = {"--headless", "--frames", "1"};
  // No seed is given, so equal draws show that headless runs start from a fixed one.
  EXPECT_EQ(FirstDrawsAfterStart(headless), FirstDrawsAfterStart(headless));
  // A reported window run replays with its logged seed, headless or not.
  EXPECT_EQ(FirstDrawsAfterStart({"--data", dir.Path(), "--seed", "42"}), FirstDrawsAfterStart({"--headless", "--seed", "42"}));
  // Guards against --seed being ignored: the comparison above could also hold if both runs fell
  // back to the same default.
  EXPECT_NE(FirstDrawsAfterStart({"--headless", "--seed", "42"}), FirstDrawsAfterStart(headless));
}

TEST(AppTest, AnEmptyOptionValueStopsTheGameWithStatusTwo) {
  // The game sits beside the test programs.
  const std::string game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pimlaro";
  // The path comes from /proc/self/exe, the Linux link to the running test program, so this fails
  // early if the game was not built next to it.
  ASSERT_TRUE(std::filesystem::exists(game));
  // The shell turns each '' into a real empty argument, so the option is present with an empty
  // value rather than missing one.
  for (const char* args : {"--screenshot ''", "--headless --data ''"}) {
    SCOPED_TRACE(args);
    const int status = std::system(("'" + game + "' " + args + " >/dev/null 2>&1").c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
  }
}

}  // namespace
}  // namespace pim
