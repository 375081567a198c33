// Desktop files: a bounded read says why it gave no text, and a failed write leaves the old file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace pim {
namespace {

namespace fs = std::filesystem;

// Every name in a folder, hidden ones too: a write must leave nothing of its own behind.
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(FilesTest, ReadsWholeFilesAndSaysWhyNot) {
  test::TempDir dir;
  std::ofstream(dir.File("five.txt")) << "12345";
  std::filesystem::create_directory(dir.File("folder"));
  struct Case {
    std::string name;
    std::size_t limit;
    ResourceStatus status;
    std::string text;
  } cases[] = {
      {"five.txt", 5, ResourceStatus::Ok, "12345"},
      {"five.txt", 4, ResourceStatus::TooLarge, ""},
      {"absent.txt", 100, ResourceStatus::Missing, ""},
      {"folder", 100, ResourceStatus::Missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.limit));
    ResourceText r = Files::Read(dir.File(c.name), c.limit);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.text, c.text);
  }
  EXPECT_EQ(Files::Read(dir.File("five.txt"), 4).size, 5u);
}

TEST(FilesTest, WritesReplaceTheTargetWholeOrNotAtAll) {
  test::TempDir dir;
  const std::string path = dir.File("level.json");
  std::string why;
  ASSERT_TRUE(Files::WriteAtomically(path, "old", why)) << why;
  ASSERT_TRUE(Files::WriteAtomically(path, "new text", why)) << why;
  EXPECT_EQ(Files::Read(path, 100).text, "new text");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"level.json"});

  // A target that is a folder can't be replaced: the write fails, says why, and leaves nothing behind.
  std::filesystem::create_directory(dir.File("taken"));
  EXPECT_FALSE(Files::WriteAtomically(dir.File("taken"), "x", why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"level.json", "taken"}));
}

TEST(FilesTest, AWriteThatFailsPartWayLeavesTheOldFileAndNoTemporary) {
  test::TempDir dir;
  const std::string path = dir.File("shot.png");
  std::string why;
  ASSERT_TRUE(Files::WriteAtomically(path, "the old picture", why));
  // The disk fills after the first kilobyte.
  test::ChildRun full = test::RunInChild(
      [&] {
        std::string reason;
        return Files::WriteAtomically(path, std::string(100000, 'p'), reason) ? 1 : 0;
      },
      {.maxFileBytes = 1024});
  EXPECT_EQ(full.status, 0) << "a write that did not fit reported success";
  EXPECT_EQ(Files::Read(path, 1000).text, "the old picture");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"shot.png"});
}

TEST(FilesTest, ADeviceIsNeverReplacedByAFile) {
  std::string why;
  EXPECT_FALSE(Files::WriteAtomically("/dev/full", "png bytes", why));
  EXPECT_EQ(why, "the target is not a regular file");
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_FALSE(std::filesystem::exists("/dev/full.tmp"));
}

// Whatever waits under the name the temporary file once had: a FIFO that would hold the open for ever, a
// hard link or a symbolic link to a file outside the folder, which the write would have gone through.
TEST(FilesTest, WhatLiesBesideTheTargetIsNeitherWaitedOnNorWrittenThrough) {
  struct Case {
    const char* name;
    std::function<void(const std::string& beside, const std::string& outside)> plant;
  };
  const Case cases[] = {
      {"Fifo", [](const std::string& beside, const std::string&) { ASSERT_EQ(::mkfifo(beside.c_str(), 0644), 0); }},
      {"HardLink", [](const std::string& beside, const std::string& outside) { fs::create_hard_link(outside, beside); }},
      {"SymbolicLink", [](const std::string& beside, const std::string& outside) { fs::create_symlink(outside, beside); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir folder, elsewhere;
    const std::string path = folder.File("reminders.json");
    const std::string outside = elsewhere.File("precious");
    std::ofstream(outside) << "not the game's";
    c.plant(path + ".tmp", outside);
    test::ChildRun run = test::RunInChild([&] {
      ::alarm(5);  // a write that waits on the FIFO ends here
      std::string why;
      return Files::WriteAtomically(path, "[1, 3, 6, 28]", why) ? 0 : 1;
    });
    EXPECT_EQ(run.status, 0) << (run.status == 128 + SIGALRM ? "the write hung" : "the write failed");
    EXPECT_EQ(Files::Read(path, 100).text, "[1, 3, 6, 28]");
    EXPECT_EQ(Files::Read(outside, 100).text, "not the game's");
  }
}

// A write killed part way leaves its temporary file; the next write of the same target clears it, but
// never one that a running process is still writing.
TEST(FilesTest, TemporariesOfAKilledWriteGoAtTheNextWriteOfTheirTarget) {
  test::TempDir dir;
  const std::string path = dir.File("shot.png");
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string killed = dir.File(".shot.png.tmp-" + std::to_string(gone) + "-a1b2c3");
  const std::string running = dir.File(".shot.png.tmp-" + std::to_string(::getppid()) + "-d4e5f6");
  const std::string otherTarget = dir.File(".state.json.tmp-" + std::to_string(gone) + "-a1b2c3");
  for (const std::string& p : {killed, running, otherTarget}) std::ofstream(p) << "half a picture";
  std::ofstream(dir.File("shot.png.tmp-notes")) << "the player's own file";

  std::string why;
  ASSERT_TRUE(Files::WriteAtomically(path, "picture", why)) << why;
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"shot.png", fs::path(running).filename().string(),
                                                       fs::path(otherTarget).filename().string(), "shot.png.tmp-notes"}));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_read, fs::perms::others_read)
      << "the file is as readable as one the game wrote before";
}

// At the start of a game that owns the folder, every temporary of an ended writer goes, whatever its target;
// nothing else does, however alike its name.
TEST(FilesTest, AFoldersTemporariesOfEndedWritersGoAtStartAndNothingElse) {
  test::TempDir dir;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string removed[] = {".reminders.json.tmp-" + dead + "-0123456789ab", ".0-1-7.json.tmp-" + dead + "-a1b2c3",
                                 ".a.tmp-1-b.tmp-" + dead + "-ff"};
  const std::string kept[] = {
      ".shot.png.tmp-" + std::to_string(::getppid()) + "-d4e5f6",  // its writer still runs
      ".shot.png.tmp-" + std::to_string(::getpid()) + "-d4e5f6",   // this process may be writing it
      "notes.tmp-" + dead + "-abc",                                // not hidden: the player's own
      ".notes.tmp-" + dead,                                        // no random part
      ".notes.tmp-" + dead + "-draft",                             // not ours after the id
      ".notes.tmp-" + dead + "-abc.bak",
      ".tmp-" + dead + "-abc",                                     // no target
      ".notes.tmp-x" + dead + "-abc",
      "settings.db"};
  for (const std::string& name : removed) std::ofstream(dir.File(name)) << "half a file";
  for (const std::string& name : kept) std::ofstream(dir.File(name)) << "kept";
  fs::create_directory(dir.File(".folder.tmp-" + dead + "-abc"));  // only files are written so
  fs::create_symlink(dir.File("settings.db"), dir.File(".link.tmp-" + dead + "-abc"));

  CaptureLogSink log;
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path()), 3);
  std::set<std::string> left(std::begin(kept), std::end(kept));
  left.insert({".folder.tmp-" + dead + "-abc", ".link.tmp-" + dead + "-abc"});
  EXPECT_EQ(Names(dir.Path()), left);
  EXPECT_TRUE(log.Contains("Removed 3 temporary files of unfinished writes from " + dir.Path()));

  EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path()), 0);
  EXPECT_EQ(log.Count("temporary file"), 1) << "nothing to say when nothing went";
}

}  // namespace
}  // namespace pim
